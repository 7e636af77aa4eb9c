#pragma once
// The player's profile: one behaviour on a scene object that lives for the whole
// run. It holds the profile record in memory, reads "/PlayerData.json" on the
// first access to instance() and writes it only at the save points (the app
// paused or quitting, once loaded; leaving a level for the home screen, through
// SaveAll). It also owns the level save "/SavedGame.json" and the per-event
// collectible counters in the preference store ("CurrentEventCollectible_" + id).
//
// The profile is read key by key: a key of the wrong kind takes its default and a
// value out of range is clamped (gameLevel and area numbers from 1, counts from 0,
// volumes 0..1), each with a log line; every other key is kept. Such a repaired
// profile is written back at once, the original kept beside it under a new name
// ("PlayerData.json.broken-N"). A profile that is no JSON object, or holds none
// of the profile's keys, and a level save that cannot be read, are moved aside
// (Storage::KeepAside) and replaced by a new profile / no level save.
//
// Every write replaces its file atomically. A save whose writes fail is logged
// and raises onSaveFailed once; play goes on with the last good files, and the
// report is armed again once a save succeeds. Counts saturate at the int limits.
//
// Finishing a level is a save point of its own: when the level controller raises
// OnLevelComplete (the profile has just advanced), the profile is written and the
// finished level's save removed. So is a live event's claim (SaveClaim): the reward
// and the step marked paid (paidEventClaims) go in one write, before the event's file.
//
// That save first decides and credits the level's rewards (LevelRewards), and writes
// the events' and the tournament's files and the prefs with the profile: every save
// point writes its files as one storage group (Storage::Group), so they land together.
//
// Index: files | boosters and coins | level, area, reward | tutorials | events |
// picture and volumes | lifecycle.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "profile/player_save_data.h"
#include "profile/saved_level.h"
#include "puzzle/level.h"
#include "services/event.h"

namespace Qorbin {

class PlayerData : public engine::Behaviour {
public:
    // The current level number; equals gameLevel of the loaded profile (1 before loading).
    inline static int GameLevel = 1;
    // playerLevel of the loaded profile (0 before loading); reserved, never changed.
    inline static int PlayerLevel = 0;

    // Prefix of the per-event collectible counter keys in the preference store.
    static constexpr const char* kEventCollectiblePrefix = "CurrentEventCollectible_";
    // Resource folder of the portrait pictures.
    static constexpr const char* kProfilePicturesFolder = "ChefsCup/ProfilePictures/";

    // The profile; the first access loads it (LoadPlayerData) and marks it
    // initialized. Null, after logging "PlayerData not found " and a stack trace,
    // when no PlayerData is in the scene.
    static PlayerData* instance();

    bool initialized = false;  // the profile has been loaded through instance()

    // Raised once when a save could not write its files (a folder where a file goes,
    // a full or read-only disk); again only after a save has succeeded meanwhile.
    Util::Event onSaveFailed;
    // True from a failed save until the next save that writes every file.
    bool SaveFailing() const { return saveFailing_; }
    // Coins and tournament items the level's tiles paid since the profile was last
    // written. A kill in that time takes the level back to its last save with them: its
    // tiles hold them again.
    int PaidSinceSave() const { return paidSinceSave_; }

    // ---- files ----
    // Reads "/PlayerData.json"; a missing file logs "Save file doesn't exist" and
    // starts a new profile (nothing is written). Sets GameLevel and PlayerLevel.
    void LoadPlayerData();
    // The record, loading it first if none is held. Changes reach the disk at the next save point.
    PlayerSaveData& GetPlayerData();
    // Writes the record to "/PlayerData.json" (atomic replace); false, with the old file kept, when it failed.
    bool SavePlayerData();
    // The save point: the running level (if the level controller isInGame), then
    // the profile, then the active events. In this order.
    void SaveAll();
    // Replaces "/SavedGame.json" with `level` (atomic replace); false when it failed.
    bool SaveCurrentLevel(const SavedLevel& level);
    // The level save, or nullopt: a missing file logs "Save file doesnt exist".
    std::optional<SavedLevel> LoadCurrentLevel();
    // Deletes "/SavedGame.json" if it exists.
    void DeleteSavedLevel();

    // ---- boosters and coins (memory only until the next save point) ----
    int GetCoins();
    void AddCoins(int amount);
    // Subtracts without checking; callers check first.
    void SpendCoins(int amount);
    int GetHintAmount();
    void SetHintAmount(int amount);
    void AddHint(int amount);
    int GetTargettedHintAmount();
    void AddTargettedHint(int amount);
    int GetRocketAmount();
    void AddRockets(int amount);
    int GetSpellingBeesAmount();
    void AddSpellingBees(int amount);
    void SpendSpellingBees(int amount);
    // False and no change below 1 Hint; else Hint - 1, "hint_used" reported, one
    // more level booster use, lifetime Hints + 1 (after the report), true.
    bool SpendHint();
    // Spatula - 1, one more level booster use, lifetime Spatulas + 1 (the caller reports it).
    void SpendTargettedHint();
    // Cream Whisk - 1, "whisk_used" reported, one more level booster use, lifetime Whisks + 1.
    void SpendRocket();
    void SetHintSeen(bool seen);
    bool GetHintSeen();
    void SetTargettedHintSeen(bool seen);
    bool GetTargettedHintSeen();
    void SetRocketSeen(bool seen);
    bool GetRocketSeen();
    void SetSpellingBeesSeen(bool seen);
    bool GetSpellingBeesSeen();
    void AddLifetimeHintUsage();
    void AddLifetimeTargettedHintUsage();
    void AddLifetimeRocketUsage();
    int GetLifetimeHintUsage();
    int GetLifetimeTargettedHintUsage();
    int GetLifetimeRocketUsage();
    // A Coin adds one coin; other kinds change nothing. `updateCounter` has no effect.
    void CollectCollectible(CollectibleType collectibleType, bool updateCounter);

