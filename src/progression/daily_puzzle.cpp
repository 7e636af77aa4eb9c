/*
 * Keeps the solved dates and the best streak in memory, starts the day's level and settles a
 * finished one. Readers go through Load, which reads and tidies the data file once; after that the
 * sorted list in data_ answers them. Solve records the date, queues the coins, writes the files
 * and raises onSolved, in that order. ShowSolved, called after it, opens the daily screen, which
 * takes pendingPayout_.
 */
#include "progression/daily_puzzle.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "events/time_helper.h"
#include "profile/constants.h"
#include "profile/player_data.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {

// Reads a file of the daily puzzle into `out`: false when there is none; one that
// cannot be read is logged and kept aside, so the next write starts it afresh.
template <class T>
bool ReadFile(const char* suffix, T& out) {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = Constants::InStorage(suffix);
    if (!storage.Exists(path)) return false;
    std::optional<std::string> text = storage.ReadAllText(path);
    const char* name = suffix + 1;
    if (text && engine::FromJson(*text, out, name)) return true;
    engine::Log::Error(std::string(name) + " could not be read; keeping it aside and starting fresh");
    storage.KeepAside(path);
    // A failed parse may have filled some fields already; the caller gets defaults instead of half
    // a record.
    out = T{};
    return false;
}

// The longest run of consecutive days among `days` (sorted, distinct).
int LongestRun(const std::vector<int64_t>& days) {
    // Days 5, 6, 7, 10, 11 give runs of 1, 2, 3, 1, 2 and so 3; an empty list gives 0. A repeated
    // day would cut a run short, hence the distinct input.
    int best = 0, run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        run = (i > 0 && days[i] == days[i - 1] + 1) ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

}  // namespace

DailyPuzzle* DailyPuzzle::instance() { return Util::FindInstance(inst_, "DailyPuzzle"); }

void DailyPuzzle::Awake() { inst_ = this; }

void DailyPuzzle::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

DailyDate DailyPuzzle::Today() const { return DailyDate::Of(TimeHelper::GetNow()); }

void DailyPuzzle::Load() {
    if (loaded_) return;
    // Set before the read, so a missing or broken file is tried once and not again on each frame's
    // IsSolved.
    loaded_ = true;
    data_ = {};
    if (!ReadFile(kDataPath, data_)) return;
    // Only real dates count, each once and in order: a hand-edited file must not
    // make a streak of nonsense.
    std::set<int64_t> days;
    for (const std::string& key : data_.solvedDates) {
        if (std::optional<DailyDate> d = DailyDate::FromKey(key)) {
            days.insert(d->Days());
        } else {
            engine::Log::Warning("DailyPuzzle.json: solved date \"" + key + "\" ignored (not a yyyy-MM-dd date)");
        }
    }
    data_.solvedDates.clear();
    // The set has sorted the days and dropped repeats, which IsSolved's binary search and Solve's
    // insertion rely on.
    for (int64_t d : days) data_.solvedDates.push_back(DailyDate::FromDays(d).Key());
    data_.bestStreak = std::max(0, data_.bestStreak);
}

const DailyPuzzleData& DailyPuzzle::Data() {
    Load();
    return data_;
}

bool DailyPuzzle::IsSolved(const std::string& dateKey) {
    Load();
    // Keys of one format sort as their dates do.
    return std::binary_search(data_.solvedDates.begin(), data_.solvedDates.end(), dateKey);
}

int DailyPuzzle::StreakOn(DailyDate today) {
    Load();
    // An open today does not break the streak: with the 10th and 11th solved and today the 12th,
    // counting starts at the 11th and gives 2. If the 11th is open as well, the result is 0.
    DailyDate day = IsSolved(today.Key()) ? today : today.Plus(-1);
    int streak = 0;
    while (streak < int(data_.solvedDates.size()) && IsSolved(day.Key())) {
        ++streak;
        day = day.Plus(-1);
    }
    return streak;
}

bool DailyPuzzle::WriteData() {
    return engine::Storage::Current().WriteAllText(Constants::InStorage(kDataPath), engine::ToJson(data_));
}

void DailyPuzzle::OpenScreen() {
    UILoader* loader = UILoader::Instance();
    if (!loader || !loader->PushDialog(kDialog)) engine::Log::Error("DailyPuzzle: the daily screen could not open");
}

