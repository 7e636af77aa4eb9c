/*
 * Reads dates written in many forms, supplies the current time and turns it into Unix numbers, and
 * formats durations as text. ParseToDateTime tries several readings in a fixed order, with
 * ReadWithPatterns and ReadWithPattern working through the pattern list, and uses
 * DateTime::MinValue as the mark of a failed reading. GetNow is the one source of the current time
 * for the functions here. The Unix functions combine it with UtcOffsetSeconds, which depends on
 * the device zone that SetDeviceTimeZone replaces.
 */
#include "events/time_helper.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include <cctype>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "events/culture_date_reader.h"

namespace Qorbin {

using engine::DateTime;

// "d/M/yyyy h:mm:ss tt" stands before "M/d/yyyy h:mm:ss tt", so "3/4/2024 5:00:00 PM" reads as 3
// April, while "3/25/2024 5:00:00 PM" fails the first for lack of a month 25 and falls to the
// second. ReadWithPatterns reports positions in this list, so an inserted entry shifts the later
// indexes.
const std::vector<std::string>& TimeHelper::datetimePatterns() {
    // Date-and-time forms of the device cultures met in the field. The order
    // decides ambiguous texts: the first pattern that reads the whole text wins.
    static const std::vector<std::string> patterns = {
        "d.M.yyyy 'г.' H:mm:ss", "d/M/yyyy H:mm:ss",       "yyyy/M/d tt hh:mm:ss",
        "dd.MM.yyyy H:mm:ss",    "dd-MM-yyyy HH:mm:ss",    "dd.MM.yyyy HH:mm:ss",
        "d/M/yyyy h:mm:ss tt",   "M/d/yyyy h:mm:ss tt",    "d.M.yyyy H.mm.ss",
        "dd/MM/yyyy HH:mm:ss",   "yyyy. MM. dd. H:mm:ss",  "d.M.yyyy HH:mm:ss",
        "yyyy/MM/dd H:mm:ss",    "yyyy-MM-dd tt h:mm:ss",  "d-M-yyyy HH:mm:ss",
        "dd.MM.yyyy HH.mm.ss",   "d.M.yyyy. H:mm:ss",      "yyyy-MM-dd HH:mm:ss",
        "d.MM.yyyy HH:mm:ss",    "dd/MM/yyyy h:mm:ss tt",  "dd/MM/yyyy HH.mm.ss",
        "dd.MM.yy HH:mm:ss",     "d. MM. yyyy HH:mm:ss",   "dd.MM.yyyy H:mm.ss",
        "dd/MM/yyyy hh:mm:ss tt", "yyyy/MM/dd HH:mm:ss",   "d.M.yyyy H:mm:ss",
        "dd.M.yyyy HH:mm:ss",    "yyyy-MM-dd h:mm:ss tt",  "d/MM/yyyy h:mm:ss tt",
        "d-MMM yy HH:mm:ss",     "dd.MM.yy 'ý.' HH:mm:ss", "dd-MM-yy HH.mm.ss",
        "dd-MM-yy HH:mm:ss",     "dd-MM-yyyy tt h:mm:ss",  "yyyy/M/d HH:mm:ss",
        "dd/MM/yy HH:mm:ss",     "yyyy-MM-dd tt h.mm.ss",  "d/M/yyyy HH:mm:ss",
        "yyyy/M/d tt h:mm:ss",   "yyyy-M-d H:mm:ss",       "yyyy/M/d H:mm:ss",
        "d/MM/yyyy H:mm:ss",     "d/M/yy h:mm:ss tt",      "d. M. yyyy HH:mm:ss",
        "dd-MM-yy h.mm.ss tt",   "d-M-yyyy h:mm:ss tt",    "dd/MM/yyyy H:mm:ss",
        "d/M/yyyy tt h:mm:ss",   "dd.MM.yyyy. HH:mm:ss",   "dd-MM-yyyy H:mm:ss",
        "MM/dd/yyyy h:mm:ss tt", "d.M.yyyy. HH:mm:ss",     "yyyy/MM/dd h:mm:ss tt",
        "d.M.yyyy. HH.mm.ss",    "dd.MM.yyyy. H:mm:ss",    "MM/dd/yyyy HH:mm:ss",
    };
    return patterns;
}

namespace {

// Reads `min` to `max` decimal digits at `pos`, as many as there are.
bool ReadNumber(std::string_view s, std::size_t& pos, int min, int max, int& out) {
    // On failure pos has still moved past the digits read, so the caller has to give up the
    // pattern rather than try again from there.
    int n = 0;
    out = 0;
    while (n < max && pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    return n >= min;
}

bool ReadWordIgnoringCase(std::string_view s, std::size_t& pos, std::string_view word) {
    if (s.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(s[pos + i])) !=
            std::toupper(static_cast<unsigned char>(word[i]))) {
            return false;
        }
    }
    // Moved only on a full match, so the next month name or "PM" can be tried at the same place.
    pos += word.size();
    return true;
}

constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// The pattern is walked in runs of one character, and each run consumes its part of the text.
// result is written only at the end, so a failed pattern leaves it alone.
bool TimeHelper::ReadWithPattern(std::string_view s, std::string_view pattern, DateTime& result) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool twelveHour = false, pm = false;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            std::size_t end = pattern.find('\'', i + 1);
            if (end == std::string_view::npos) return false;
            std::string_view literal = pattern.substr(i + 1, end - i - 1);
            if (s.substr(pos, literal.size()) != literal) return false;
            pos += literal.size();
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int one = run == 1 ? 1 : 2;  // "d" reads one or two digits, "dd" exactly two
        bool ok = true;
        switch (c) {
            case 'd': ok = run <= 2 && ReadNumber(s, pos, one, 2, day); break;
            case 'M':
                if (run <= 2) {
                    ok = ReadNumber(s, pos, one, 2, month);
                } else if (run == 3) {
                    ok = false;
                    for (int m = 0; m < 12 && !ok; ++m) {
                        if (ReadWordIgnoringCase(s, pos, kMonths[m])) {
                            month = m + 1;
                            ok = true;
                        }
                    }
                } else {
                    ok = false;
                }
                break;
            case 'y':
                if (run == 4) {
                    ok = ReadNumber(s, pos, 4, 4, year);
                } else if (run == 2) {
                    ok = ReadNumber(s, pos, 2, 2, year);
                    // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
                    year += year < 30 ? 2000 : 1900;
                } else {
                    ok = false;
                }
                break;
            case 'H': ok = run <= 2 && ReadNumber(s, pos, one, 2, hour) && hour <= 23; break;
            // 0 is taken as well as 1-12: the event records write midnight as "00 AM".
            case 'h':
                ok = run <= 2 && ReadNumber(s, pos, one, 2, hour) && hour <= 12;
                twelveHour = true;
                break;
            case 'm': ok = run <= 2 && ReadNumber(s, pos, one, 2, minute) && minute <= 59; break;
            case 's': ok = run <= 2 && ReadNumber(s, pos, one, 2, second) && second <= 59; break;
            case 't':
                if (run != 2) return false;
                if (ReadWordIgnoringCase(s, pos, "AM")) {
                    pm = false;
                } else if (ReadWordIgnoringCase(s, pos, "PM")) {
                    pm = true;
                } else {
                    ok = false;
                }
                break;
            default:
                for (std::size_t k = 0; k < run && ok; ++k) ok = pos < s.size() && s[pos++] == c;
                break;
        }
        if (!ok) return false;
        i += run;
    }
    // Leftover text refuses the pattern: "d/M/yyyy H:mm:ss" on "1/2/2024 5:00:00 PM" stops before
    // " PM", and accepting it would turn 17:00 into 5:00. The date is checked as a whole here,
    // because the valid days depend on the month and year.
    if (pos != s.size() || !engine::IsValidDate(year, month, day)) return false;
    // Done after the loop because "tt" may come before the hour. 12 AM gives 0, 12 PM gives 12 and
    // 5 PM gives 17.
    if (twelveHour) hour = hour % 12 + (pm ? 12 : 0);  // no "tt": read as AM
    result = DateTime::FromCivil(year, month, day, hour, minute, second);
    return true;
}

