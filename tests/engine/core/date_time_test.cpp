// The game's date text "yyyy/MM/dd hh:mm:ss tt" (en-US, 12-hour clock) and the
// calendar arithmetic under it.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/date_time.h"

namespace {

using engine::DateTime;

struct FormatCase {
    int y, mo, d, h, mi, s;
    const char* text;
};

class GameFormat : public ::testing::TestWithParam<FormatCase> {};

// Checks both directions on the same row: the civil fields must give the text, and the text must
// parse back to an equal DateTime.
TEST_P(GameFormat, WritesAndReadsBack) {
    const FormatCase& c = GetParam();
    const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ToGameString(), c.text);
    auto back = DateTime::ParseGameString(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, t) << c.text;
}

// Hours 0 and 12 are both written as 12, and only the designator tells them apart; 13 becomes 01
// PM and 20 becomes 08 PM. The rows also cover a leap day, a date before 1970 and the first day of
// year 1.
INSTANTIATE_TEST_SUITE_P(
    Hours, GameFormat,
    ::testing::Values(FormatCase{2023, 12, 13, 0, 0, 0, "2023/12/13 12:00:00 AM"},   // midnight
                      FormatCase{2023, 12, 13, 0, 30, 5, "2023/12/13 12:30:05 AM"},
                      FormatCase{2023, 12, 13, 1, 2, 3, "2023/12/13 01:02:03 AM"},
                      FormatCase{2023, 12, 13, 11, 59, 59, "2023/12/13 11:59:59 AM"},
                      FormatCase{2023, 12, 13, 12, 0, 0, "2023/12/13 12:00:00 PM"},  // noon
                      FormatCase{2023, 12, 13, 13, 5, 9, "2023/12/13 01:05:09 PM"},
                      FormatCase{2023, 12, 13, 23, 59, 59, "2023/12/13 11:59:59 PM"},
                      FormatCase{2024, 2, 29, 6, 0, 0, "2024/02/29 06:00:00 AM"},
                      FormatCase{1969, 7, 20, 20, 17, 40, "1969/07/20 08:17:40 PM"},
                      FormatCase{1, 1, 1, 0, 0, 0, "0001/01/01 12:00:00 AM"}));

TEST(GameFormatReading, AcceptsTheLenientHours) {
    struct Case {
        const char* text;
        int hour;
    };
    // Reading is looser than writing: hour 00 means the same as 12, and the designator may be in
    // lower case. So 00:15 PM is hour 12, and 03 pm is 12 + 3 = 15.
    const Case cases[] = {
        {"2023/12/13 00:00:00 AM", 0},  // how the event records write their default dates
        {"2023/12/13 12:00:00 am", 0},
        {"2023/12/13 03:00:00 pm", 15},
        {"2023/12/13 00:15:00 PM", 12},
    };
    for (const Case& c : cases) {
        auto t = DateTime::ParseGameString(c.text);
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(t->ToCivil().hour, c.hour) << c.text;
    }
}

TEST(GameFormatReading, RejectsAnythingElse) {
    // The layout is strict in its widths, separators and blanks, and the values must exist in the
    // calendar. "+023" has the right width for a year, so a number parser that accepts a sign
    // would let it through.
    for (const char* text : {
             "",
             "2023/12/13",
             "2023/12/13 10:00:00",      // no designator
             "2023/12/13 13:00:00 PM",   // hour above 12
             "2023/12/13 10:00:00 XM",
             "2023/12/13 10:00:00 AMX",  // trailing text
             " 2023/12/13 10:00:00 AM",  // leading blank
             "2023/12/13 10:00:00 AM ",
             "2023/12/13  10:00:00 AM",  // two blanks
             "2023/12/13 10:00:00AM",
             "2023/1/13 10:00:00 AM",    // one-digit month
             "2023/12/13 1:00:00 AM",    // one-digit hour
             "+023/12/13 10:00:00 AM",
             "2023-12-13 10:00:00 AM",
             "2023/12/13 10.00.00 AM",
             "2023/02/30 10:00:00 AM",   // no such day
             "2023/13/01 10:00:00 AM",
             "2023/12/13 10:60:00 AM",
             "2023/12/13 10:00:60 AM",
             "0000/12/13 10:00:00 AM",
         }) {
        // The quotes make leading and trailing blanks visible in a failure message.
        EXPECT_FALSE(DateTime::ParseGameString(text).has_value()) << '"' << text << '"';
    }
}

