/*
 * Converts between calendar fields, game text and a single count of microseconds from 1970-01-01.
 * Everything passes through the day-number pair DaysFromCivil and CivilFromDays, which must stay
 * exact inverses. The count holds civil time as given, with no time zone attached; SystemNow puts
 * local time into it. Parsing checks the fields before building a value, while FromCivil takes
 * them as they are.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

// Counts years from March, so the leap day falls at the end and month lengths follow one formula.
// For 1970-01-01 the year becomes 1969: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
// 135080 - 719468 = 0.
int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to round down and keep
    // doe within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365; otherwise the last days of an era would
    // spill into a further year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they get the year back here.
    year = int(yoe + era * 400 + (month <= 2));
}

bool IsValidDate(int year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

DateTime DateTime::FromCivil(const CivilTime& c) {
    int64_t days = DaysFromCivil(c.year, c.month, c.day);
    int64_t secs = days * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
    return DateTime(secs * 1000000 + int64_t(c.millisecond) * 1000);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return FromCivil(CivilTime{year, month, day, hour, minute, second, 0});
}

DateTime DateTime::SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    CivilTime c{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec, 0};
    // The tm fields stop at whole seconds, so the fraction is added back from the original
    // reading.
    return FromMicros(FromCivil(c).micros_ + micros);
}

CivilTime DateTime::ToCivil() const {
    // Rounds down, so the remainder is never negative before 1970: -1 microsecond gives second -1
    // and remainder 999999, that is 23:59:59.999 on 1969-12-31.
    int64_t secs = micros_ >= 0 ? micros_ / 1000000 : -((-micros_ + 999999) / 1000000);
    int64_t rem = micros_ - secs * 1000000;
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t sod = secs - days * 86400;
    CivilTime c;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = int(sod / 3600);
    c.minute = int(sod / 60 % 60);
    c.second = int(sod % 60);
    c.millisecond = int(rem / 1000);
    return c;
}

int DateTime::DayOfWeek() const {
    CivilTime c = ToCivil();
    int64_t days = DaysFromCivil(c.year, c.month, c.day);
    // Sunday is 0. Day 0 gives 11 % 7 = 4, a Thursday, and adding 11 keeps the sum positive for
    // days before 1970, where days % 7 can reach -6.
    return int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

DateTime DateTime::Date() const {
    CivilTime c = ToCivil();
    return FromCivil(c.year, c.month, c.day);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const int64_t lo = MinValue().micros_, hi = MaxValue().micros_;
    const double delta = std::round(seconds * 1e6);
    // NaN would pass both range checks below, and converting it to an integer is undefined.
    if (std::isnan(delta)) return *this;
    // Beyond the whole range either way: no int64 sum is needed (or safe).
    if (delta >= double(hi - lo)) return MaxValue();
    if (delta <= -double(hi - lo)) return MinValue();
    return DateTime(std::clamp(micros_ + int64_t(delta), lo, hi));
}

std::string DateTime::ToGameString() const {
    CivilTime c = ToCivil();
    // Hours 0 and 12 both print as 12, told apart by AM and PM.
    int h12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d %s", c.year, c.month, c.day, h12,
                  c.minute, c.second, c.hour < 12 ? "AM" : "PM");
    return buf;
}

namespace {

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view s, std::size_t& pos, int width, int& out) {
    if (pos + width > s.size()) return false;
    out = 0;
    for (int i = 0; i < width; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    // The position moves only after the whole field has matched.
    pos += width;
    return true;
}

bool ReadChar(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// Strict about layout: fixed widths, single separators and nothing left over. Only the AM/PM
// letters may be in either case.
std::optional<DateTime> ParseGame(std::string_view s, bool allow24Hour) {
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!ReadDigits(s, pos, 4, y) || !ReadChar(s, pos, '/') || !ReadDigits(s, pos, 2, mo) ||
        !ReadChar(s, pos, '/') || !ReadDigits(s, pos, 2, d) || !ReadChar(s, pos, ' ') ||
        !ReadDigits(s, pos, 2, h) || !ReadChar(s, pos, ':') || !ReadDigits(s, pos, 2, mi) ||
        !ReadChar(s, pos, ':') || !ReadDigits(s, pos, 2, sec)) {
        return std::nullopt;
    }
    if (!IsValidDate(y, mo, d) || mi > 59 || sec > 59) return std::nullopt;
    // Text that ends after the seconds has no AM/PM mark, so it can only be the 24-hour form.
    if (pos == s.size()) {
        if (!allow24Hour || h > 23) return std::nullopt;
        return DateTime::FromCivil(y, mo, d, h, mi, sec);
    }
    if (!ReadChar(s, pos, ' ') || pos + 2 != s.size()) return std::nullopt;
    char p = char(std::toupper(static_cast<unsigned char>(s[pos])));
    char m = char(std::toupper(static_cast<unsigned char>(s[pos + 1])));
    if ((p != 'A' && p != 'P') || m != 'M' || h > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 01 PM becomes 13. Hour 00 is accepted too and reads like
    // 12.
    h = h % 12 + (p == 'P' ? 12 : 0);
    return DateTime::FromCivil(y, mo, d, h, mi, sec);
}

}  // namespace

std::optional<DateTime> DateTime::ParseGameString(std::string_view text) {
    return ParseGame(text, false);
}

std::optional<DateTime> DateTime::ParseGameStringOr24Hour(std::string_view text) {
    return ParseGame(text, true);
}

}  // namespace engine