bool TimeHelper::ReadWithPatterns(std::string_view s, DateTime& result, int& patternIndex) {
    const auto& patterns = datetimePatterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (ReadWithPattern(s, patterns[i], result)) {
            patternIndex = int(i);
            return true;
        }
    }
    return false;
}

DateTime TimeHelper::ParseToDateTime(std::string_view s) {
    ParseStep step;
    return ParseToDateTime(s, engine::Platform::Get().deviceCulture(), step);
}

DateTime TimeHelper::ParseToDateTime(std::string_view s, const std::string& culture, ParseStep& step) {
    const DateTime earliest = DateTime::MinValue();
    if (s.empty()) {
        step = ParseStep::Empty;
        return earliest;
    }
    std::string text(s);
    if (text.find('|') != std::string::npos) {
        // The dots are changed in text itself, so when the culture cannot read the bar form the
        // later readings get the colons too.
        for (char& c : text) {
            if (c == '.') c = ':';
        }
        DateTime bar;
        if (CultureDateReader::Read(text, culture, bar)) {
            step = ParseStep::BarReading;
            return bar;
        }
    }

    DateTime a = earliest, b = earliest;
    if (!CultureDateReader::Read(text, culture, a)) a = earliest;
    int pattern = -1;
    if (!ReadWithPatterns(text, b, pattern)) b = earliest;
    if (a != earliest || b != earliest) {
        if (b == earliest) {
            step = ParseStep::ReadingA;
            return a;
        }
        if (a == earliest) {
            step = ParseStep::ReadingB;
            return b;
        }
        step = ParseStep::ReadingAOrB;
        // The readings can disagree on day and month: for "3/4/2024 10:00:00" the list gives 3
        // April, and a month-first culture gives 4 March, which wins as the earlier.
        return b < a ? b : a;
    }

    DateTime other;
    // Last resorts, since they bring their own calendars: a text that the device culture or the
    // list can read does not get here, and its year stays as those readings saw it.
    if (CultureDateReader::Read(text, "ar-SA", other)) {
        step = ParseStep::ReadingC;
        return other;
    }
    if (CultureDateReader::Read(text, "th-TH", other)) {
        step = ParseStep::ReadingD;
        return other;
    }
    step = ParseStep::Unreadable;
    return earliest;
}

