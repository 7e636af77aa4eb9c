/*
 * Checks the calendar's lookups of running and ended events against a plain scan of the same
 * definitions. The list kDefs is turned into JSON and read through EventCalendar::Read; the
 * lookups answer with indices into that list, so its order is part of the expected results. The
 * other tests take start dates that need the lenient reader, texts that fail to read, and the
 * agreement of the calendar's own parsing with the general JSON reader.
 */
#include "events/event_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/storage/json_record.h"
#include "events/time_helper.h"

namespace Qorbin::testing {
namespace {

using engine::DateTime;
using Kind = TimedEvent::OccuranceType;

EventData Def(const std::string& id, const std::string& start, const std::string& end) {
    EventData d;
    d.eventType = Kind::DeliciousWeek;
    d.eventId = id;
    d.startDate = start;
    d.endDate = end;
    return d;
}

// Out of order, overlapping, nested, sharing bounds, a start only the lenient reader
// reads, an unreadable start (the earliest date), an end not in the game format.
const std::vector<EventData> kDefs = {
    Def("late", "2026/06/01 00:00:00 AM", "2026/06/07 11:59:59 PM"),
    Def("early", "2026/05/01 00:00:00 AM", "2026/05/07 11:59:59 PM"),
    Def("long", "2026/04/20 00:00:00 AM", "2026/06/03 12:00:00 PM"),
    Def("inside", "2026/05/03 12:00:00 PM", "2026/05/04 12:00:00 PM"),
    Def("touching", "2026/05/07 11:59:59 PM", "2026/05/14 00:00:00 AM"),
    Def("cyrillic", "10.5.2026 г. 6:30:00", "2026/05/20 00:00:00 AM"),
    Def("someday", "someday", "2026/04/25 00:00:00 AM"),
    Def("badEnd", "2026/05/01 00:00:00 AM", "2026-05-20 23:00:00"),
};

EventCalendar Read() {
    Events events;
    events.eventDatas = kDefs;
    EventCalendar calendar;
    // The three numbers bound the events read, the steps of an event and the rewards of a step.
    // The callback judges a definition: where it returns false, the index turns up in Flagged(),
    // as 7 does for "badEnd".
    const bool read = calendar.Read(engine::ToJson(events), "test calendar", {1000, 100, 16}, [](const EventData& d) {
        return DateTime::ParseGameString(d.endDate).has_value();
    });
    EXPECT_TRUE(read);
    return calendar;
}

// The schedule's test of one definition, date by date as each pass once made it.
bool RunsLinear(const EventData& d, DateTime now) {
    std::optional<DateTime> end = DateTime::ParseGameString(d.endDate);
    // The start is exclusive and the end inclusive: at 2026/05/07 11:59:59 PM "early" still runs,
    // while "touching", which starts at that instant, does not.
    return end && TimeHelper::ParseToDateTime(d.startDate) < now && !(*end < now);
}
bool EndedLinear(const EventData& d, DateTime now) {
    // An unreadable end counts neither as running nor as ended, so "badEnd" belongs in neither
    // list at any time.
    std::optional<DateTime> end = DateTime::ParseGameString(d.endDate);
    return end && *end < now;
}

TEST(EventCalendar, TheSearchFindsWhatALinearScanFindsAtEveryBound) {
    const EventCalendar calendar = Read();
    EXPECT_EQ(calendar.Flagged(), (std::vector<std::size_t>{7}));
    // Every start and end, a second either side, and times before and after everything.
    std::vector<DateTime> times = {DateTime::MinValue(), DateTime::FromCivil(2020, 1, 1),
                                   DateTime::FromCivil(2030, 1, 1)};
    for (const EventData& d : kDefs) {
        for (DateTime t : {TimeHelper::ParseToDateTime(d.startDate),
                           DateTime::ParseGameString(d.endDate).value_or(DateTime::MinValue())}) {
            // The offsets are in millionths of a second: one second back, none, one second on.
            // Strict and inclusive comparisons differ just at the middle one.
            for (int64_t offset : {-1000000, 0, 1000000}) times.push_back(DateTime::FromMicros(t.Micros() + offset));
        }
    }
    for (DateTime now : times) {
        std::vector<std::size_t> running, ended;
        for (std::size_t i = 0; i < kDefs.size(); ++i) {
            if (RunsLinear(kDefs[i], now)) running.push_back(i);
            if (EndedLinear(kDefs[i], now)) ended.push_back(i);
        }
        // The scan collects indices in ascending order, so equality demands that order from the
        // calendar too.
        EXPECT_EQ(calendar.RunningAt(now), running) << "at " << now.ToGameString();
        EXPECT_EQ(calendar.EndedBefore(now), ended) << "at " << now.ToGameString();
    }
}

TEST(EventCalendar, AStartDateOutsideTheGameFormatGoesToTheLenientReader) {
    const EventCalendar calendar = Read();
    const struct {
        DateTime now;
        std::vector<std::size_t> running;
    } cases[] = {
        {DateTime::FromCivil(2026, 5, 10, 6, 30, 0), {2, 4}},     // "cyrillic" starts after this instant
        {DateTime::FromCivil(2026, 5, 10, 6, 30, 1), {2, 4, 5}},  // and runs a second later
        {DateTime::FromCivil(2026, 4, 22), {2, 6}},               // "someday" is the earliest date: started
    };
    for (const auto& c : cases) EXPECT_EQ(calendar.RunningAt(c.now), c.running) << c.now.ToGameString();
    EXPECT_EQ(EventCalendar::ReadStartDate("someday"), DateTime::MinValue());
    // 12 AM is hour zero, so this reads as 0:30.
    EXPECT_EQ(EventCalendar::ReadStartDate("2026/05/10 12:30:00 AM"), DateTime::FromCivil(2026, 5, 10, 0, 30, 0));
}

TEST(EventCalendar, ATextThatIsNoCalendarLeavesItEmpty) {
    EventCalendar calendar = Read();
    // The definitions already held would give "early" and "long" on 2026/05/02; a failed read has
    // to drop them instead of leaving the old answers standing.
    EXPECT_FALSE(calendar.Read("{\"eventDatas\": 3}", "broken calendar", {1000, 100, 16},
                               [](const EventData&) { return true; }));
    EXPECT_TRUE(calendar.text().empty());
    EXPECT_TRUE(calendar.RunningAt(DateTime::FromCivil(2026, 5, 2)).empty());
    EXPECT_FALSE(calendar.Lists("early"));
    EXPECT_FALSE(EventCalendar::ParseQuietly("{\"eventDatas\": 3}").has_value());
    EXPECT_FALSE(EventCalendar::ParseQuietly("not json").has_value());
}

TEST(EventCalendar, TheLeanReadingReadsWhatThePlainReadingReads) {
    Events shipped;
    shipped.eventIds = "calendar";
    shipped.eventDatas = kDefs;
    shipped.eventDatas[1].eventStepData = {{10, {{EventStepReward::RewardType::Hint, 2}}}, {25, {}}};
    // Shapes that two parsers could treat differently: a repeated key, a null entry, an object in
    // place of the list, a word for a number, no list, a list at the top, a missing closing brace.
    // The general reader decides which are acceptable.
    const std::string texts[] = {
        engine::ToJson(shipped),
        R"({"eventDatas": [{"eventId": "a"}], "eventIds": "x", "eventDatas": [{"eventId": "b"}, {"eventId": "c"}]})",
        R"({"eventDatas": [{"eventId": "a"}, null, {"eventId": "b"}]})",
        R"({"eventDatas": {"one": {"eventId": "a"}}})",
        R"({"eventDatas": [{"eventId": "a", "eventStepData": [{"requirement": "many"}]}]})",
        R"({"eventIds": "none"})",
        R"([{"eventId": "a"}])",
        R"({"eventDatas": [{"eventId": "a"}])",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        Events plain;
        const bool read = bool(engine::FromJson(text, plain, "test"));
        EventCalendar calendar;
        const bool leanRead = calendar.Read(text, "test", {1000, 100, 16}, [](const EventData&) { return true; });
        // Contents are compared only after both readings agree on success, and as JSON text, so
        // that every field written out counts.
        ASSERT_EQ(leanRead, read);
        if (read) {
            EXPECT_EQ(engine::ToJson(calendar.calendar()), engine::ToJson(plain));
        }
    }
}

}  // namespace
}  // namespace Qorbin::testing
