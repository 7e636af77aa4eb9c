#pragma once
// One kind's live-event calendar as the schedule keeps it between passes: the
// records read once from the resource text, each definition's dates read once,
// and the definitions ordered by start and by end, so a pass finds the running
// ones (and the ended ones) by binary search instead of reading every date of
// years of events again.
//
// A start date is read in the game date format first and only when that fails
// through the lenient reader (ICU, the device culture), whose reading is kept
// with the culture it was made under.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/date_time.h"
#include "events/timed_event.h"

namespace Qorbin {

class EventCalendar {
public:
    // The schedule's reading of a start date: the game format, else the lenient reader.
    static engine::DateTime ReadStartDate(const std::string& text);

    struct Bounds {
        std::size_t events, steps, rewards;  // per calendar, per event, per step
    };
    // Reads `text` (an Events record); false (calendar emptied) when it is not one. What
    // lies past `bounds` is dropped with a log line naming `resource`. `dated` tells the
    // definitions whose dates decide whether they run (see Dated). `parsed`, when given,
    // is the record ParseQuietly made of this same text.
    bool Read(std::string text, const std::string& resource, Bounds bounds,
              const std::function<bool(const EventData&)>& dated, std::optional<Events> parsed = std::nullopt);
    // The record of `text`, or nullopt; logs nothing, so it may run on another thread
    // (a text that fails is read again by Read, which says why).
    static std::optional<Events> ParseQuietly(std::string_view text);
    // The text last read (empty before, or after a failed read).
    const std::string& text() const { return text_; }
    const Events& calendar() const { return calendar_; }
    // Reads the start dates again when the device culture is not the one they were read under.
    void FollowCulture();

    // The definitions the `dated` test of Read passed (for the schedule: of the calendar's
    // kind, a usable id, an end in the game format): whether they run is a matter of
    // their dates alone. The others are "flagged".
    bool Dated(std::size_t index) const { return entries_[index].dated; }
    // Indices, in file order, of the dated definitions that have started before `now`
    // and not ended before it (start < now <= end).
    std::vector<std::size_t> RunningAt(engine::DateTime now) const;
    // Indices, in file order, of the dated definitions whose end is before `now`.
    std::vector<std::size_t> EndedBefore(engine::DateTime now) const;
    // Indices, in file order, of the definitions that are not dated.
    const std::vector<std::size_t>& Flagged() const { return flagged_; }
    // Indices, in file order, of the definitions with this id.
    const std::vector<std::size_t>& IndicesOf(const std::string& eventId) const;
    // The calendar names this id.
    bool Lists(const std::string& eventId) const { return ids_.count(eventId) != 0; }

private:
    struct Entry {
        engine::DateTime start, end;
        bool dated = false;
    };
    void ReadDates();

    std::string text_;
    Events calendar_;
    std::string culture_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> byStart_;       // dated entries by start date
    std::vector<engine::DateTime> maxEnd_;   // over byStart_[0..i]: the latest end
    std::vector<std::size_t> byEnd_;         // dated entries by end date
    std::vector<std::size_t> flagged_;
    std::unordered_map<std::string, std::vector<std::size_t>> ids_;  // id -> indices, in file order
};

}  // namespace Qorbin