DateTime TimeHelper::GetNow() {
    if (engine::Scene* scene = engine::Scene::Current()) return scene->clock().Now();
    // Only code running without a scene lands here (tools, stray tests).
    static engine::Clock fallback;
    static bool warned = false;
    if (!warned) {
        engine::Log::Warning("TimeHelper: no scene clock; now is " + fallback.Now().ToGameString());
        warned = true;
    }
    return fallback.Now();
}

// The day number changes at local midnight: local 1970-01-02 02:00 gives 26 hours, so GetTime_Day
// is 1 and GetTime_Hour is 26.
TimeSpan TimeHelper::timeDistance() { return TimeSpan::Between(DateTime::FromCivil(1970, 1, 1), GetNow()); }

namespace {

// The system zone is read on first use and then kept; a later change of it is picked up only
// through SetDeviceTimeZone with an empty id. Returning a reference lets that function swap the
// zone.
std::unique_ptr<icu::TimeZone>& DeviceZone() {
    static std::unique_ptr<icu::TimeZone> zone;
    if (!zone) zone.reset(icu::TimeZone::createDefault());
    return zone;
}

}  // namespace

void TimeHelper::SetDeviceTimeZone(std::string zoneId) {
    if (zoneId.empty()) {
        DeviceZone().reset(icu::TimeZone::createDefault());
        return;
    }
    // For an id it does not know, ICU hands back its unknown zone rather than null, so the result
    // can be compared directly. That zone has offset zero, hence the UTC in the log line.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
    if (*zone == icu::TimeZone::getUnknown()) {
        engine::Log::Warning("TimeHelper: unknown time zone " + zoneId + "; using UTC");
    }
    DeviceZone() = std::move(zone);
}

int32_t TimeHelper::UtcOffsetSeconds(DateTime local) {
    const icu::TimeZone& zone = *DeviceZone();
    const UDate wall = double(local.Micros() / 1000);
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The choice for repeated hours is offered by BasicTimeZone, so other zones take the plain
    // local lookup. In Berlin, 02:30 on the night clocks go back counts as summer time, giving
    // 7200.
    if (auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone)) {
        // A wall time that occurs twice (the hour after clocks go back) takes the first.
        basic->getOffsetFromLocal(wall, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst, status);
    } else {
        zone.getOffset(wall, true, raw, dst, status);
    }
    // ICU gives both parts in milliseconds: 3600000 + 3600000 is 7200 seconds. A failed lookup
    // counts as UTC.
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

// now is read once, so the offset belongs to the same moment as the time it corrects: 12:00 local
// at an offset of 7200 is 10:00 UTC.
int64_t TimeHelper::Get1970ToNowSeconds() {
    const DateTime now = GetNow();
    return (now.Micros() - int64_t(UtcOffsetSeconds(now)) * TimeSpan::kMicrosPerSecond) /
           TimeSpan::kMicrosPerSecond;
}

int64_t TimeHelper::Get1970ToNowMilliseconds() {
    const DateTime now = GetNow();
    return (now.Micros() - int64_t(UtcOffsetSeconds(now)) * TimeSpan::kMicrosPerSecond) / 1000;
}

std::string TimeHelper::AddZero(int64_t a) {
    return std::string(a >= 0 && a <= 9 ? "0" : "").append(std::to_string(a));
}

// 3725 gives 1 hour, 62 - 60 = 2 minutes and 5 seconds, "01 : 02 : 05"; 90000 gives "25 : 00 :
// 00".
std::string TimeHelper::FormatTime(int64_t sec) {
    const int64_t hours = sec / 3600;
    return AddZero(hours) + " : " + AddZero(sec / 60 - hours * 60) + " : " + AddZero(sec % 60);
}

// At most two units are shown and the rest is cut, not rounded: 86399 seconds gives "23h 59m". The
// tests assume a span of zero or more.
std::string TimeHelper::GetTimeSpanAsString(TimeSpan span) {
    if (span.Days() >= 1) return std::to_string(span.Days()) + "d " + std::to_string(span.Hours()) + "h";
    if (span.Hours() >= 1) return std::to_string(span.Hours()) + "h " + std::to_string(span.Minutes()) + "m";
    std::string text = span.Minutes() >= 1 ? std::to_string(span.Minutes()) + "m " : "";
    return text + std::to_string(span.Seconds()) + "s";
}

}  // namespace Qorbin