TEST(GameFormatReading, TheCommandLineFormAlsoTakesA24HourTime) {
    auto t = DateTime::ParseGameStringOr24Hour("2023/12/13 15:30:00");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, DateTime::FromCivil(2023, 12, 13, 15, 30, 0));
    // The 12-hour form goes on working here and yields the same moment. The two forms do not mix,
    // though: hour 15 with a designator is refused, and so is hour 24.
    EXPECT_EQ(DateTime::ParseGameStringOr24Hour("2023/12/13 03:30:00 PM"), t);
    EXPECT_FALSE(DateTime::ParseGameStringOr24Hour("2023/12/13 24:00:00").has_value());
    EXPECT_FALSE(DateTime::ParseGameStringOr24Hour("2023/12/13 15:30:00 PM").has_value());
}

TEST(DateTimeTest, CalendarArithmetic) {
    const DateTime eve = DateTime::FromCivil(2023, 12, 31, 22, 0, 0);
    EXPECT_EQ(eve.AddSeconds(7200).ToGameString(), "2024/01/01 12:00:00 AM");
    // 31 days lead to January 31 and 29 more to February 29, which exists because 2024 is a leap
    // year. The time of day is kept.
    EXPECT_EQ(eve.AddDays(60).ToGameString(), "2024/02/29 10:00:00 PM");
    EXPECT_EQ(eve.Date(), DateTime::FromCivil(2023, 12, 31));
    EXPECT_DOUBLE_EQ(eve.AddDays(1.5).SecondsSince(eve), 1.5 * 86400);
    EXPECT_EQ(DateTime::FromCivil(2023, 12, 13).DayOfWeek(), 3);  // a Wednesday
    // Days are numbered from Sunday as 0. Before 1970 a day count from that year is negative, and
    // a plain C++ remainder would be negative too.
    EXPECT_EQ(DateTime::FromCivil(1969, 12, 28).DayOfWeek(), 0);  // a Sunday, before 1970
    // One second before 1970: the second must read 59 and not -1, and Date() must go back to the
    // start of that day instead of rounding up to January 1.
    const DateTime before1970 = DateTime::FromCivil(1969, 12, 31, 23, 59, 59);
    EXPECT_EQ(before1970.ToCivil().second, 59);
    EXPECT_EQ(before1970.Date().ToGameString(), "1969/12/31 12:00:00 AM");
    EXPECT_LT(DateTime::MinValue(), DateTime::FromCivil(1970, 1, 1));
}

// A device clock set to the last second of year 9999 goes on running: the time stops
// at the last date the game format can write (and read back), never a five-digit year.
TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheRange) {
    const DateTime last = DateTime::FromCivil(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(last.AddSeconds(3).ToGameString(), "9999/12/31 11:59:59 PM");
    EXPECT_EQ(last.AddSeconds(3), DateTime::MaxValue());
    EXPECT_TRUE(DateTime::ParseGameString(last.AddDays(400).ToGameString()).has_value());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // 1e300 fits no integer type, and converting it would be undefined behaviour, so the limit has
    // to apply before any conversion. A NaN offset leaves the time as it was.
    EXPECT_EQ(last.AddSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(last.AddSeconds(-1e300), DateTime::MinValue());
    EXPECT_EQ(last.AddSeconds(std::nan("")), last);
    // Inside the range nothing changes, across 2038 (a 32-bit time's end) too.
    const DateTime y2038 = DateTime::FromCivil(2038, 1, 19, 3, 14, 7);
    EXPECT_EQ(y2038.AddSeconds(1).ToGameString(), "2038/01/19 03:14:08 AM");
    EXPECT_EQ(y2038.AddDays(-365).AddDays(365), y2038);
}

}  // namespace
