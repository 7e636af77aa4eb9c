#include "events/culture_date_reader.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace Qorbin {

namespace {

using Formats = std::vector<std::unique_ptr<icu::SimpleDateFormat>>;

// ICU writes some blanks as no-break spaces (en-US "10:00\u202FAM"); people
// type plain ones, so both the patterns and the texts use plain blanks.
void PlainBlanks(icu::UnicodeString& text) {
    text.findAndReplace(icu::UnicodeString(UChar(0x202F)), icu::UnicodeString(" "));
    text.findAndReplace(icu::UnicodeString(UChar(0x00A0)), icu::UnicodeString(" "));
}

// "dd" -> "d", "MM" -> "M", "HH" -> "H", "hh" -> "h" outside quotes: ICU refuses
// "1.3.2023" for "dd.MM.y" even when lenient, while "d" still reads "01".
void LooseDigits(icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        UChar c = pattern.charAt(i);
        if (c == u'\'') quoted = !quoted;
        int32_t run = 1;
        while (!quoted && i + run < pattern.length() && pattern.charAt(i + run) == c) ++run;
        bool numeric = !quoted && run == 2 && (c == u'd' || c == u'M' || c == u'H' || c == u'h');
        out.append(pattern, i, numeric ? 1 : run);
        i += run;
    }
    pattern = out;
}

std::string PatternOf(icu::DateFormat* format) {
    std::string out;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) {
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        PlainBlanks(pattern);
        LooseDigits(pattern);
        pattern.toUTF8String(out);
    }
    delete format;
    return out;
}

// The patterns the culture reads, most specific first: its own date-and-time
// forms, then each date form with a time of its own or a plain clock, then the
// date forms alone (midnight).
std::vector<std::string> CulturePatterns(const icu::Locale& locale) {
    using S = icu::DateFormat::EStyle;
    const S dateStyles[] = {S::kShort, S::kMedium, S::kLong, S::kFull};
    const S timeStyles[] = {S::kMedium, S::kShort};
    std::vector<std::string> dates, times;
    for (S d : dateStyles) dates.push_back(PatternOf(icu::DateFormat::createDateInstance(d, locale)));
    for (S t : timeStyles) times.push_back(PatternOf(icu::DateFormat::createTimeInstance(t, locale)));
    for (const char* clock : {"H:mm:ss", "H:mm", "h:mm:ss a", "h:mm a"}) times.emplace_back(clock);

    std::vector<std::string> out;
    auto add = [&](std::string p) {
        if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(std::move(p));
    };
    for (S d : dateStyles) {
        for (S t : timeStyles) add(PatternOf(icu::DateFormat::createDateTimeInstance(d, t, locale)));
    }
    for (const std::string& d : dates) {
        if (d.empty()) continue;
        for (const std::string& t : times) {
            if (!t.empty()) add(d + " " + t);
        }
    }
    for (const std::string& d : dates) add(d);
    return out;
}

const Formats& FormatsFor(const std::string& culture) {
    static std::map<std::string, Formats> cache;
    auto it = cache.find(culture);
    if (it != cache.end()) return it->second;

    Formats formats;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
    if (U_FAILURE(status) || locale.isBogus()) {
        engine::Log::Warning("CultureDateReader: unknown culture " + culture);
    } else {
        for (const std::string& pattern : CulturePatterns(locale)) {
            status = U_ZERO_ERROR;
            auto format = std::make_unique<icu::SimpleDateFormat>(
                icu::UnicodeString::fromUTF8(pattern), locale, status);
            if (U_FAILURE(status)) continue;
            // Lenient text, strict calendar: "31/02" is no date, not 3 March.
            format->setLenient(true);
            format->setCalendarLenient(false);
            // Read the fields as written: the texts are wall-clock times without a zone.
            format->setTimeZone(*icu::TimeZone::getGMT());
            std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
            if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
                gregorian->setGregorianChange(-1e300, status);  // proleptic, like engine::DateTime
                format->adoptCalendar(calendar.release());
            }
            formats.push_back(std::move(format));
        }
    }
    return cache.emplace(culture, std::move(formats)).first->second;
}

}  // namespace

bool CultureDateReader::Read(std::string_view text, const std::string& culture, engine::DateTime& result) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    PlainBlanks(u);
    u.trim();
    if (u.isEmpty()) return false;
    for (const auto& format : FormatsFor(culture)) {
        std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
        calendar->clear();
        icu::ParsePosition pos(0);
        format->parse(u, *calendar, pos);
        if (pos.getErrorIndex() >= 0 || pos.getIndex() != u.length()) continue;
        UErrorCode status = U_ZERO_ERROR;
        UDate millis = calendar->getTime(status);
        // Years 1-9999 lie well inside 4e14 ms of 1970; a year of 2001038 would overflow the microseconds.
        if (U_FAILURE(status) || !(std::fabs(millis) <= 4e14)) continue;
        engine::DateTime date = engine::DateTime::FromMicros(int64_t(millis) * 1000);
        int year = date.ToCivil().year;
        if (year < 1 || year > 9999) continue;
        result = date;
        return true;
    }
    return false;
}

}  // namespace Qorbin
