/*
 * Turns a calendar date into the level to play on it. The date is mapped into the shipped range,
 * its month's resource is loaded, and the day picks one level, which must pass the checks before
 * it is handed out. The last month loaded stays cached, so further dates of that month need no
 * reading. DailyDate moves between civil fields, a day count for arithmetic and a text key that
 * sorts by date.
 */
#include "progression/daily_puzzle_levels.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace Qorbin {

DailyDate DailyDate::Of(engine::DateTime time) {
    const engine::CivilTime c = time.ToCivil();
    return {c.year, c.month, c.day};
}

DailyDate DailyDate::FromDays(int64_t daysSince1970) {
    DailyDate d;
    engine::CivilFromDays(daysSince1970, d.year, d.month, d.day);
    return d;
}

std::string DailyDate::Key() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<DailyDate> DailyDate::FromKey(const std::string& key) {
    if (key.size() != 10 || key[4] != '-' || key[7] != '-') return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Only digits may reach std::stoi, which throws on letters and would accept a sign or a
        // leading space.
        if (i != 4 && i != 7 && (key[i] < '0' || key[i] > '9')) return std::nullopt;
    }
    DailyDate d{std::stoi(key.substr(0, 4)), std::stoi(key.substr(5, 2)), std::stoi(key.substr(8, 2))};
    if (d.year < 1 || !engine::IsValidDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

DailyDate DailyPuzzleLevels::ShippedDateFor(DailyDate date) {
    if (kFirst <= date && date <= kLast) return date;
    // Both ends count, hence the + 1. The day after kLast gives span % span = 0 and so kFirst; the
    // day before kFirst gives -1, lifted to span - 1, and so kLast.
    const int64_t span = kLast.Days() - kFirst.Days() + 1;
    int64_t into = (date.Days() - kFirst.Days()) % span;
    if (into < 0) into += span;
    return kFirst.Plus(into);
}

std::string DailyPuzzleLevels::MonthResource(int year, int month) {
    char text[32];
    std::snprintf(text, sizeof text, "Daily/daily%04d-%02d", year, month);
    return text;
}

std::optional<Level> DailyPuzzleLevels::LevelFor(DailyDate date) {
    const DailyDate shipped = ShippedDateFor(date);
    const std::string resource = MonthResource(shipped.year, shipped.month);
    if (resource != cachedResource_) {
        // Emptied before the load, so a month that failed is not taken for the cached one and is
        // tried again at the next call.
        cachedResource_.clear();
        cachedMonth_ = {};
        std::optional<std::string> text = engine::Resources::Current().TryLoadText(resource);
        if (!text) {
            engine::Log::Error("Daily puzzle: no month " + resource + " for " + date.Key());
            return std::nullopt;
        }
        DailyMonth month;
        if (!engine::FromJson(*text, month, resource)) {
            engine::Log::Error("Daily puzzle: " + resource + " is not a month of levels");
            return std::nullopt;
        }
        cachedMonth_ = std::move(month);
        cachedResource_ = resource;
    }
    // Day 1 sits at index 0; a month with too few levels stops here instead of being read past its
    // end.
    if (shipped.day < 1 || shipped.day > int(cachedMonth_.levels.size())) {
        engine::Log::Error("Daily puzzle: " + resource + " has no day " + std::to_string(shipped.day));
        return std::nullopt;
    }
    Level level = cachedMonth_.levels[std::size_t(shipped.day - 1)];
    std::string problem = LevelFileProblem(level);
    if (problem.empty()) problem = WheelProblem(level);
    if (problem.empty() && level.levelType != LevelType::Normal) problem = "not a normal level";
    if (!problem.empty()) {
        engine::Log::Error("Daily puzzle: " + resource + " day " + std::to_string(shipped.day) +
                           " is not a playable level: " + problem);
        return std::nullopt;
    }
    return level;
}

}  // namespace Qorbin