    // ---- level, area and reward progress ----
    // GameLevel and gameLevel + 1; clears spellingBeesUsed, currentLevelPlayed, currentLevelCollectiblesPlaced.
    void AdvanceLevel();
    void SetCurrentLevelPlayed(bool played);
    bool GetCurrentLevelPlayed();
    void SetSpellingBeesUsed(bool used);
    bool GetSpellingBeesUsed();
    void SetCurrentLevelCollectiblesPlaced(bool placed);
    bool GetCurrentLevelCollectiblesPlaced();
    void SetBonusWordFound(bool found);
    bool GetBonusWordFound();
    void SetLatestCompletedPictureUnlockLevel(int levelNumber);
    int GetLatestCompletedPictureUnlockLevel();
    int GetCurrentAreaIndex();
    void AdvanceArea();  // currentAreaIndex + 1
    int GetCurrentAreaProgress();
    // The current area's capacity, from the area manager (0 without one).
    int GetCurrentAreaProgressCapacity();
    // amount < 1: nothing. Else progress += amount; at or past the capacity the
    // progress becomes 0 (excess dropped) and the area index + 1. Without an area
    // manager the progress only grows.
    void IncreaseAreaProgress(int amount);
    // Stores `index` when that area exists; else latestShownAreaIndex + 1 when that
    // one exists; else 1.
    void SetLatestShownAreaIndex(int index);
    int GetLatestShownAreaIndex();
    // amount >= 1: one step (+1, whatever the amount); else nothing.
    void IncreaseRewardProgress(int amount);
    int GetCurrentRewardProgress();
    // The current tier's goal, from the reward manager (0 without one).
    int GetCurrentRewardProgressCapacity();
    void SetCurrentRewardTier(int tierLevel);
    int GetCurrentRewardTier();

    // ---- tutorials ----
    void SetTutorialStepCount(int index);
    int GetCurrentTutorialStepIndex();
    void SetTutorialIsOn(bool isOn);
    std::string GetUnfinishedTutorialId();  // currentTutorialId
    // Appends `id` to the completed list and clears currentTutorialId.
    void AddCompletedTutorial(const std::string& id);
    bool IsTutorialAlreadyCompleted(std::string_view id);
    // The last completed id; empty when none is completed.
    std::string GetLatestCompletedTutorialId();

    // ---- live events ----
    // Appends unless already listed.
    void AddToParticipatedEvents(const std::string& eventId);
    void RemoveFromParticipatedEvents(std::string_view eventId);
    bool IsInParticipatedEvents(std::string_view eventId);
    std::vector<std::string> GetLatestParticipatedEvents();
    // Replaces the list; the paid claims of events no longer listed go with them.
    void SetParticipatedEvents(std::vector<std::string> list);
    // The last step of the event whose reward this profile holds; -1 when none.
    int GetPaidEventStep(std::string_view eventId);
    // Records `step` as paid (a lower one never replaces a higher one).
    void SetPaidEventStep(const std::string& eventId, int step);
    // A claim's save point: the profile alone, with its reward and paid step, before
    // the event's own file is written (see SaveCompletedLevel for the failure report).
    void SaveClaim();
    // The event's counter in the preference store ("CurrentEventCollectible_" + id; missing = 0).
    void AddCurrentGameEventCollectible(std::string_view eventId, int amount);
    int GetCurrentGameEventCollectible(std::string_view eventId);
    void DeleteCurrentGameEventCollectible(std::string_view eventId);

    // ---- profile picture and volumes ----
    // Picks one at random first when none is set.
    std::string GetProfilePictureName();
    // A uniformly random picture (svg, png, jpg) of "ChefsCup/ProfilePictures/", by
    // its name without folder or extension; an empty folder logs and keeps the current name.
    void SetRandomProfilePictureName();
    float GetMusicRate();
    void SetMusicRate(float rate);
    float GetSoundRate();
    // Also sets the engine's master volume to `rate` at once.
    void SetSoundRate(float rate);

protected:
    void Awake() override;
    void OnDestroy() override;
    // Save point when paused (not on resume), once loaded.
    void OnApplicationPause(bool paused) override;
    // Save point when quitting, once loaded.
    void OnApplicationQuit() override;

private:
    // Writes the preference store (the event item counters live there), when the app has one.
    void SavePrefs();
    // Asks the level controller to write the running level (SaveCurrentGame).
    void SaveGameLevel();
    // OnLevelComplete, in one storage group: the level's rewards decided, the profile
    // (already advanced), the events, the tournament, the prefs, and last the finished
    // level's save deleted (kept should the group fail before it).
    void SaveCompletedLevel();
    // Reads an existing profile file into data_ (see the header comment).
    void ReadProfileFile(const std::string& path);
    // After a save: reports a first failure (log and onSaveFailed), or clears the state.
    void EndSave(std::size_t failuresBefore);
    // Counts one booster use of the running level on the level controller.
    void AddToLevelBoosterUsage();
    PlayerSaveData& Data() { return GetPlayerData(); }

    inline static engine::Handle<PlayerData> inst_;
    PlayerSaveData data_;
    bool loaded_ = false;  // data_ holds a loaded (or new) profile
    bool saveFailing_ = false;
    int paidSinceSave_ = 0;
    Util::Event::Id levelCompleteListener_ = 0;
};

}  // namespace Qorbin
