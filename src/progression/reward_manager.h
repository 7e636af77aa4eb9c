#pragma once
// The reward queue and the reward tiers. Everything the player earns is one
// Reward record: AddReward credits it to the profile at once and queues it;
// showing it (its items flying to their counters, RewardItem) comes later, one
// reward at a time, when the screen that asked for it calls ShowNextReward (or
// ShowAllRewardItems for a row of items at once).
//
// Tiers: "giftier" lists cumulative goals of reward progress, each with its
// gifts. Past the last tier of the file the last tier repeats: the same width
// and the same gifts, again and again.
//
// Index: reward_manager.cpp (queue, showing, fast-forward, keys),
// reward_manager_makers.cpp (the reward makers and the tiers),
// reward_item_templates.cpp (the item templates).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "progression/gift_tier.h"
#include "progression/reward_item_group.h"
#include "services/event.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class UIHorizontalLayoutPositioner;

class RewardManager : public engine::Behaviour {
public:
    // The kind of one flying item.
    enum class RewardType : int {
        All = 0, Coin = 1, Hint = 2, TargettedHint = 3, Rocket = 4, SpellingBees = 5,
        AreaProgress = 6, RewardProgress = 7, EventItem = 8
    };
    // TimedEvent.OccuranceType, by value.
    static constexpr int kDeliciousWeek = 0, kWonderfulWeekend = 1, kChefsCup = 2, kNoEvent = 3;

    struct Reward {
        int coinAmount = 0;
        int hintAmount = 0;
        int targettedHintAmount = 0;  // Spatulas
        int spellingBeesAmount = 0;   // Tasty Letters
        int rocketAmount = 0;         // Cream Whisks
        int eventProgressItemAmount = 0;
        int eventType = kNoEvent;     // TimedEvent.OccuranceType
        int areaProgressionPoint = 0;
        int rewardProgressionPoint = 0;
        bool counterSpawnedCoin = true;  // coins start at the bonus-word counter
        bool randomPositions = false;    // items start around the screen centre and spread
        bool spawnPosSet = false;        // coins start at a fixed screen point
        bool showText = false;           // the caller shows the amount; coins fly without a label
    };

    // One item of the reward being shown: its template, kind and amount.
    struct Item {
        std::string templatePath;
        RewardType type = RewardType::Coin;
        int amount = 0;
    };

    // ---- settings: one item template per look ----
    std::string coinRewardItem = "Rewards/CoinRewardItem";
    std::string coinRewarItem_SetPosition = "Rewards/CoinRewardItem_SetPosition";
    std::string coinRewardItem_RandomPositions = "Rewards/CoinRewardItem_RandomPositions";
    std::string coinRewardItem_RandomPositions_NoText = "Rewards/CoinRewardItem_RandomPositions_NoText";
    std::string counterSpawnedCoinItem = "Rewards/CounterSpawnedCoinItem";
    std::string areaProgressRewardItem = "Rewards/AreaProgressRewardItem";
    std::string rewardProgressRewardItem = "Rewards/RewardProgressRewardItem";
    std::string hintRewardItem_RandomPositions = "Rewards/HintRewardItem_RandomPositions";
    std::string targettedHintRewardItem_RandomPositions = "Rewards/TargettedHintRewardItem_RandomPositions";
    std::string rocketRewardItem_RandomPositions = "Rewards/RocketRewardItem_RandomPositions";
    std::string spellingBeesRewardItem_RandomPositions = "Rewards/SpellingBeesRewardItem_RandomPositions";
    std::string deliciousWeekItem = "Rewards/DeliciousWeekItem";
    std::string wonderfulWeekendItem = "Rewards/WonderfulWeekendItem";
    std::string chefsCupWeekItem = "Rewards/ChefsCupWeekItem";
    std::string giftierResource = "giftier";

    // ---- state ----
    GiftTier::TierLists tl;                  // read from "giftier" by Init
    std::vector<Reward> rewardsInQueue;      // oldest first
    std::vector<Item> currentRewardItems;    // the items of the reward being shown, not started yet
    std::vector<Item> showing;               // every item of the reward being shown (the dump)
    std::vector<RewardItemGroup> currentItemSequences;  // one group per item in flight, oldest first
    Util::Event OnRewardComplete;            // the last item of the reward being shown was released
    engine::Handle<UIHorizontalLayoutPositioner> positionHolder;  // slots for ShowAllRewardItems

