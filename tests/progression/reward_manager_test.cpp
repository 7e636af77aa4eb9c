/*
 * Checks what the reward queue pays and shows: coins by level, gift tiers derived from a running
 * progress count, the item templates a reward turns into, and a coin counter that ends on the
 * profile's total. The tests drive RewardManager through the fixture's small tier table. A Create
 * call books its payout in the profile at once, and showing it later only moves items and
 * counters. So the profile can be read straight after such a call, while the counter needs frames,
 * a fast-forward or a settle first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "progression/progression_fixture.h"
#include "engine/ui/rect_transform.h"
#include "progression/reward_item.h"
#include "engine/core/log.h"
#include "ui/ui_counter.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {
namespace {

using RewardType = RewardManager::RewardType;

class RewardQueue : public ProgressionTest {};

TEST_F(RewardQueue, LevelAndPictureCoinsFollowTheLevelAtTheTimeOfTheCall) {
    // The level popup asks after the level advanced: completing N looks up N + 1.
    struct Case {
        // The lookup reads PlayerData::GameLevel, which outlives a single call, so each case sets
        // it before asking for its reward.
        int gameLevel;
        bool picture;
        int coins;
    };
    // The picture cases sit on both sides of a change: 50 pays 100 and 51 pays 85, 150 still pays
    // 85 and 151 pays 50. For level coins, 11 is the value seen when level 10 has just been
    // completed.
    const Case cases[] = {{2, false, 30},  {11, false, 20},  {21, false, 15}, {51, false, 10}, {101, false, 10},
                          {50, true, 100}, {51, true, 85},   {150, true, 85}, {151, true, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.gameLevel << (c.picture ? " picture" : ""));
        PlayerData::GameLevel = c.gameLevel;
        const int before = Profile().GetCoins();
        if (c.picture) Rewards().CreatePictureUnlockLevelReward();
        else Rewards().CreateRewardFromLevelComplete();
        // Booked at once, before anything is shown.
        EXPECT_EQ(Profile().GetCoins() - before, c.coins);
        // Nothing leaves the queue between cases, so the peek has to return the reward added last:
        // the second case expects 20 while the first case's 30 is still queued.
        const RewardManager::Reward queued = Rewards().PeekNextReward();
        EXPECT_EQ(queued.coinAmount, c.coins);
        EXPECT_FALSE(queued.counterSpawnedCoin);
        EXPECT_TRUE(queued.randomPositions);
        EXPECT_EQ(queued.showText, c.picture);
    }
    EXPECT_EQ(Rewards().rewardsInQueue.size(), std::size(cases));
    // No bonus words, no reward.
    Rewards().CreateRewardFromBonusWordCounter(0);
    EXPECT_EQ(Rewards().rewardsInQueue.size(), std::size(cases));
}

TEST_F(RewardQueue, TheFirstGiftIsPaidAtSixAndTheBarStartsTheNextTier) {
    // Goals 6 and 16: widths 6 and 10.
    EXPECT_EQ(Rewards().GetRewardGoal(0), 6);
    EXPECT_EQ(Rewards().GetRewardGoal(1), 16);
    // GetRewardGoal is a running total over all tiers, while GetCurrentRewardGoal is the steps
    // inside one tier, here 16 - 6 = 10. The bar's capacity is the second.
    EXPECT_EQ(Rewards().GetCurrentRewardGoal(0), 6);
    EXPECT_EQ(Rewards().GetCurrentRewardGoal(1), 10);
    Profile().GetPlayerData().currentRewardProgress = 5;
    // The progress was written past the manager, so the tier has to be derived from it before
    // anything reads it.
    Rewards().UpdateCurrentRewardTier();
    ASSERT_EQ(Profile().GetCurrentRewardTier(), 0);

    // Adds one step, 5 to 6, and leaves the tier at 0, so the bar reads full, 6 of 6. Only the
    // CreateProgressReward call below pays the gift and moves to tier 1, where the bar starts
    // again at 6 - 6 = 0.
    Rewards().CreateRewardProgressReward();
    ASSERT_EQ(Rewards().GetProgressBarAmount(), Profile().GetCurrentRewardProgressCapacity());
    Rewards().CreateProgressReward();
    EXPECT_EQ(Profile().GetCurrentRewardTier(), 1);
    EXPECT_EQ(Profile().GetCoins(), 100);
    EXPECT_EQ(Profile().GetSpellingBeesAmount(), 5);
    EXPECT_EQ(Rewards().GetProgressBarAmount(), 0);
    EXPECT_EQ(Profile().GetCurrentRewardProgressCapacity(), 10);
}

TEST_F(RewardQueue, PastTheLastTierItsWidthAndGiftRepeat) {
    // Goals 6, 16, then 26, 36, ... each paying the last tier's 200 coins.
    EXPECT_EQ(Rewards().GetRewardGoal(2), 26);
    // Tiers count from 0, so index 5 lies four repeats past the last listed one: 16 + 4 * 10 = 56.
    EXPECT_EQ(Rewards().GetRewardGoal(5), 56);
    EXPECT_EQ(Rewards().GetCurrentRewardGoal(7), 10);
    struct Case {
        int progress, tier, bar;
    };
    // The bar is the progress less the goal of the tier before. 35 is in tier 3, which starts at
    // 26, so the bar shows 9; 36 reaches that tier's goal and opens tier 4 at 0.
    for (const Case& c : {Case{15, 1, 9}, Case{16, 2, 0}, Case{35, 3, 9}, Case{36, 4, 0}, Case{61, 6, 5}}) {
        SCOPED_TRACE(::testing::Message() << "progress " << c.progress);
        Profile().GetPlayerData().currentRewardProgress = c.progress;
        Rewards().UpdateCurrentRewardTier();
        EXPECT_EQ(Profile().GetCurrentRewardTier(), c.tier);
        EXPECT_EQ(Rewards().GetProgressBarAmount(), c.bar);
        EXPECT_EQ(Profile().GetCurrentRewardProgressCapacity(), 10);
    }
    const int before = Profile().GetCoins();
    // The loop left progress 61, tier 6, with the bar at 5 of 10. The gift is paid all the same,
    // so deciding when it is due is up to the caller.
    Rewards().CreateProgressReward();
    EXPECT_EQ(Profile().GetCoins() - before, 200);
    EXPECT_EQ(Profile().GetCurrentRewardTier(), 7);
}

// A progress near the int limit (an edited profile) finds its tier at once and every goal
// stays at or under the limit: no wrap, no endless walk through the repeated tiers.
TEST_F(RewardQueue, AProgressNearTheIntLimitFindsItsTierAtOnce) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int progress, tier;
    };
    // Goals 6, 16, then every 10: tier 2 + (progress - 16) / 10 past the file.
    const Case cases[] = {{2147483632, 214748363}, {kMax - 1, 214748365}, {kMax, 214748365}, {16, 2}, {5, 0}};
    // For kMax the division gives 2147483631 / 10 = 214748363, and adding 2 makes tier 214748365.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "progress " << c.progress);
        Profile().GetPlayerData().currentRewardProgress = c.progress;
        Rewards().UpdateCurrentRewardTier();
        EXPECT_EQ(Profile().GetCurrentRewardTier(), c.tier);
        const int tier = Profile().GetCurrentRewardTier();
        // Progress 5 is in tier 0, so this also asks for the goal of tier -1, which must come back
        // no greater than 6.
        EXPECT_GE(Rewards().GetRewardGoal(tier), Rewards().GetRewardGoal(tier - 1));
        EXPECT_GE(Rewards().GetProgressBarAmount(), 0);
        // At kMax the tier starts at 2147483646, so the bar shows 1. Its goal would be 2147483656
        // and is held at kMax; a capacity taken from the held goal would be 1 too, and the bar
        // would look full.
        EXPECT_LT(Rewards().GetProgressBarAmount(), Profile().GetCurrentRewardProgressCapacity());
    }
    EXPECT_EQ(Rewards().GetRewardGoal(kMax - 1), kMax);
    // One more step at the limit stays there, the bar short of its gift.
    Profile().GetPlayerData().currentRewardProgress = kMax;
    Rewards().UpdateCurrentRewardTier();
    Rewards().CreateRewardProgressReward();
    EXPECT_EQ(Profile().GetCurrentRewardProgress(), kMax);
    EXPECT_LT(Rewards().GetProgressBarAmount(), Profile().GetCurrentRewardProgressCapacity());
}

TEST_F(RewardQueue, ItemsComeInTheirFixedOrderWithTheirTemplates) {
    RewardManager& rm = Rewards();
    RewardManager::Reward all;
    all.eventProgressItemAmount = 2;
    all.eventType = RewardManager::kWonderfulWeekend;
    all.spellingBeesAmount = 3;
    all.targettedHintAmount = 4;
    all.rocketAmount = 5;
    all.hintAmount = 6;
    all.rewardProgressionPoint = 1;
    all.areaProgressionPoint = 1;
    all.coinAmount = 40;
    // The order comes from SetRewardItems, not from how the fields were filled: they are set above
    // in exactly the reverse order. counterSpawnedCoin is left alone, so the first item also shows
    // that its default is true.
    std::vector<std::string> order;
    for (const auto& item : rm.SetRewardItems(all)) order.push_back(item.templatePath + " " + std::to_string(item.amount));
    EXPECT_EQ(order, (std::vector<std::string>{
                         rm.counterSpawnedCoinItem + " 40", rm.areaProgressRewardItem + " 1",
                         rm.rewardProgressRewardItem + " 1", rm.hintRewardItem_RandomPositions + " 6",
                         rm.rocketRewardItem_RandomPositions + " 5", rm.targettedHintRewardItem_RandomPositions + " 4",
                         rm.spellingBeesRewardItem_RandomPositions + " 3", rm.wonderfulWeekendItem + " 2"}));

    // The coin template by look; no event item without an event.
    struct Look {
        bool counterSpawned, setPosition, random, showText;
        std::string expected;
    };
    // The rows switch the flags off from the left, which shows their rank: a counter-spawned coin
    // wins over a set position, and that wins over random positions.
    const Look looks[] = {{true, true, true, true, rm.counterSpawnedCoinItem},
                          {false, true, true, true, rm.coinRewarItem_SetPosition},
                          {false, false, true, true, rm.coinRewardItem_RandomPositions_NoText},
                          {false, false, true, false, rm.coinRewardItem_RandomPositions},
                          {false, false, false, false, rm.coinRewardItem}};
    for (const Look& l : looks) {
        RewardManager::Reward r;
        r.coinAmount = 1;
        r.counterSpawnedCoin = l.counterSpawned;
        r.spawnPosSet = l.setPosition;
        r.randomPositions = l.random;
        r.showText = l.showText;
        r.eventProgressItemAmount = 1;  // eventType NoEvent: no item
        auto items = rm.SetRewardItems(r);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].templatePath, l.expected);
    }
}

TEST_F(RewardQueue, ACoinCloudNeverHasMoreThanFifteenIconsAndAddsUpAndATapLandsItAtOnce) {
    // 15 is the last amount with one coin per icon; from 16 on, some icon has to carry more than
    // one.
    for (int amount : {1, 2, 5, 15, 16, 29, 30, 100, 1000}) {
        SCOPED_TRACE(::testing::Message() << amount << " coins");
        engine::GameObject* target = scene->CreateObject("target", &canvas->gameObject());
        auto* counter = target->AddBehaviour<UICounter>();
        engine::GameObject* object = scene->Instantiate(Rewards().coinRewardItem, &canvas->gameObject());
        auto* item = object->GetBehaviour<RewardItem>();
        item->templatePath = Rewards().coinRewardItem;
        item->SetItem(amount, {540, 1170}, target, nullptr, true, true, false, 0, true);
        EXPECT_LE(item->copies.size(), 14u);
        EXPECT_EQ(int(item->copies.size()), std::min(amount - 1, 14));
        // The first item is an icon of the cloud and keeps a share, so the sum starts with it: 14
        // copies and itself make 15.
        int sum = item->amount;
        for (const auto& copy : item->copies) sum += copy.Get()->GetBehaviour<RewardItem>()->amount;
        EXPECT_EQ(sum, amount);
        // The tap: the whole cloud lands now and the counter shows the full amount.
        ASSERT_EQ(Rewards().currentItemSequences.size(), 1u);
        // No frame runs between SetItem and this call, so the landing has to be complete inside
        // it.
        Rewards().FastForwardCurrentSequence();
        EXPECT_EQ(counter->currentAmount, amount);
        EXPECT_TRUE(Rewards().currentItemSequences.empty());
        Frame();
        scene->Destroy(target);
        Frame();
    }
}

// The HUD's coin counter against the profile after every kind of payout: once the items
// have played out (or been cut short) it shows what the profile holds.
class CoinCounterPayouts : public ProgressionTest {
protected:
    CoinCounterPayouts() {
        ui = scene->CreateObject("UIManager")->AddBehaviour<UIManager>();
        engine::GameObject* holder = scene->CreateObject("coinCounter", &canvas->gameObject());
        counter = holder->AddBehaviour<UICounter>();
        ui->coinCounter = counter;
        // The coins go in before the counter is initialized, so both start at 500. AddCoins alone
        // does not move the counter.
        Profile().AddCoins(500);
        ui->InitializeCoinCounter();
        Frame();
    }
    UIManager* ui = nullptr;
    UICounter* counter = nullptr;
};

TEST_F(CoinCounterPayouts, EveryPayoutMovesTheCounterByWhatItPaid) {
    struct Case {
        const char* name;
        bool allAtOnce;   // ShowAllRewardItems (event and tournament claims), else ShowNextReward
        bool counterOff;  // the counter is off the screen while the coins fly
        bool cutShort;    // the items are destroyed in flight
    };
    const std::vector<Case> cases = {
        {"a level's coins, one item after another", false, false, false},
        {"a claim's coins, all items at once", true, false, false},
        {"a claim while the counter is away", true, true, false},
        {"a claim whose flight is cut short", true, false, true},
        {"a level's coins cut short", false, false, true},
    };
    // The cases share one profile and one counter, so coins lost in one case would still be
    // missing in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::Reward reward;
        reward.coinAmount = 40;
        reward.hintAmount = 2;
        reward.counterSpawnedCoin = false;
        reward.randomPositions = true;
        if (c.counterOff) counter->gameObject().SetActive(false);
        Rewards().AddReward(reward);
        // Coins count as on the way from the moment they are queued, before any item is shown.
        EXPECT_EQ(ui->CoinsOnTheWay(), 40);
        if (c.allAtOnce) Rewards().ShowAllRewardItems();
        else Rewards().ShowNextReward();
        if (c.cutShort) {
            Run(1.0f);
            // One frame follows, not a full flight, so destroyed items must still hand their coins
            // to the counter and clear the amount on the way.
            for (RewardItem* item : scene->FindObjectsOfType<RewardItem>(true)) scene->Destroy(&item->gameObject());
            Frame();
        } else {
            Run(6);
        }
        if (c.counterOff) counter->gameObject().SetActive(true);
        EXPECT_EQ(ui->CoinsOnTheWay(), 0);
        EXPECT_EQ(counter->currentAmount, Profile().GetCoins());
    }
}

TEST_F(CoinCounterPayouts, ASettleCatchesUpACounterLeftBehind) {
    // Coins booked with no flight at all (nothing tells the counter).
    Profile().AddCoins(14);
    ASSERT_EQ(counter->currentAmount, 500);
    // Emptied first, so that a matching line below can only come from this settle.
    engine::Log::ClearRecent();
    ui->SettleCoinCounter();
    EXPECT_EQ(counter->currentAmount, 514);
    bool logged = false;
    for (const auto& line : engine::Log::Recent()) logged |= line.text.find("Coin counter showed 500") != std::string::npos;
    EXPECT_TRUE(logged);
    // Coins still flying are not counted twice: the counter waits for them.
    RewardManager::Reward reward;
    reward.coinAmount = 30;
    reward.counterSpawnedCoin = false;
    reward.randomPositions = true;
    Rewards().AddReward(reward);
    // If the 30 coins were counted here and again on landing, the counter would end at 574 instead
    // of 544.
    ui->SettleCoinCounter();
    EXPECT_EQ(counter->currentAmount, 514);
    Rewards().ShowAllRewardItems();
    Run(6);
    EXPECT_EQ(counter->currentAmount, 544);
    EXPECT_EQ(Profile().GetCoins(), 544);
}

}  // namespace
}  // namespace Qorbin::testing
