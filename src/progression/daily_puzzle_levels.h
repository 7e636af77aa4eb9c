#pragma once
// The daily puzzles: one level for each calendar date, read from the shipped
// months "Daily/dailyYYYY-MM" (each a record whose `levels` hold the month's days in
// order, made and checked by scripts/make-daily). A date outside the shipped span
// plays a shipped day, picked by the date alone, so every player on that date gets
// the same level and no date (year 1, year 9999) is without one.
//
//   std::optional<Level> level = DailyPuzzleLevels::LevelFor(DailyDate{2027, 3, 14});

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/storage/json_record.h"
#include "puzzle/level.h"

namespace Qorbin {

// One calendar date, proleptic Gregorian, years 1 to 9999.
struct DailyDate {
    int year = 1970, month = 1, day = 1;

    // The date of a wall-clock time (its local calendar day).
    static DailyDate Of(engine::DateTime time);
    static DailyDate FromDays(int64_t daysSince1970);
    // "yyyy-MM-dd"; the key of the date in the daily file and in analytics.
    std::string Key() const;
    // Reads "yyyy-MM-dd" strictly (a real date, years 1 to 9999); nullopt otherwise.
    static std::optional<DailyDate> FromKey(const std::string& key);
    int64_t Days() const { return engine::DaysFromCivil(year, month, day); }
    DailyDate Plus(int64_t days) const { return FromDays(Days() + days); }
    auto operator<=>(const DailyDate&) const = default;
};

// The image of one shipped month.
struct DailyMonth {
    std::vector<Level> levels;  // day 1 first
};
CRUMBELLE_RECORD(DailyMonth, levels)

class DailyPuzzleLevels {
public:
    // The shipped span, as scripts/make-daily writes it.
    static constexpr DailyDate kFirst{2027, 1, 1};
    static constexpr DailyDate kLast{2032, 12, 31};

    // The shipped date whose level `date` plays: itself inside the span, else the day
    // as many days into the span as `date` lies from its start, modulo its length.
    static DailyDate ShippedDateFor(DailyDate date);
    // The resource of a shipped month: "Daily/daily2027-03".
    static std::string MonthResource(int year, int month);
    // The level of `date`; nullopt (logged) when its month is missing, unreadable or
    // its day is no playable level.
    static std::optional<Level> LevelFor(DailyDate date);

private:
    // The last month read, kept: the daily screen and the level ask for the same one.
    inline static std::string cachedResource_;
    inline static DailyMonth cachedMonth_;
};

}  // namespace Qorbin
