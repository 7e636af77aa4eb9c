/*
 * Keeps the player's profile in memory and moves it to and from storage. The profile is read once,
 * on first use, with out-of-range or unreadable values put right; after that the getters and
 * setters work on the record in memory and a change lasts only once a save method runs. Full saves
 * happen on pause, on quit and when a level completes, each as one storage group with the events
 * and the prefs. Event item counters live in the prefs instead of the profile, which is why these
 * saves include both. Every such save ends in EndSave, which turns storage failures into a single
 * notice.
 */
#include "profile/player_data.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "events/event_manager.h"
#include "profile/constants.h"
#include "progression/area_manager.h"
#include "progression/level_rewards.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "services/game_log.h"
#include "services/singleton.h"

namespace Qorbin {

namespace {

// For log lines and parse messages; the path itself comes from Constants::PlayerDataPath, so the
// two names have to agree.
constexpr const char* kProfileFile = "PlayerData.json";

// Reads a save file into `out`. A file that exists but cannot be read or parsed is
// logged and kept aside (never overwritten); the caller then starts fresh.
// Returns false when there is no usable file.
template <class T>
bool ReadSaveFile(const char* suffix, T& out) {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = Constants::InStorage(suffix);
    std::optional<std::string> text = storage.ReadAllText(path);
    const char* name = suffix + 1;  // without the leading '/'
    if (text && engine::FromJson(*text, out, name)) return true;
    engine::Log::Error(std::string(name) + " could not be read; keeping it aside and starting fresh");
    storage.KeepAside(path);
    return false;
}

// a + b, held at the int limits instead of wrapping.
int Saturated(long long sum) {
    // The sum arrives as long long, so it cannot overflow before it is clamped: 2147483647 + 1
    // comes in as 2147483648 and leaves as 2147483647.
    return int(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
void AddTo(int& count, int amount) { count = Saturated(static_cast<long long>(count) + amount); }

// Brings a value read from the file into its range, with a log line; true when it changed.
template <class V>
bool Clamp(V& value, V lo, V hi, const char* key) {
    const V was = value;
    value = std::clamp(value, lo, hi);
    if (value == was) return false;
    std::ostringstream line;
    line << kProfileFile << ": " << key << " " << was << " is out of range; using " << value;
    engine::Log::Warning(line.str());
    return true;
}

// Levels and area indexes start at 1, counts at 0, and the two volumes lie between 0 and 1. A
// claim's step may go down to -1, the value GetPaidEventStep gives for an event with nothing paid.
// Each changed value gets its own log line, and the result tells ReadProfileFile that the file
// needs rewriting.
bool ClampToRange(PlayerSaveData& d) {
    constexpr int kMax = std::numeric_limits<int>::max();
    bool changed = false;
    auto fromOne = [&](int& v, const char* key) { changed |= Clamp(v, 1, kMax, key); };
    auto count = [&](int& v, const char* key) { changed |= Clamp(v, 0, kMax, key); };
    auto rate = [&](float& v, const char* key) { changed |= Clamp(v, 0.0f, 1.0f, key); };
    fromOne(d.gameLevel, "gameLevel");
    fromOne(d.currentAreaIndex, "currentAreaIndex");
    fromOne(d.latestShownAreaIndex, "latestShownAreaIndex");
    count(d.coinAmount, "coinAmount");
    count(d.hintAmount, "hintAmount");
    count(d.targettedHintAmount, "targettedHintAmount");
    count(d.spellingBeesAmount, "spellingBeesAmount");
    count(d.rocketAmount, "rocketAmount");
    count(d.currentAreaProgress, "currentAreaProgress");
    count(d.currentRewardProgress, "currentRewardProgress");
    count(d.currentRewardTier, "currentRewardTier");
    count(d.latestCompletedPictureUnlockLevel, "latestCompletedPictureUnlockLevel");
    count(d.currentTutorialStepIndex, "currentTutorialStepIndex");
    count(d.lifetimeHintUsage, "lifetimeHintUsage");
    count(d.lifetimeTargettedHintUsage, "lifetimeTargettedHintUsage");
    count(d.lifetimeRocketUsage, "lifetimeRocketUsage");
    rate(d.musicRate, "musicRate");
    rate(d.soundRate, "soundRate");
    for (PaidEventClaim& c : d.paidEventClaims) changed |= Clamp(c.step, -1, kMax, "paidEventClaims.step");
    return changed;
}

// A bonus-level mark that cannot be read (or is below 0) must not send the player back
// to a bonus level long done and cost the level save: every bonus level before the
// current level counts as done. True when it was set so.
bool MarkBonusLevelsBefore(PlayerSaveData& d, const std::vector<std::string>& badKeys) {
    constexpr const char* kKey = "latestCompletedPictureUnlockLevel";
    const bool unreadable = std::find(badKeys.begin(), badKeys.end(), kKey) != badKeys.end();
    if (!unreadable && d.latestCompletedPictureUnlockLevel >= 0) return false;
    // This runs before ClampToRange, so gameLevel may still be below 1 and is raised here first.
    // Level 12 gives a mark of 11; level -3 counts as level 1 and gives 0.
    const int before = std::max(d.gameLevel, 1) - 1;
    engine::Log::Warning(std::string(kProfileFile) + ": " + kKey + " " +
                         (unreadable ? std::string("is unreadable")
                                     : std::to_string(d.latestCompletedPictureUnlockLevel) + " is out of range") +
                         "; every bonus level before level " + std::to_string(before + 1) + " counts as done");
    d.latestCompletedPictureUnlockLevel = before;
    return true;
}

}  // namespace

// Loading waits for the first access instead of happening in Awake. The loaded_ test matters
// because GetPlayerData may have loaded the profile already, and a second load would throw away
// changes made since. Gives null when no instance is found.
PlayerData* PlayerData::instance() {
    PlayerData* p = Util::FindInstance(inst_, "PlayerData");
    if (p && !p->initialized) {
        if (!p->loaded_) p->LoadPlayerData();
        p->initialized = true;
    }
    return p;
}

void PlayerData::Awake() {
    inst_ = this;
    // The callback holds a handle, not a bare pointer, and looks the object up when the event
    // fires, so a destroyed instance is skipped.
    engine::Handle<PlayerData> self = this;
    levelCompleteListener_ = GameManager::OnLevelComplete.Add([self] {
        if (PlayerData* p = self.Get()) p->SaveCompletedLevel();
    });
}

void PlayerData::OnDestroy() {
    GameManager::OnLevelComplete.Remove(levelCompleteListener_);
    // Another instance may have taken over inst_ in its own Awake; that one must stay registered.
    if (inst_.Get() == this) inst_.Reset();
}

// A profile that was never loaded has no changes to write, so pause and quit then save nothing.
void PlayerData::OnApplicationPause(bool paused) {
    if (paused && loaded_) SaveAll();
}

void PlayerData::OnApplicationQuit() {
    if (loaded_) SaveAll();
}

// ---- files ----

void PlayerData::LoadPlayerData() {
    // Defaults go in first and ReadProfileFile replaces them only when it accepts the file, so
    // each failing path below ends with a new profile.
    data_ = PlayerSaveData{};
    const std::string path = Constants::InStorage(Constants::PlayerDataPath);
    engine::Storage& storage = engine::Storage::Current();
    if (storage.Exists(path)) {
        ReadProfileFile(path);
    } else if (storage.Present(path)) {
        // Something that is no file stands in its place (a folder, a symlink, a FIFO): it
        // is not read; play on, and the saves replace it or say they fail.
        engine::Log::Error(std::string(kProfileFile) + " is not a file; starting a new profile");
    } else {
        engine::Log::Info("Save file doesn't exist");
    }
    // Set even when nothing could be read; otherwise the next access would load again and wipe the
    // progress of the new profile.
    loaded_ = true;
    // GameLevel and PlayerLevel are copies of the record's fields. Code that changes gameLevel has
    // to refresh its copy, as AdvanceLevel does.
    GameLevel = data_.gameLevel;
    PlayerLevel = data_.playerLevel;
}

// Parses into a local record, so data_ keeps its defaults unless the file is accepted. A file that
// cannot be parsed, or holds no known key, is put aside whole. A file with some bad keys is
// accepted: the good keys are kept and the rest is mended below.
void PlayerData::ReadProfileFile(const std::string& path) {
    engine::Storage& storage = engine::Storage::Current();
    std::optional<std::string> text = storage.ReadAllText(path);
    PlayerSaveData record;
    engine::JsonLenientResult read;
    if (text) read = engine::FromJsonLenient(*text, record, kProfileFile);
    if (!text || !read) {
        engine::Log::Error(std::string(kProfileFile) + " could not be read; keeping it aside and starting fresh");
        storage.KeepAside(path);
        return;
    }
    if (read.knownKeys == 0) {
        // Someone else's file, or a profile whose every key was misspelt: nothing of it is ours to keep.
        engine::Log::Error(std::string(kProfileFile) + " holds none of the profile's keys; keeping it aside and starting fresh");
        storage.KeepAside(path);
        return;
    }
    // Must come before ClampToRange, which would raise a negative mark to 0 and so hide that it
    // was out of range.
    const bool marked = MarkBonusLevelsBefore(record, read.badKeys);
    // ClampToRange stands on the left of the || on purpose: the other way round, a true `marked`
    // would skip the clamping.
    const bool clamped = ClampToRange(record) || marked;
    data_ = std::move(record);
    // A file that needed no change is left untouched on disk.
    if (read.badKeys.empty() && !clamped) return;
    // Keep the file as it was, then put the repaired profile in its place, so a
    // kill before the next save point neither loses the good keys nor copies the file again.
    engine::Log::Warning(std::string(kProfileFile) + " was repaired; the original is kept aside");
    // The profile is overwritten only after the copy was made. If the copy fails, the original
    // file stays for now and the mended profile lives in memory until the next save.
    if (storage.KeepCopyAside(path, *text)) storage.WriteAllText(path, engine::ToJson(data_));
}

// Hands out the live record, so a caller's changes through the reference are part of the next
// save.
PlayerSaveData& PlayerData::GetPlayerData() {
    if (!loaded_) LoadPlayerData();
    return data_;
}

// Writes the profile alone and returns whether the write worked; telling the player about a
// failure is left to callers that go on to EndSave. paidSinceSave_, raised by CollectCollectible,
// starts again from 0 here.
bool PlayerData::SavePlayerData() {
    paidSinceSave_ = 0;
    return engine::Storage::Current().WriteAllText(Constants::InStorage(Constants::PlayerDataPath),
                                                   engine::ToJson(Data()));
}

void PlayerData::SaveAll() {
    engine::Storage& storage = engine::Storage::Current();
    // Read before the group opens and compared after its block has closed, so a failure that shows
    // up only as the group ends is counted too.
    const std::size_t failures = storage.WriteFailures();
    {
        // One group: the level's board, the profile, the events and the item counters
        // (prefs) agree after any crash, so nothing collected is lost or paid twice.
        engine::Storage::Group group(storage);
        GameManager* game = GameManager::instance();
        // The board is saved only while a level is being played; outside one there is no current
        // board to store.
        if (game && game->isInGame) SaveGameLevel();
        SavePlayerData();
        if (EventManager* events = EventManager::instance()) events->SaveAllActiveEvents();
        SavePrefs();
    }
    EndSave(failures);
}

// Runs from the OnLevelComplete callback added in Awake. Unlike SaveAll it writes no board: the
// level is over, so its saved board is deleted in the same group.
void PlayerData::SaveCompletedLevel() {
    if (!loaded_) return;
    engine::Storage& storage = engine::Storage::Current();
    const std::size_t failures = storage.WriteFailures();
    {
        // The level advanced with every reward it won, the events' and the tournament's
        // progress, the emptied item counter, and the finished level's save gone: one group.
        engine::Storage::Group group(storage);
        // Decided here, inside the group: the tournament writes its file as it scores.
        LevelRewards::Decide();
        // Comes after the rewards are decided, so that what the decision added to the profile is
        // in the file written here.
        SavePlayerData();
        if (EventManager* events = EventManager::instance()) events->SaveAllActiveEvents();
        SavePrefs();
        // Last: should the group fail, the old level save is still the way back into the level.
        DeleteSavedLevel();
    }
    EndSave(failures);
}

void PlayerData::SavePrefs() {
    // Without current prefs this step is skipped and the rest of the save still goes ahead.
    if (engine::PlayerPrefs::HasCurrent()) engine::PlayerPrefs::Current().Save();
}

// Compares the storage's failure count with the one taken before the save; equal counts mean that
// nothing failed. Only a change of state is reported: three failing saves in a row give one error
// and one onSaveFailed call, the next good save logs the recovery, and a later failure is reported
// again.
void PlayerData::EndSave(std::size_t failuresBefore) {
    if (engine::Storage::Current().WriteFailures() == failuresBefore) {
        if (saveFailing_) engine::Log::Info("Saving progress works again");
        saveFailing_ = false;
        return;
    }
    if (saveFailing_) return;
    // Set before the listeners are called, so a listener that saves again and fails does not set
    // off a second notice.
    saveFailing_ = true;
    engine::Log::Error("Can't save progress: the storage does not take the save files; playing on with the last saved ones");
    onSaveFailed.Invoke();
}

void PlayerData::SaveGameLevel() {
    if (GameManager* game = GameManager::instance()) game->SaveCurrentGame();
}

void PlayerData::AddToLevelBoosterUsage() {
    if (GameManager* game = GameManager::instance()) game->AddToLevelBoosterUsage();
}

bool PlayerData::SaveCurrentLevel(const SavedLevel& level) {
    // Replaced in one step: a crash leaves the old save or the new one, never none.
    return engine::Storage::Current().WriteAllText(Constants::InStorage(Constants::SavedGameDataPath), engine::ToJson(level));
}

// Gives nullopt both when there is no saved level and when it cannot be read. In the second case
// ReadSaveFile has logged the error and put the file aside.
std::optional<SavedLevel> PlayerData::LoadCurrentLevel() {
    if (!engine::Storage::Current().Exists(Constants::InStorage(Constants::SavedGameDataPath))) {
        engine::Log::Info("Save file doesnt exist");
        return std::nullopt;
    }
    SavedLevel level;
    if (!ReadSaveFile(Constants::SavedGameDataPath, level)) return std::nullopt;
    return level;
}

void PlayerData::DeleteSavedLevel() {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = Constants::InStorage(Constants::SavedGameDataPath);
    // Having no saved level is an ordinary case, so the delete is skipped instead of being tried
    // on a missing file.
    if (storage.Exists(path)) storage.Delete(path);
}

// ---- boosters and coins ----

int PlayerData::GetCoins() { return Data().coinAmount; }
void PlayerData::AddCoins(int amount) { AddTo(Data().coinAmount, amount); }
// Does not compare the amount with the balance, so the caller must check first that the coins
// suffice: 100 coins less 250 gives -150.
void PlayerData::SpendCoins(int amount) { Data().coinAmount = Saturated(static_cast<long long>(Data().coinAmount) - amount); }
int PlayerData::GetHintAmount() { return Data().hintAmount; }
void PlayerData::SetHintAmount(int amount) { Data().hintAmount = amount; }
void PlayerData::AddHint(int amount) { AddTo(Data().hintAmount, amount); }
int PlayerData::GetTargettedHintAmount() { return Data().targettedHintAmount; }
void PlayerData::AddTargettedHint(int amount) { AddTo(Data().targettedHintAmount, amount); }
int PlayerData::GetRocketAmount() { return Data().rocketAmount; }
void PlayerData::AddRockets(int amount) { AddTo(Data().rocketAmount, amount); }
int PlayerData::GetSpellingBeesAmount() { return Data().spellingBeesAmount; }
void PlayerData::AddSpellingBees(int amount) { AddTo(Data().spellingBeesAmount, amount); }
void PlayerData::SpendSpellingBees(int amount) {
    Data().spellingBeesAmount = Saturated(static_cast<long long>(Data().spellingBeesAmount) - amount);
}

// With no hint left it returns false and changes nothing, neither the log nor the usage counts.
// With 3 hints and a lifetime count of 7, the stock drops to 2, the log entry carries 7, and the
// count then becomes 8.
bool PlayerData::SpendHint() {
    if (Data().hintAmount < 1) return false;
    Data().hintAmount -= 1;
    GameLog::Instance()->LogHintUsed();  // carries the lifetime count from before this use
    AddToLevelBoosterUsage();
    AddTo(Data().lifetimeHintUsage, 1);
    return true;
}

// Unlike SpendHint it neither tests the stock nor writes a log entry, so the caller must know that
// one is left.
void PlayerData::SpendTargettedHint() {
    AddTo(Data().targettedHintAmount, -1);
    AddToLevelBoosterUsage();
    AddTo(Data().lifetimeTargettedHintUsage, 1);
}

void PlayerData::SpendRocket() {
    AddTo(Data().rocketAmount, -1);
    // Logged before the lifetime count goes up, the same order as in SpendHint.
    GameLog::Instance()->LogWhiskUsed();
    AddToLevelBoosterUsage();
    AddTo(Data().lifetimeRocketUsage, 1);
}

void PlayerData::SetHintSeen(bool seen) { Data().hintSeen = seen; }
bool PlayerData::GetHintSeen() { return Data().hintSeen; }
void PlayerData::SetTargettedHintSeen(bool seen) { Data().targettedHintSeen = seen; }
bool PlayerData::GetTargettedHintSeen() { return Data().targettedHintSeen; }
void PlayerData::SetRocketSeen(bool seen) { Data().rocketSeen = seen; }
bool PlayerData::GetRocketSeen() { return Data().rocketSeen; }
void PlayerData::SetSpellingBeesSeen(bool seen) { Data().spellingBeesSeen = seen; }
bool PlayerData::GetSpellingBeesSeen() { return Data().spellingBeesSeen; }
// SpendHint, SpendTargettedHint and SpendRocket raise the lifetime counts themselves; calling one
// of these three for the same use would count it twice.
void PlayerData::AddLifetimeHintUsage() { AddTo(Data().lifetimeHintUsage, 1); }
void PlayerData::AddLifetimeTargettedHintUsage() { AddTo(Data().lifetimeTargettedHintUsage, 1); }
void PlayerData::AddLifetimeRocketUsage() { AddTo(Data().lifetimeRocketUsage, 1); }
int PlayerData::GetLifetimeHintUsage() { return Data().lifetimeHintUsage; }
int PlayerData::GetLifetimeTargettedHintUsage() { return Data().lifetimeTargettedHintUsage; }
int PlayerData::GetLifetimeRocketUsage() { return Data().lifetimeRocketUsage; }

// A coin goes straight into the profile, while a chef's cup item goes into the prefs counter of
// the running event. Other types change nothing here. paidSinceSave_ rises only for items that
// were really counted.
void PlayerData::CollectCollectible(CollectibleType collectibleType, bool /*updateCounter*/) {
    if (collectibleType == CollectibleType::Coin) {
        AddCoins(1);
        ++paidSinceSave_;
    }
    if (collectibleType != CollectibleType::ChefsCup) return;
    // Counted when its tile fills, like a coin: the last word's items are in the level's
    // score although their fly-away ends after the level has completed.
    EventManager* events = EventManager::instance();
    const TimedEvent* cup = events ? events->GetActiveEventByType(TimedEvent::OccuranceType::ChefsCup) : nullptr;
    // With no cup event active there is no counter to add to, so the item is dropped.
    if (!cup) return;
    AddCurrentGameEventCollectible(cup->eventId, 1);
    ++paidSinceSave_;
}

// ---- level, area and reward progress ----

void PlayerData::AdvanceLevel() {
    // Moves to the next level in memory only. The flags describe the level just left, so they are
    // cleared together with the step; otherwise the new level would start as already played, with
    // its bees used and its collectibles placed.
    PlayerSaveData& d = Data();
    AddTo(d.gameLevel, 1);
    GameLevel = d.gameLevel;
    d.spellingBeesUsed = false;
    d.currentLevelPlayed = false;
    d.currentLevelCollectiblesPlaced = false;
}

void PlayerData::SetCurrentLevelPlayed(bool played) { Data().currentLevelPlayed = played; }
bool PlayerData::GetCurrentLevelPlayed() { return Data().currentLevelPlayed; }
void PlayerData::SetSpellingBeesUsed(bool used) { Data().spellingBeesUsed = used; }
bool PlayerData::GetSpellingBeesUsed() { return Data().spellingBeesUsed; }
void PlayerData::SetCurrentLevelCollectiblesPlaced(bool placed) { Data().currentLevelCollectiblesPlaced = placed; }
bool PlayerData::GetCurrentLevelCollectiblesPlaced() { return Data().currentLevelCollectiblesPlaced; }
void PlayerData::SetBonusWordFound(bool found) { Data().bonusWordFound = found; }
bool PlayerData::GetBonusWordFound() { return Data().bonusWordFound; }
void PlayerData::SetLatestCompletedPictureUnlockLevel(int levelNumber) {
    Data().latestCompletedPictureUnlockLevel = levelNumber;
}
int PlayerData::GetLatestCompletedPictureUnlockLevel() { return Data().latestCompletedPictureUnlockLevel; }
int PlayerData::GetCurrentAreaIndex() { return Data().currentAreaIndex; }
// Moves the index alone and leaves currentAreaProgress as it is, unlike the step in
// IncreaseAreaProgress.
void PlayerData::AdvanceArea() { AddTo(Data().currentAreaIndex, 1); }
int PlayerData::GetCurrentAreaProgress() { return Data().currentAreaProgress; }

int PlayerData::GetCurrentAreaProgressCapacity() {
    AreaManager* areas = AreaManager::instance();
    return areas ? areas->GetCurrentAreaProgressCapacity() : 0;
}

// Amounts below 1 are ignored. On reaching the capacity the progress restarts at 0 and the area
// goes up by one, with no surplus carried over: at 8 of 10, adding 5 makes 13, which becomes 0 in
// the next area.
void PlayerData::IncreaseAreaProgress(int amount) {
    if (amount < 1) return;
    PlayerSaveData& d = Data();
    AddTo(d.currentAreaProgress, amount);
    // Without an area manager the capacity is unknown: the progress only grows.
    AreaManager* areas = AreaManager::instance();
    if (areas && d.currentAreaProgress >= areas->GetCurrentAreaProgressCapacity()) {
        d.currentAreaProgress = 0;
        AddTo(d.currentAreaIndex, 1);
    }
}

// Stores the index if such an area exists, else steps to the area after the stored one, else
// returns to 1. With areas 1 to 5 and 4 stored, asking for 9 gives 5; asking for 9 again gives 1,
// as there is no area 6. Without an area manager the result is 1.
void PlayerData::SetLatestShownAreaIndex(int index) {
    AreaManager* areas = AreaManager::instance();
    PlayerSaveData& d = Data();
    if (areas && areas->AreaExists(index)) {
        d.latestShownAreaIndex = index;
    } else if (d.latestShownAreaIndex < std::numeric_limits<int>::max() && areas &&
               areas->AreaExists(d.latestShownAreaIndex + 1)) {
        d.latestShownAreaIndex += 1;
    } else {
        d.latestShownAreaIndex = 1;
    }
}

int PlayerData::GetLatestShownAreaIndex() { return Data().latestShownAreaIndex; }

void PlayerData::IncreaseRewardProgress(int amount) {
    if (amount >= 1) AddTo(Data().currentRewardProgress, 1);
}

int PlayerData::GetCurrentRewardProgress() { return Data().currentRewardProgress; }

int PlayerData::GetCurrentRewardProgressCapacity() {
    RewardManager* rewards = RewardManager::instance();
    // A result of 0 can mean that there is no reward manager, so check for it before dividing by
    // the capacity.
    return rewards ? rewards->GetCurrentRewardGoal(Data().currentRewardTier) : 0;
}

void PlayerData::SetCurrentRewardTier(int tierLevel) { Data().currentRewardTier = tierLevel; }
int PlayerData::GetCurrentRewardTier() { return Data().currentRewardTier; }

// ---- tutorials ----

void PlayerData::SetTutorialStepCount(int index) { Data().currentTutorialStepIndex = index; }
int PlayerData::GetCurrentTutorialStepIndex() { return Data().currentTutorialStepIndex; }
void PlayerData::SetTutorialIsOn(bool isOn) { Data().tutorialIsOn = isOn; }
std::string PlayerData::GetUnfinishedTutorialId() { return Data().currentTutorialId; }

// Appends at the end, which GetLatestCompletedTutorialId relies on when it takes the last entry.
// Clearing the current id makes GetUnfinishedTutorialId return an empty string.
void PlayerData::AddCompletedTutorial(const std::string& id) {
    Data().completedTutorialIdList.push_back(id);
    Data().currentTutorialId.clear();
}

bool PlayerData::IsTutorialAlreadyCompleted(std::string_view id) {
    const auto& list = Data().completedTutorialIdList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string PlayerData::GetLatestCompletedTutorialId() {
    const auto& list = Data().completedTutorialIdList;
    return list.empty() ? std::string() : list.back();
}

// ---- live events ----

void PlayerData::AddToParticipatedEvents(const std::string& eventId) {
    if (!IsInParticipatedEvents(eventId)) Data().latestParticipatedEventsList.push_back(eventId);
}

// Takes out the first match and ignores an unknown id. The event's paid step stays in
// paidEventClaims.
void PlayerData::RemoveFromParticipatedEvents(std::string_view eventId) {
    auto& list = Data().latestParticipatedEventsList;
    auto it = std::find(list.begin(), list.end(), eventId);
    if (it != list.end()) list.erase(it);
}

bool PlayerData::IsInParticipatedEvents(std::string_view eventId) {
    const auto& list = Data().latestParticipatedEventsList;
    return std::find(list.begin(), list.end(), eventId) != list.end();
}

std::vector<std::string> PlayerData::GetLatestParticipatedEvents() { return Data().latestParticipatedEventsList; }

// Replaces the whole list and drops the paid steps of events no longer in it, so old claims do not
// pile up. An event whose claims still matter must be in the new list, or GetPaidEventStep falls
// back to -1 for it.
void PlayerData::SetParticipatedEvents(std::vector<std::string> list) {
    PlayerSaveData& d = Data();
    d.latestParticipatedEventsList = std::move(list);
    const auto& ids = d.latestParticipatedEventsList;
    std::erase_if(d.paidEventClaims, [&](const PaidEventClaim& c) {
        return std::find(ids.begin(), ids.end(), c.eventId) == ids.end();
    });
}

int PlayerData::GetPaidEventStep(std::string_view eventId) {
    for (const PaidEventClaim& c : Data().paidEventClaims) {
        if (c.eventId == eventId) return c.step;
    }
    // Lies below step 0, so "nothing paid yet" differs from "the first step is paid".
    return -1;
}

void PlayerData::SetPaidEventStep(const std::string& eventId, int step) {
    auto& claims = Data().paidEventClaims;
    for (PaidEventClaim& c : claims) {
        if (c.eventId != eventId) continue;
        // The paid step never goes down for an event already listed: after 3, a call with 2 leaves
        // 3, so a late or repeated call cannot reopen a paid step.
        c.step = std::max(c.step, step);
        return;
    }
    claims.push_back({eventId, step});
}

// Writes the profile at once, without the events or prefs, so a paid step and the reward held in
// the profile reach storage in the same file.
void PlayerData::SaveClaim() {
    if (!loaded_) return;
    const std::size_t failures = engine::Storage::Current().WriteFailures();
    SavePlayerData();
    EndSave(failures);
}

// A missing counter starts from 0. The new count is only set here; it lasts once the prefs are
// saved, as SaveAll and SaveCompletedLevel do.
void PlayerData::AddCurrentGameEventCollectible(std::string_view eventId, int amount) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    const std::string key = kEventCollectiblePrefix + std::string(eventId);
    prefs.SetInt(key, Saturated(static_cast<long long>(prefs.GetInt(key, 0)) + amount));
}

int PlayerData::GetCurrentGameEventCollectible(std::string_view eventId) {
    return engine::PlayerPrefs::Current().GetInt(kEventCollectiblePrefix + std::string(eventId), 0);
}

void PlayerData::DeleteCurrentGameEventCollectible(std::string_view eventId) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    const std::string key = kEventCollectiblePrefix + std::string(eventId);
    if (prefs.HasKey(key)) prefs.DeleteKey(key);
}

// ---- profile picture and volumes ----

std::string PlayerData::GetProfilePictureName() {
    // The first call picks a picture and later calls return the same name. If no picture was found
    // the name stays empty, and the next call tries again.
    if (Data().profilePictureName.empty()) SetRandomProfilePictureName();
    return Data().profilePictureName;
}

void PlayerData::SetRandomProfilePictureName() {
    std::vector<engine::ResourceFile> pictures = engine::Resources::Current().ListFolder(kProfilePicturesFolder, {".svg", ".png", ".jpg", ".jpeg"});
    if (pictures.empty()) {
        engine::Log::Warning(std::string("No profile pictures in ") + kProfilePicturesFolder);
        return;
    }
    // Relies on Range leaving out its upper bound: with 4 pictures the index must be 0 to 3. The
    // empty list has already returned above.
    const std::string& path = pictures[engine::Random::Shared().Range(0, int(pictures.size()))].path;
    auto slash = path.find_last_of('/');
    // Keeps the file name without its folder but with its extension, so "a/b/cat.png" is stored as
    // "cat.png".
    Data().profilePictureName = slash == std::string::npos ? path : path.substr(slash + 1);
}

float PlayerData::GetMusicRate() { return Data().musicRate; }
void PlayerData::SetMusicRate(float rate) { Data().musicRate = rate; }
float PlayerData::GetSoundRate() { return Data().soundRate; }

// Takes effect at once through the master volume, whereas SetMusicRate only stores its rate.
void PlayerData::SetSoundRate(float rate) {
    Data().soundRate = rate;
    engine::Audio::Get().SetMasterVolume(rate);
}

}  // namespace Qorbin