bool DailyPuzzle::PlayToday() {
    GameManager* game = GameManager::instance();
    if (!game || game->isInGame) {
        engine::Log::Warning("DailyPuzzle: a level is in play; today's puzzle waits");
        return false;
    }
    // One reading of the date serves the check, the level and the key, so midnight passing in
    // between cannot mix two days.
    const DailyDate today = Today();
    if (IsSolved(today.Key())) {
        engine::Log::Info("DailyPuzzle: " + today.Key() + " is solved already");
        return false;
    }
    std::optional<Level> level = DailyPuzzleLevels::LevelFor(today);
    if (!level) return false;
    game->StartDaily(*level, today.Key());
    return true;
}

bool DailyPuzzle::Solve(const std::string& dateKey) {
    Load();
    std::optional<DailyDate> date = DailyDate::FromKey(dateKey);
    if (!date) {
        engine::Log::Error("DailyPuzzle: solved a puzzle of no date \"" + dateKey + "\"");
        return false;
    }
    // Asked before the insertion below, which would make the date look solved already.
    const bool first = !IsSolved(dateKey);
    // A puzzle of a later date than the clock's (moved back while it was open) is
    // recorded, not paid: no payout runs ahead of today.
    const bool pay = first && *date <= Today();
    if (first) {
        data_.solvedDates.insert(std::upper_bound(data_.solvedDates.begin(), data_.solvedDates.end(), dateKey),
                                 dateKey);
    }
    std::vector<int64_t> days;
    // The dereference needs valid keys: Load kept only real dates, and dateKey was checked above.
    for (const std::string& key : data_.solvedDates) days.push_back(DailyDate::FromKey(key)->Days());
    // The whole list is measured, not just the run that ends at dateKey, so a date that closes a
    // gap counts in full: the 3rd and 5th plus the 4th give 3. An older, longer best stays.
    data_.bestStreak = std::max(data_.bestStreak, LongestRun(days));
    if (pay) {
        RewardManager::Reward reward;
        reward.coinAmount = kCoins;
        reward.counterSpawnedCoin = false;
        reward.randomPositions = true;
        if (RewardManager* rewards = RewardManager::instance()) {
            rewards->AddReward(reward);
            // Set only when the reward was queued; without a reward manager the coins go straight
            // to the profile and the screen has nothing to fly.
            pendingPayout_ = true;
        } else if (PlayerData* profile = PlayerData::instance()) {
            profile->AddCoins(kCoins);
        }
    }
    engine::Storage& storage = engine::Storage::Current();
    {
        // The date, its coins and the finished save land together: a kill can neither
        // pay twice nor lose the payout.
        engine::Storage::Group group(storage);
        WriteData();
        if (PlayerData* profile = PlayerData::instance()) profile->SavePlayerData();
        DeleteSave();
    }
    engine::Log::Info("DailyPuzzle: " + dateKey + " solved" + (pay ? ", " + std::to_string(kCoins) + " coins" : ""));
    // Raised after the data is updated and written, so listeners that redraw see the date as
    // solved.
    onSolved.Invoke();
    return pay;
}

void DailyPuzzle::ShowSolved() {
    if (UIManager* ui = UIManager::instance()) ui->GameToMenu();
    OpenScreen();
}

bool DailyPuzzle::WriteSave(const SavedDaily& save) {
    return engine::Storage::Current().WriteAllText(Constants::InStorage(kSavePath), engine::ToJson(save));
}

std::optional<SavedDaily> DailyPuzzle::ReadSave() {
    SavedDaily save;
    // A missing save and an unreadable one look the same to the caller. The save's date is not
    // compared with today here, so the caller has to look at it.
    if (!ReadFile(kSavePath, save)) return std::nullopt;
    return save;
}

void DailyPuzzle::DeleteSave() {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = Constants::InStorage(kSavePath);
    if (storage.Exists(path)) storage.Delete(path);
}

void DailyPuzzle::Update() {
    engine::GameObject* mark = solvedMark.Get();
    if (!mark) return;
    const bool solved = IsSolved(Today().Key());
    if (mark->activeSelf() != solved) mark->SetActive(solved);
}

}  // namespace Qorbin
