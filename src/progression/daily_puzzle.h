#pragma once
// The daily puzzle: today's level (DailyPuzzleLevels), played on the level
// controller like any level, with its own files beside the profile's:
//   "/DailyPuzzle.json"  the dates solved and the best streak (DailyPuzzleData)
//   "/SavedDaily.json"   the daily level in progress (SavedDaily)
// Neither touches "/PlayerData.json" or "/SavedGame.json": the normal level in
// progress waits as it was. A file that cannot be read is kept aside and the
// game starts that file afresh.
//
// Today is the device clock's local date, read anew at every use: midnight starts
// a new puzzle, while one opened before it is finished for its own date. Solving a
// date the first time pays kCoins through the reward queue (the coin counter shows
// them); a date already solved, or one later than today (the clock moved back while
// it was open), pays nothing.
//
// The streak is the run of solved days that ends today, or yesterday while today's
// is still open.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/storage/json_record.h"
#include "progression/daily_puzzle_levels.h"
#include "puzzle/level.h"
#include "services/event.h"

namespace Qorbin {

struct DailyPuzzleData {
    std::vector<std::string> solvedDates;  // "yyyy-MM-dd", oldest first, each once
    int bestStreak = 0;
};
CRUMBELLE_RECORD(DailyPuzzleData, solvedDates, bestStreak)

// The daily level in progress: the level save's fields and the date it belongs to.
struct SavedDaily {
    std::string date;  // "yyyy-MM-dd"
    std::vector<Word> wordList;
    std::vector<std::string> alreadyFound;
    std::vector<std::string> foundBonusWords;
    int totalSecondsSpent = 0;
    int totalBoosterUsage = 0;
};
CRUMBELLE_RECORD(SavedDaily, date, wordList, alreadyFound, foundBonusWords, totalSecondsSpent, totalBoosterUsage)

class DailyPuzzle : public engine::Behaviour {
public:
    static constexpr const char* kDataPath = "/DailyPuzzle.json";
    static constexpr const char* kSavePath = "/SavedDaily.json";
    static constexpr int kCoins = 50;
    // The daily screen's resource.
    static constexpr const char* kDialog = "UIPrefabs/DailyPuzzle";

    // The registered manager, else the scene's; null (logged) when there is none.
    static DailyPuzzle* instance();
    static DailyPuzzle* TryInstance() { return inst_.Get(); }

    // Raised when a date is solved (the home button and the open screen redraw).
    Util::Event onSolved;
    // The home button's mark: shown while today's puzzle is solved (kept in step every frame).
    engine::Handle<engine::GameObject> solvedMark;

    // ---- dates and state ----
    DailyDate Today() const;
    const DailyPuzzleData& Data();
    bool IsSolved(const std::string& dateKey);
    // The streak as of `today` (see the top).
    int StreakOn(DailyDate today);
    int Streak() { return StreakOn(Today()); }
    int BestStreak() { return Data().bestStreak; }

    // ---- play ----
    // The daily screen (the home button's press).
    void OpenScreen();
    // Starts today's level on the level controller (its save taken over when it is
    // today's); false, with a log line, when there is no level or a level is in play.
    bool PlayToday();
    // The level controller's end of a daily level of `dateKey`: the date recorded, the
    // coins paid when due, this file, the profile and the save's removal written as one.
    // True when coins were paid.
    bool Solve(const std::string& dateKey);
    // The coins of the last solve are queued and not shown yet; the daily screen
    // takes them (once) to fly them to the coin counter.
    bool TakePendingPayout() { return std::exchange(pendingPayout_, false); }
    // The level controller's end of a daily level: home, then the daily screen.
    void ShowSolved();

    // ---- the daily level save (the level controller's save points) ----
    bool WriteSave(const SavedDaily& save);
    std::optional<SavedDaily> ReadSave();
    void DeleteSave();

    // Forgets the file read (tests: a fresh storage).
    void Reload() { loaded_ = false; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // The home button's mark follows today's state (midnight, a solve, a clock moved).
    void Update() override;

private:
    void Load();
    bool WriteData();

    inline static engine::Handle<DailyPuzzle> inst_;
    DailyPuzzleData data_;
    bool loaded_ = false;
    bool pendingPayout_ = false;
};

}  // namespace Qorbin
