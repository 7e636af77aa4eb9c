#pragma once
// The game's date utility: a lenient reader for dates written under any device
// culture, the remaining-time text of event screens and buttons, and Unix and
// elapsed-time numbers. "Now" is always the engine clock's wall clock of
// Scene::Current() (--now and the driver move it); the system clock is never read.
//
// The game's own date text, "yyyy/MM/dd hh:mm:ss tt" in en-US, is written and
// read strictly by engine::DateTime::ToGameString / ParseGameString.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

namespace Qorbin {

// A signed duration, to the microsecond (the resolution of engine::DateTime).
// Components are truncated toward zero, so a negative span has negative parts.
struct TimeSpan {
    int64_t micros = 0;

    static constexpr int64_t kMicrosPerSecond = 1000000;
    static constexpr TimeSpan FromSeconds(int64_t seconds) { return {seconds * kMicrosPerSecond}; }
    // The span from `from` to `to` (positive when `to` is later).
    static TimeSpan Between(engine::DateTime from, engine::DateTime to) {
        return {to.Micros() - from.Micros()};
    }

    int64_t TotalSeconds() const { return micros / kMicrosPerSecond; }
    int64_t TotalMinutes() const { return TotalSeconds() / 60; }
    int64_t TotalHours() const { return TotalSeconds() / 3600; }
    int64_t TotalDays() const { return TotalSeconds() / 86400; }
    int Days() const { return int(TotalDays()); }
    int Hours() const { return int(TotalHours() % 24); }
    int Minutes() const { return int(TotalMinutes() % 60); }
    int Seconds() const { return int(TotalSeconds() % 60); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class TimeHelper {
public:
    // Which reading of ParseToDateTime gave its result.
    enum class ParseStep {
        Empty,        // missing or empty text
        BarReading,   // a text with "|", dots turned to colons, read by the device culture
        ReadingA,     // the device culture's own forms
        ReadingB,     // the pattern list
        ReadingAOrB,  // both read it; the earlier won
        ReadingC,     // "ar-SA", its own calendar
        ReadingD,     // "th-TH", Buddhist-era years
        Unreadable,
    };

    // The date read leniently from `s` under the device culture; the earliest
    // date (engine::DateTime::MinValue) when unreadable. Never fails.
    static engine::DateTime ParseToDateTime(std::string_view s);
    // The same under `culture` ("de-DE"), telling which reading gave the result.
    static engine::DateTime ParseToDateTime(std::string_view s, const std::string& culture,
                                            ParseStep& step);

    // The ordered pattern list of reading B (57 patterns; the first match wins).
    static const std::vector<std::string>& datetimePatterns();
    // Reading B alone: the date of the first pattern that matches the whole text,
    // and that pattern's index (0-based) in `patternIndex`; false when none does.
    static bool ReadWithPatterns(std::string_view s, engine::DateTime& result, int& patternIndex);
    // One pattern of the pattern language against the whole text.
    static bool ReadWithPattern(std::string_view s, std::string_view pattern, engine::DateTime& result);

    static bool IsEarlierThan(engine::DateTime time, engine::DateTime value) { return time < value; }

    // The device's local now (the engine clock's wall clock).
    static engine::DateTime GetNow();
    static engine::DateTime GetCurrentTime() { return GetNow(); }

    // Local now minus 1970-01-01 00:00:00, with no zone correction.
    static TimeSpan timeDistance();
    static int32_t GetTime_Hour() { return int32_t(timeDistance().TotalHours()); }
    static int64_t GetTime_Sec() { return timeDistance().TotalSeconds(); }
    static int32_t GetTime_Day() { return int32_t(timeDistance().TotalDays()); }

    // Unix time of the device's UTC clock: local now minus the device zone's offset.
    static int64_t Get1970ToNowSeconds();
    static int64_t Get1970ToNowMilliseconds();
    // The device time zone, an IANA id such as "Europe/Berlin"; empty: the system's.
    // Tests and the driver set it so UTC never depends on the machine.
    static void SetDeviceTimeZone(std::string zoneId);
    // Seconds the device zone is ahead of UTC at the local wall time `local`.
    static int32_t UtcOffsetSeconds(engine::DateTime local);

    // "HH : MM : SS" of a number of seconds; hours are not wrapped at 24.
    static std::string FormatTime(int64_t sec);
    // 7 -> "07"; 10 and above and negative values unchanged.
    static std::string AddZero(int64_t a);
    // The remaining-time text: "2d 5h", "3h 0m", "4m 7s", "59s", "0s".
    static std::string GetTimeSpanAsString(TimeSpan span);
};

}  // namespace Qorbin
