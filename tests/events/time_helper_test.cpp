/*
 * Checks how texts become dates and how the game clock becomes numbers and texts again. The date
 * tests go from the bare pattern list to ParseToDateTime, which combines that list with the
 * device's culture and other calendars and reports which reading it used. The clock tests need a
 * live scene, because TimeHelper takes the current time from the engine. Device locale and time
 * zone are shared state, so the tests that change them put them back.
 */
#include "events/time_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"

namespace Qorbin {
namespace {

using engine::DateTime;
using Step = TimeHelper::ParseStep;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromCivil(y, mo, d, h, mi, s); }

// ---- reading B: the pattern list ----

struct PatternCase {
    const char* text;
    int pattern;  // 1-based position in the list
    DateTime date;
};

TEST(TimePatterns, TheFirstPatternThatReadsTheWholeTextWins) {
    // The number is checked as well as the date, because the order of the list is part of the
    // behaviour. Pattern 8 could also read "3/4/2023 1:00:00 PM", but as 4 March; since 7 comes
    // first, the result is 3 April.
    const PatternCase cases[] = {
        {"13.12.2023 г. 0:00:00", 1, At(2023, 12, 13)},
        {"3/4/2023 10:00:00", 2, At(2023, 4, 3, 10)},  // day first
        {"2023/12/13 PM 01:05:09", 3, At(2023, 12, 13, 13, 5, 9)},
        {"13.12.2023 10:00:00", 4, At(2023, 12, 13, 10)},
        {"13-12-2023 10:00:00", 5, At(2023, 12, 13, 10)},
        {"3/4/2023 1:00:00 PM", 7, At(2023, 4, 3, 13)},      // 7 before 8: day first
        {"12/13/2023 1:00:00 PM", 8, At(2023, 12, 13, 13)},  // no month 13, so 8
        {"13.12.2023 10.00.00", 9, At(2023, 12, 13, 10)},
        {"2023. 12. 13. 9:05:00", 11, At(2023, 12, 13, 9, 5)},
        {"2023/12/13 10:00:00", 13, At(2023, 12, 13, 10)},
        {"2023-12-13 PM 1:05:09", 14, At(2023, 12, 13, 13, 5, 9)},
        {"13.12.2023. 10:00:00", 17, At(2023, 12, 13, 10)},
        {"2023-12-13 23:59:59", 18, At(2023, 12, 13, 23, 59, 59)},
        {"13.12.23 10:00:00", 22, At(2023, 12, 13, 10)},
        {"13.12.29 10:00:00", 22, At(2029, 12, 13, 10)},  // two-digit years: 00-29 are 20xx
        {"13.12.30 10:00:00", 22, At(1930, 12, 13, 10)},  // 30-99 are 19xx
        {"13.12.2023 10:00.00", 24, At(2023, 12, 13, 10)},
        {"13-Dec 23 10:00:00", 31, At(2023, 12, 13, 10)},
        {"13-dEC 23 10:00:00", 31, At(2023, 12, 13, 10)},  // month names ignore case
        {"13.12.23 ý. 10:00:00", 32, At(2023, 12, 13, 10)},
        {"13-12-23 10.00.00", 33, At(2023, 12, 13, 10)},
        {"13-12-2023 PM 1:05:09", 35, At(2023, 12, 13, 13, 5, 9)},
        {"2023-12-13 PM 1.05.09", 38, At(2023, 12, 13, 13, 5, 9)},
        {"13-12-23 1.05.09 PM", 46, At(2023, 12, 13, 13, 5, 9)},
        // The game's own format is always pattern 54, "00 AM" included.
        {"2023/12/13 01:05:09 PM", 54, At(2023, 12, 13, 13, 5, 9)},
        {"2023/12/13 00:00:00 AM", 54, At(2023, 12, 13)},
        {"2023/12/13 12:30:00 AM", 54, At(2023, 12, 13, 0, 30)},
        {"2023/12/13 12:30:00 PM", 54, At(2023, 12, 13, 12, 30)},
        {"12/13/2023 13:00:00", 57, At(2023, 12, 13, 13)},
    };
    for (const auto& c : cases) {
        DateTime date;
        // ReadWithPatterns gives a position counted from 0, while the table counts from 1, hence
        // the + 1 in the checks.
        int index = -1;
        ASSERT_TRUE(TimeHelper::ReadWithPatterns(c.text, date, index)) << c.text;
        EXPECT_EQ(index + 1, c.pattern) << c.text;
        EXPECT_EQ(date.ToGameString(), c.date.ToGameString()) << c.text;
    }
}

TEST(TimePatterns, TextsNoPatternReadsWhole) {
    // A pattern has to match the text from end to end, and blanks are neither trimmed nor merged.
    // "31/02/2023" fails day first because February has no 31st, and month first because there is
    // no month 31.
    for (const char* text : {
             "",
             "hello",
             " 2023/12/13 10:00:00 AM",   // leading blank
             "2023/12/13 10:00:00 AM ",   // trailing blank
             "2023/12/13  10:00:00 AM",   // doubled blank
             "2023/12/13 13:00:00 PM",    // a 12-hour clock has no 13
             "2023/12/13 10:00 AM",       // no seconds
             "31/02/2023 10:00:00",       // no such day in either order
             "2023-12-13T10:00:00",
             "13.12.2023 г. 24:00:00",
             "13-Dez 23 10:00:00",        // month names are English
             "13/12/2023",                // no time
         }) {
        DateTime date;
        int index = -1;
        EXPECT_FALSE(TimeHelper::ReadWithPatterns(text, date, index)) << text << " read by " << index + 1;
    }
}

TEST(TimePatterns, FiftySevenDistinctPatterns) {
    const auto& patterns = TimeHelper::datetimePatterns();
    EXPECT_EQ(patterns.size(), 57u);
    // A set drops duplicates, so a repeated pattern would make it smaller than 57 even if the list
    // had the right length.
    EXPECT_EQ(std::set<std::string>(patterns.begin(), patterns.end()).size(), 57u);
    // Index 53 is pattern 54 in the numbering of the table above. A pattern added or removed
    // before it would shift it and every number after it.
    EXPECT_EQ(patterns[53], "yyyy/MM/dd h:mm:ss tt");
}

// ---- ParseToDateTime: the game format under every culture ----

const char* const kCultures[] = {"en-US", "en-GB", "de-DE", "fr-FR", "ar-SA", "th-TH", "ja-JP"};

TEST(ParseToDateTime, TheGameFormatReadsTheSameUnderEveryCulture) {
    struct Case {
        const char* text;
        DateTime date;
        bool written;  // the game writes exactly this text for the date
    };
    // Midnight can be read in two spellings but is written in one, as 12:00:00 AM, so the 00:00:00
    // row is not expected to come back as the same text.
    const Case cases[] = {
        {"2023/12/13 12:00:00 AM", At(2023, 12, 13), true},  // midnight
        {"2023/12/13 00:00:00 AM", At(2023, 12, 13), false},  // the event records' default dates
        {"2023/12/13 12:30:00 AM", At(2023, 12, 13, 0, 30), true},
        {"2023/12/13 12:30:00 PM", At(2023, 12, 13, 12, 30), true},
        {"2023/12/13 01:05:09 PM", At(2023, 12, 13, 13, 5, 9), true},
        {"2023/12/13 11:59:59 PM", At(2023, 12, 13, 23, 59, 59), true},
        {"2024/02/29 06:00:00 AM", At(2024, 2, 29, 6), true},
        {"2001/02/03 04:05:06 AM", At(2001, 2, 3, 4, 5, 6), true},
    };
    // The Arabic and Thai cultures have calendars of their own, yet the game's year has to stay
    // Gregorian under them: 2023 taken as a Buddhist year would be 1480.
    for (const char* culture : kCultures) {
        for (const auto& c : cases) {
            Step step;
            DateTime read = TimeHelper::ParseToDateTime(c.text, culture, step);
            EXPECT_EQ(read.ToGameString(), c.date.ToGameString()) << culture << " " << c.text;
            if (c.written) {
                EXPECT_EQ(c.date.ToGameString(), c.text);
            }
            // The strict reader knows no culture, so it sits beside the lenient one as a fixed
            // reference for the same text.
            EXPECT_EQ(DateTime::ParseGameString(c.text), c.date) << c.text;  // the strict reader agrees
        }
    }
}

// ---- ParseToDateTime: texts of the device cultures ----

struct LenientCase {
    const char* culture;
    const char* text;
    DateTime date;  // DateTime::MinValue(): unreadable
    // The reading expected to supply the date. It is checked too, since two readings could reach
    // the same date by different ways.
    Step step;
};

TEST(ParseToDateTime, EachTextIsReadByItsStep) {
    const DateTime none = DateTime::MinValue();
    // ReadingA goes by the device's culture and ReadingB by the pattern list. When both can read a
    // text, the step is ReadingAOrB and the earlier date wins. ReadingC covers Hijri dates and
    // ReadingD Thai ones on devices of another culture. A Buddhist year is 543 ahead, so 2566
    // becomes 2023 under th-TH but stays 2566 under en-US.
    const LenientCase cases[] = {
        // Month first: reading A gives 4 March, pattern 2 gives 3 April; the earlier wins.
        {"en-US", "03/04/2023 10:00:00", At(2023, 3, 4, 10), Step::ReadingAOrB},
        {"en-GB", "03/04/2023 10:00:00", At(2023, 4, 3, 10), Step::ReadingAOrB},
        {"en-US", "12/13/23, 10:00 PM", At(2023, 12, 13, 22), Step::ReadingA},
        {"en-US", "Dec 13, 2023, 10:00 AM", At(2023, 12, 13, 10), Step::ReadingA},
        {"en-US", "December 13, 2023", At(2023, 12, 13), Step::ReadingA},
        {"en-GB", "13 December 2023 at 10:00", At(2023, 12, 13, 10), Step::ReadingA},
        {"en-GB", "1/3/2023", At(2023, 3, 1), Step::ReadingA},  // one-digit day and month
        {"de-DE", "13.12.2023 10:00:00", At(2023, 12, 13, 10), Step::ReadingAOrB},
        {"de-DE", "13.12.2023, 10:00", At(2023, 12, 13, 10), Step::ReadingA},
        {"de-DE", "13. Dezember 2023", At(2023, 12, 13), Step::ReadingA},
        {"de-DE", "1.3.1500", At(1500, 3, 1), Step::ReadingA},  // proleptic Gregorian, as the game counts days
        {"fr-FR", "13/12/2023 10:00", At(2023, 12, 13, 10), Step::ReadingA},
        {"fr-FR", "13 décembre 2023 à 10:00", At(2023, 12, 13, 10), Step::ReadingA},
        {"ja-JP", "2023年12月13日 10:00", At(2023, 12, 13, 10), Step::ReadingA},
        {"ja-JP", "2023/12/13 10:00:00", At(2023, 12, 13, 10), Step::ReadingAOrB},
        // Own calendars on their own devices: 29 Jumada I 1445 AH and 13 Dec 2566 BE are 13 Dec 2023.
        {"ar-SA", "٢٩‏/٥‏/١٤٤٥ هـ، ١٠:٠٠:٠٠ ص", At(2023, 12, 13, 10), Step::ReadingA},
        {"th-TH", "13 ธ.ค. 2566", At(2023, 12, 13), Step::ReadingA},
        // Pattern 10 takes 2566 as a Gregorian year; the Buddhist reading is earlier and wins.
        {"th-TH", "13/12/2566 10:00:00", At(2023, 12, 13, 10), Step::ReadingAOrB},
        {"en-US", "13/12/2566 10:00:00", At(2566, 12, 13, 10), Step::ReadingB},
        {"de-DE", "13.12.2023 г. 0:00:00", At(2023, 12, 13), Step::ReadingB},
        // Written on other devices, read on one whose culture cannot.
        {"en-US", "٢٩‏/٥‏/١٤٤٥ هـ، ١٠:٠٠:٠٠ ص", At(2023, 12, 13, 10), Step::ReadingC},
        {"de-DE", "29/5/1445 10:00", At(2023, 12, 13, 10), Step::ReadingC},
        {"en-US", "13 ธ.ค. 2566 10:00:00", At(2023, 12, 13, 10), Step::ReadingD},
        {"ja-JP", "13 ธันวาคม 2566", At(2023, 12, 13), Step::ReadingD},
        // Unreadable: the earliest date.
        {"en-US", "", none, Step::Empty},
        {"en-US", "hello world", none, Step::Unreadable},
        {"de-DE", "2023/13/45 10:00:00", none, Step::Unreadable},
        {"en-GB", "31/02/2023 10:00", none, Step::Unreadable},  // no rolling over into March
        {"fr-FR", "10:00", none, Step::Unreadable},
        // A barred text has its dots read as colons, but the bar itself reads nowhere.
        {"en-US", "13.12.2023 10.00.00|", none, Step::Unreadable},
    };
    for (const auto& c : cases) {
        Step step = Step::Empty;
        DateTime read = TimeHelper::ParseToDateTime(c.text, c.culture, step);
        EXPECT_EQ(read.ToGameString(), c.date.ToGameString()) << c.culture << " " << c.text;
        // Compared as numbers so that a failure prints a readable value for the enum.
        EXPECT_EQ(int(step), int(c.step)) << c.culture << " " << c.text;
    }
}

TEST(ParseToDateTime, UsesTheDeviceCulture) {
    // The platform is shared by the whole test program. Resetting it in a destructor puts it back
    // however the test is left.
    struct Reset {
        ~Reset() { engine::Platform::Get().Reset(); }
    } reset;
    engine::PlatformSettings settings;
    settings.headless = true;
    // Written the POSIX way, with an underscore and an encoding, while the second locale is a
    // plain tag. Both forms have to lead to the right culture: the same text is 4 March for the
    // first and 3 April for the second.
    settings.locale = "en_US.UTF-8";
    engine::Platform::Get().Configure(settings);
    EXPECT_EQ(TimeHelper::ParseToDateTime("03/04/2023 10:00:00"), At(2023, 3, 4, 10));
    settings.locale = "en-GB";
    engine::Platform::Get().Configure(settings);
    EXPECT_EQ(TimeHelper::ParseToDateTime("03/04/2023 10:00:00"), At(2023, 4, 3, 10));
    // An unreadable text gives the earliest date, so it comes before even one second past the
    // start of year 1.
    EXPECT_TRUE(TimeHelper::IsEarlierThan(TimeHelper::ParseToDateTime("nonsense"), At(1, 1, 1, 0, 0, 1)));
}

// ---- now, elapsed and Unix time from the engine clock ----

class TimeHelperClock : public ::testing::Test {
protected:
    // The scene is built on this fixture's clock, so the time a test sets there is the time
    // TimeHelper reads.
    void SetUp() override { scene = std::make_unique<engine::Scene>(clock); }
    void TearDown() override {
        // The scene goes while its clock still exists. The zone is static in TimeHelper and would
        // otherwise carry over into the next test.
        scene.reset();
        TimeHelper::SetDeviceTimeZone("");
    }
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(TimeHelperClock, NowIsTheGameClock) {
    clock.SetNow(At(2023, 12, 13, 9, 30));
    EXPECT_EQ(TimeHelper::GetNow(), At(2023, 12, 13, 9, 30));
    // Advance counts in seconds: 90 of them take 9:30:00 to 9:31:30.
    clock.Advance(90);
    EXPECT_EQ(TimeHelper::GetCurrentTime(), At(2023, 12, 13, 9, 31, 30));
}

TEST_F(TimeHelperClock, ElapsedTimeSince1970IsLocalAndTruncated) {
    struct Case {
        DateTime now;
        int64_t sec;
        int32_t hour, day;
    };
    // Hours and days are whole parts of the seconds: 1702461600 / 3600 = 472906, and 472906 / 24
    // gives 19704. Before 1970 the fraction is dropped toward zero, so one hour earlier is -1 hour
    // but day 0, not day -1.
    const Case cases[] = {
        {At(1970, 1, 1), 0, 0, 0},
        {At(1970, 1, 1, 23, 59, 59), 86399, 23, 0},
        {At(1970, 1, 2), 86400, 24, 1},
        {At(2023, 12, 13, 10), 1702461600, 472906, 19704},
        {At(1969, 12, 31, 23), -3600, -1, 0},  // toward zero
    };
    TimeHelper::SetDeviceTimeZone("Asia/Tokyo");  // elapsed time ignores the zone
    for (const auto& c : cases) {
        clock.SetNow(c.now);
        EXPECT_EQ(TimeHelper::GetTime_Sec(), c.sec) << c.now.ToGameString();
        EXPECT_EQ(TimeHelper::GetTime_Hour(), c.hour) << c.now.ToGameString();
        EXPECT_EQ(TimeHelper::GetTime_Day(), c.day) << c.now.ToGameString();
    }
    clock.SetNow(At(1970, 1, 1, 0, 0, 1).AddSeconds(-0.5));
    // The distance itself keeps fractions: half a second back from 00:00:01 leaves 500000
    // microseconds.
    EXPECT_EQ(TimeHelper::timeDistance().micros, 500000);
}

TEST_F(TimeHelperClock, UnixTimeTakesOffTheDeviceZone) {
    struct Case {
        const char* zone;
        DateTime local;
        int64_t seconds;
    };
    // The clock holds local time, so the zone's offset is taken off: 9:00:01 in Tokyo minus 9
    // hours is second 1. The offset depends on the date as well as the zone, which is why there is
    // a winter row and a summer row. 5:00 in New York plus 5 hours is 10:00 UTC, the 1702461600 of
    // the elapsed-time test.
    const Case cases[] = {
        {"UTC", At(1970, 1, 1, 0, 0, 1), 1},
        {"Asia/Tokyo", At(1970, 1, 1, 9, 0, 1), 1},            // UTC+9
        {"America/New_York", At(2023, 12, 13, 5), 1702461600},  // winter, UTC-5
        {"Europe/Berlin", At(2023, 7, 1, 14), 1688212800},      // summer, UTC+2
        {"UTC", At(1969, 12, 31, 23, 59, 59), -1},
    };
    for (const auto& c : cases) {
        TimeHelper::SetDeviceTimeZone(c.zone);
        clock.SetNow(c.local);
        EXPECT_EQ(TimeHelper::Get1970ToNowSeconds(), c.seconds) << c.zone << " " << c.local.ToGameString();
        EXPECT_EQ(TimeHelper::Get1970ToNowMilliseconds(), c.seconds * 1000) << c.zone;
    }
    TimeHelper::SetDeviceTimeZone("UTC");
    clock.SetNow(At(1970, 1, 1, 0, 0, 1));
    // 0.25 has an exact float value, so 1250 milliseconds can be expected without rounding. The
    // seconds drop the fraction and stay at 1.
    clock.Advance(0.25f);
    EXPECT_EQ(TimeHelper::Get1970ToNowMilliseconds(), 1250);
    EXPECT_EQ(TimeHelper::Get1970ToNowSeconds(), 1);
}

// ---- texts ----

TEST(TimeTexts, AddZeroAndFormatTime) {
    // A single digit from 0 to 9 gets a zero in front. Longer numbers pass through uncut, and a
    // negative one is not padded.
    const std::pair<int64_t, const char*> zeros[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {123, "123"}, {-3, "-3"}};
    for (const auto& [a, text] : zeros) EXPECT_EQ(TimeHelper::AddZero(a), text) << a;
    // 3725 is 1 hour, 2 minutes and 5 seconds. Hours never roll over into days, so 90000 seconds
    // show as 25 hours and 360000 need three digits.
    const std::pair<int64_t, const char*> clocks[] = {
        {0, "00 : 00 : 00"},    {59, "00 : 00 : 59"},   {60, "00 : 01 : 00"},   {3600, "01 : 00 : 00"},
        {3725, "01 : 02 : 05"}, {86399, "23 : 59 : 59"}, {90000, "25 : 00 : 00"}, {360000, "100 : 00 : 00"},
    };
    for (const auto& [sec, text] : clocks) EXPECT_EQ(TimeHelper::FormatTime(sec), text) << sec;
}

TEST(TimeTexts, RemainingTimeDropsTheLowerParts) {
    // The two largest units are shown from a minute upward, and what lies below is cut off rather
    // than rounded: one day and 59 minutes is still "1d 0h". The LL suffix keeps the products in
    // 64 bits, as a day in microseconds does not fit in 32.
    const std::pair<int64_t, const char*> cases[] = {  // microseconds
        {0, "0s"},
        {999999, "0s"},
        {59900000, "59s"},
        {60000000, "1m 0s"},
        {247000000, "4m 7s"},
        {3599000000, "59m 59s"},
        {3600000000, "1h 0m"},
        {10800000000, "3h 0m"},
        {86399000000, "23h 59m"},
        {86400000000, "1d 0h"},
        {(86400LL + 59 * 60) * 1000000, "1d 0h"},
        {(2 * 86400LL + 5 * 3600 + 59 * 60) * 1000000, "2d 5h"},
        {400 * 86400LL * 1000000, "400d 0h"},
    };
    for (const auto& [micros, text] : cases) EXPECT_EQ(TimeHelper::GetTimeSpanAsString({micros}), text) << micros;
    // From 23:00 on the 13th to 4:30 on the 15th is 29 and a half hours, so 1 day and 5 hours with
    // the half hour dropped.
    EXPECT_EQ(TimeHelper::GetTimeSpanAsString(TimeSpan::Between(At(2023, 12, 13, 23), At(2023, 12, 15, 4, 30))),
              "1d 5h");
}

}  // namespace
}  // namespace Qorbin
