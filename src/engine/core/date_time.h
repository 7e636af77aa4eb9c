#pragma once
// A device wall-clock time without a zone, to the microsecond, and the game's
// one text format for dates: "yyyy/MM/dd hh:mm:ss tt" in the en-US culture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class DateTime {
public:
    constexpr DateTime() = default;
    static DateTime FromCivil(const CivilTime& c);
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    static constexpr DateTime FromMicros(int64_t micros) { return DateTime(micros); }
    // The system's local time; only the platform layer and the real-time loop call this.
    static DateTime SystemNow();

    CivilTime ToCivil() const;
    int64_t Micros() const { return micros_; }
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    DateTime Date() const;  // midnight of the same day

    // Stops at MinValue and MaxValue (NaN adds nothing): a device clock moved to the
    // end of year 9999 stays there instead of writing a year the game format cannot hold.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // Seconds from `other` to this (positive when this is later).
    double SecondsSince(DateTime other) const { return double(micros_ - other.micros_) / 1e6; }

    // The earliest date, 0001/01/01 00:00:00; earlier than every real date.
    static DateTime MinValue() { return FromCivil(1, 1, 1); }
    // The latest date, 9999/12/31 23:59:59.999999; the last with a four-digit year.
    static DateTime MaxValue() { return FromMicros(FromCivil(10000, 1, 1).Micros() - 1); }

    // "yyyy/MM/dd hh:mm:ss tt", en-US: 12-hour clock, hours 0 and 12 written as
    // "12", then "AM" or "PM". Milliseconds are dropped.
    std::string ToGameString() const;
    // Reads the game format strictly: exact digit counts and separators, nothing
    // before or after, "AM"/"PM" required (either case). "12 AM" is hour 0,
    // "00 AM" is accepted as hour 0, an hour above 12 is refused. Null on any
    // mismatch or impossible date.
    static std::optional<DateTime> ParseGameString(std::string_view text);
    // The game format, or the same with a 24-hour time and no AM/PM part (for
    // dates typed on the command line, e.g. --now).
    static std::optional<DateTime> ParseGameStringOr24Hour(std::string_view text);

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(int64_t micros) : micros_(micros) {}
    int64_t micros_ = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);
bool IsValidDate(int year, int month, int day);

}  // namespace engine
