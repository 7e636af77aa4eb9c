#pragma once
// The Zere'z Ozi tournament: the player races 39 simulated contestants. The
// tournament lives in its own saved file, "/SavedEventCCSD_" + event id + ".json"
// (its existence means the player joined), from joining until its result is claimed. The contestants advance only when CalculateProgress is
// called, by draws whose odds depend on their rank; the player scores with the
// items collected on the boards. After the end the result is claimed by rank,
// ranks 1 to 10 paid from the event's reward list through the reward queue.
//
// Kept safe on purpose: a saved file that cannot be read, or that holds another
// event's tournament, is logged and kept aside ("...json.broken-N"), and the
// tournament counts as not loaded.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "events/chefs_cup_saved_data.h"
#include "events/timed_event.h"
#include "services/event.h"

namespace Qorbin {

class ChefsCupManager : public engine::Behaviour {
public:
    using Contestant = Qorbin::Contestant;
    using ChefsCupSavedData = Qorbin::ChefsCupSavedData;

    static constexpr int kContestants = 39;      // simulated entries beside the player
    static constexpr int kRewardedRanks = 10;
    static constexpr int kMinutesPerSimulation = 8;
    static constexpr const char* kNamesResource = "ChefsCupNames";
    static constexpr const char* kPicturesFolder = "ChefsCup/ProfilePictures/";

    // The registered instance; null after logging a stack trace.
    static ChefsCupManager* instance();
    // The same without the log line, for callers that work without a tournament.
    static ChefsCupManager* TryInstance();

    // ---- state ----
    std::optional<TimedEvent> currentEvent;  // a copy of the active event shown or played
    std::string currentEventID;
    std::optional<ChefsCupSavedData> savedData;  // none before joining
    bool thereIsAnUnResolvedEvent = false;
    std::string unresolvedEventID;

    // Start-up (before the first schedule pass): singleton, OnLevelStart subscription.
    void Initialize();
    // Loads the saved tournament of the unresolved or the active Zere'z Ozi.
    void LoadData();
    // The leaderboard is about to show: loads the joined tournament, or joins the active one.
    void ShowAction();
    // Joins: 39 named contestants with start scores, the player last; saved.
    void InitialCalculations();
    // The player scored `amount` points.
    void AddProgress(int amount);
    // Advances the contestants by the whole minutes since the last simulation (8 or more).
    void CalculateProgress();
    // Stable sort by score, highest first.
    void RankParticipants();
    // 1-based; 0 when the player has no entry.
    int GetPlayerRank() const;
    bool ThereIsReward() const;
    // The claim page's button, for an ended tournament: pays the rank's reward once and
    // clears the tournament at once (the next one may start); true when a reward was paid
    // (the claim page shows again, captioned "Continue"), false when the dialog closes.
    // Writes: the profile with the prize and its paid mark, then the tournament's file is
    // deleted (a kill in between: the next start finds the mark and clears it unpaid).
    bool ClaimRewardOrContinue();
    // The rank of the last result claimed (0 before any): the claim page's text after the clear.
    int GetClaimedRank() const { return claimedRank_; }
    // A level starts: a completed tournament is cleared.
    void OnLevelStart();
    // Deletes the held tournament's file and forgets it, its event and its button.
    void Clear();

    static bool IsEventJoined(const std::string& eventID);
    // The tournament held is that event's and its result has been claimed.
    bool IsClaimed(const std::string& eventID) const {
        return savedData && savedData->eventID == eventID && savedData->isEventCompleted;
    }
    bool IsCurrentEventInActivePeriod() const;
    void SetEvent(const TimedEvent* event);
    void SetUnresolvedEvent(const std::string& id);
    bool IsThereUnresolvedPastEvent() const { return thereIsAnUnResolvedEvent; }
    void SaveData();
    static void DeleteSavedData(const std::string& eventID);
    // The home-screen button: shown with the player's rank, handed the event and its end date.
    void SetButton();
    int GetLatestShownRank() const { return savedData ? savedData->latestRank : 39; }
    void SetLatestShownRank(int rank);
    // The ranked list of the tournament (savedData's own); empty before joining.
    std::vector<Contestant>& GetContestants();
    const std::vector<Contestant>& GetContestants() const;
    Contestant* Player();
    const Contestant* Player() const;

    static Contestant CreatePlayer(const std::string& spriteName);
    static Contestant CreateContestant(const std::string& name, const std::string& spriteName, engine::Random& random);
    static std::vector<std::string> GetNamesFromFile();
    static std::vector<std::string> SelectRandomNames(std::vector<std::string> names, int amount,
                                                      engine::Random random);
    static std::vector<std::string> GetSpriteNames();
    // The resource path of a profile picture: kPicturesFolder + name.
    static std::string GetProfilePicture(const std::string& name) { return kPicturesFolder + name; }

    // ---- the tables ----
    // Start score for r in 0..99 (8..29 drawn from `random` for r >= 80).
    static int StartScore(int r, engine::Random& random);
    // Draws made for `minutes` since the last simulation: 0 below 8, else min(minutes, 60) / 7.
    static int DrawCount(long long minutes);
    // One draw's points for the entry at `index` of the ranked list, r in 0..99.
    static int DrawPoints(int index, int r, engine::Random& random);
    // The rank moved across 3 or 10 (either way).
    static bool CrossedPopupBoundary(int before, int after);
    // storage directory + "/SavedEventCCSD_" + id + ".json".
    static std::string SavedDataFile(const std::string& eventID);
    // The saved tournament; nullopt when missing, or unreadable (then logged and kept aside).
    static std::optional<ChefsCupSavedData> ReadSavedData(const std::string& eventID);

    engine::Random* random = nullptr;  // the draws' source; the shared one when null

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AfterRanking(int before);
    engine::Random& Rng() { return random ? *random : engine::Random::Shared(); }

    inline static engine::Handle<ChefsCupManager> inst_;
    std::vector<Contestant> none_;  // the list before joining
    Util::Event::Id levelStartListener_ = 0;
    int claimedRank_ = 0;
};

}  // namespace Qorbin
