#include "events/event_calendar.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/json_record.h"
#include "events/time_helper.h"

namespace Qorbin {

namespace {

// A calendar is data a designer (or a mod) writes: one of a hundred thousand events, or
// of events with endless ladders, would stall every start and every home arrival.
// What lies past the bounds is dropped, with a line saying how much.
void Bound(Events& calendar, const std::string& resource, EventCalendar::Bounds bounds) {
    auto& events = calendar.eventDatas;
    if (events.size() > bounds.events) {
        engine::Log::Warning(resource + " holds " + std::to_string(events.size()) + " events; only the first " +
                             std::to_string(bounds.events) + " are read");
        events.resize(bounds.events);
    }
    for (EventData& d : events) {
        if (d.eventStepData.size() > bounds.steps) {
            engine::Log::Warning(resource + ": event " + d.eventId + " lists " + std::to_string(d.eventStepData.size()) +
                                 " steps; only the first " + std::to_string(bounds.steps) + " are read");
            d.eventStepData.resize(bounds.steps);
        }
        for (std::size_t i = 0; i < d.eventStepData.size(); ++i) {
            auto& rewards = d.eventStepData[i].rewards;
            if (rewards.size() <= bounds.rewards) continue;
            engine::Log::Warning(resource + ": event " + d.eventId + " step " + std::to_string(i) + " lists " +
                                 std::to_string(rewards.size()) + " rewards; only the first " +
                                 std::to_string(bounds.rewards) + " are read");
            rewards.resize(bounds.rewards);
        }
    }
}

}  // namespace

engine::DateTime EventCalendar::ReadStartDate(const std::string& text) {
    // The game writes its own format; the culture readers are for hand-made texts.
    if (std::optional<engine::DateTime> d = engine::DateTime::ParseGameString(text)) return *d;
    return TimeHelper::ParseToDateTime(text);
}

std::optional<Events> EventCalendar::ParseQuietly(std::string_view text) {
    using json = nlohmann::json;
    // Each event is made a record as soon as its object has been read and then dropped
    // from the tree: the tree of a megabyte of calendar would weigh tens of megabytes.
    std::vector<EventData> events;
    bool inEvents = false, failed = false;
    json::parser_callback_t take = [&](int depth, json::parse_event_t event, json& parsed) {
        if (failed) return true;
        if (depth == 1 && event == json::parse_event_t::key) {
            inEvents = parsed == "eventDatas";
            if (inEvents) events.clear();  // a key given twice: the last one counts
        } else if (inEvents && depth == 2 && event == json::parse_event_t::object_end) {
            engine::JsonReader reader("");
            EventData d;
            if (!engine::json_detail::Read(parsed, d, reader)) failed = true;
            events.push_back(std::move(d));
            return false;
        }
        return true;
    };
    json j = json::parse(text, take, false);
    if (failed || j.is_discarded() || !j.is_object()) return std::nullopt;
    // Anything else left in the list (a null, a number) is for the plain reading to judge.
    if (auto it = j.find("eventDatas"); it != j.end() && !(it->is_array() && it->empty())) return std::nullopt;
    engine::JsonReader reader("");
    Events calendar;
    if (!engine::json_detail::Read(j, calendar, reader)) return std::nullopt;
    calendar.eventDatas = std::move(events);
    return calendar;
}

bool EventCalendar::Read(std::string text, const std::string& resource, Bounds bounds,
                         const std::function<bool(const EventData&)>& dated, std::optional<Events> parsed) {
    *this = {};
    Events calendar;
    if (!parsed) parsed = ParseQuietly(text);
    if (parsed) {
        calendar = std::move(*parsed);
    } else if (!engine::FromJson(text, calendar, resource)) {  // says what is wrong
        return false;
    }
    Bound(calendar, resource, bounds);
    text_ = std::move(text);
    calendar_ = std::move(calendar);
    const auto& events = calendar_.eventDatas;
    entries_.resize(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        ids_[events[i].eventId].push_back(i);
        entries_[i].dated = dated(events[i]);
        if (!entries_[i].dated) flagged_.push_back(i);
    }
    ReadDates();
    return true;
}

void EventCalendar::FollowCulture() {
    if (engine::Platform::Get().deviceCulture() != culture_) ReadDates();
}

void EventCalendar::ReadDates() {
    culture_ = engine::Platform::Get().deviceCulture();
    const auto& events = calendar_.eventDatas;
    byStart_.clear();
    byEnd_.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.dated) continue;
        e.start = ReadStartDate(events[i].startDate);
        e.end = engine::DateTime::ParseGameString(events[i].endDate).value_or(engine::DateTime::MinValue());
        byStart_.push_back(i);
        byEnd_.push_back(i);
    }
    std::stable_sort(byStart_.begin(), byStart_.end(),
                     [&](std::size_t a, std::size_t b) { return entries_[a].start < entries_[b].start; });
    std::stable_sort(byEnd_.begin(), byEnd_.end(),
                     [&](std::size_t a, std::size_t b) { return entries_[a].end < entries_[b].end; });
    maxEnd_.resize(byStart_.size());
    for (std::size_t k = 0; k < byStart_.size(); ++k) {
        const engine::DateTime end = entries_[byStart_[k]].end;
        maxEnd_[k] = k == 0 ? end : std::max(maxEnd_[k - 1], end);
    }
}

std::vector<std::size_t> EventCalendar::RunningAt(engine::DateTime now) const {
    // Started: the prefix of byStart_ with start < now. Of those, walking back from the
    // latest start, none before k can still run once the latest end up to k is past.
    const auto started = std::lower_bound(byStart_.begin(), byStart_.end(), now,
                                          [&](std::size_t i, engine::DateTime t) { return entries_[i].start < t; });
    std::vector<std::size_t> out;
    for (std::size_t k = std::size_t(started - byStart_.begin()); k-- > 0;) {
        if (maxEnd_[k] < now) break;
        if (!(entries_[byStart_[k]].end < now)) out.push_back(byStart_[k]);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::size_t> EventCalendar::EndedBefore(engine::DateTime now) const {
    const auto ended = std::lower_bound(byEnd_.begin(), byEnd_.end(), now,
                                        [&](std::size_t i, engine::DateTime t) { return entries_[i].end < t; });
    std::vector<std::size_t> out(byEnd_.begin(), ended);
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<std::size_t>& EventCalendar::IndicesOf(const std::string& eventId) const {
    static const std::vector<std::size_t> none;
    auto it = ids_.find(eventId);
    return it == ids_.end() ? none : it->second;
}

}  // namespace Qorbin