    // The registered instance; null after logging "RewardManager not found " and a stack trace.
    static RewardManager* instance();
    // Registers every item template above under its default path.
    static void RegisterTemplates(engine::Scene& scene);

    // Start-up: reads "giftier" and sets the profile's tier from its progress.
    void Init();

    // ---- the queue ----
    // Credits `reward` to the profile now (GiveReward) and appends it.
    void AddReward(const Reward& reward);
    // Coins, area progress, reward progress, Hints, Cream Whisks, Spatulas, Tasty Letters, event items.
    void GiveReward(const Reward& reward);
    // Sets (not adds) the amount of one booster or coin kind; other kinds are ignored.
    static void AddRewardItemToReward(Reward& reward, RewardType type, int amount);
    bool IsThereAnotherRewardOnQueue() const { return !rewardsInQueue.empty(); }
    // The most recently queued reward (a new record when the queue is empty).
    Reward PeekNextReward() const;

    // ---- the reward makers (reward_manager_makers.cpp) ----
    // Coins by GameLevel (called after the level advanced): up to 10 -> 30, to 20 -> 20, to 50 -> 15, then 10.
    void CreateRewardFromLevelComplete();
    static int LevelCompleteCoins(int gameLevel);
    // `amount` coins from the bonus-word counter; nothing at 0 or less.
    void CreateRewardFromBonusWordCounter(int amount);
    void CreateRewardProgressReward();
    // The gifts of the current tier; the profile moves to the next tier.
    void CreateProgressReward();
    void CreateAreaProgressReward();
    void CreateEventRewardForLevelSuccess(int amount, int eventType);
    // Coins by GameLevel: up to 50 -> 100, to 150 -> 85, then 50.
    void CreatePictureUnlockLevelReward();
    static int PictureUnlockCoins(int gameLevel);
    // Three of the booster: BoosterManager.BoosterType Hint 0, Rocket 1, TargettedHint 2.
    void CreateRewardFromBoosterPopup(int boosterType);

    // ---- tiers (reward_manager_makers.cpp) ----
    // The profile's tier: the number of goals its reward progress has met.
    void UpdateCurrentRewardTier();
    // The cumulative goal of tier i (past the file: the last width added once per tier).
    int GetRewardGoal(int tier) const;
    // The width of tier i (past the file: the last tier's).
    int GetCurrentRewardGoal(int tier) const;
    // The progress made inside the profile's current tier.
    int GetProgressBarAmount() const;
    // The gift list of tier i (past the file: the last tier's).
    const std::vector<GiftTier::Gift>* GiftsOfTier(int tier) const;

    // ---- showing ----
    // The items of `reward`, in the fixed order, each with its amount (above 0 only).
    std::vector<Item> SetRewardItems(const Reward& reward) const;
    // Builds the items of the oldest reward, shows the first and takes the reward off
    // the queue; an empty queue logs "All possible rewards are given".
    void ShowNextReward();
    // Starts the next item of the reward being shown; none left: OnRewardComplete,
    // then the fade image goes and the wheel and the clicks come back.
    void ShowNextRewardItem();
    // Every item of the oldest reward at once, each at a slot of positionHolder.
    void ShowAllRewardItems();
    // Completes, at once, every sequence of the oldest group in flight.
    void FastForwardCurrentSequence();
    void AddSequence(const RewardItemGroup& group);
    void RemoveSequence(const RewardItemGroup& group);

    // Development: one Zizozevir Udur item queued and shown.
    void AddDeliciousWeek();

protected:
    void Awake() override;
    void OnDestroy() override;
    // The development keys D, W and F1.
    void Update() override;

private:
    // Makes the item of `item` on the dialog canvas (null when it cannot be made).
    class RewardItem* MakeItem(const Item& item);
    // The reward record behind the development keys.
    void QueueAndShow(const Reward& reward);

    inline static engine::Handle<RewardManager> inst_;
};

}  // namespace Qorbin
