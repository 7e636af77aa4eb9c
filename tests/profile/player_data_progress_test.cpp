// The profile's rules: boosters, area and reward steps, shown areas, events,
// tutorials and the portrait.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "profile/player_data.h"
#include "profile_fixture.h"

namespace Qorbin::testing {
namespace {

using PlayerDataRules = ProfileTest;

TEST_F(PlayerDataRules, SpendHintRefusesWithoutHintsAndCountsAUse) {
    struct Case {
        int hints;
        bool spent;
        int hintsAfter;
        int lifetimeAfter;
    };
    // Only a count above zero can be spent. Zero and -2 are refused and left as they are, -2 not
    // being corrected to 0, and a refused call does not count as a use.
    for (const Case& c : {Case{0, false, 0, 0}, Case{1, true, 0, 1}, Case{-2, false, -2, 0}, Case{5, true, 4, 1}}) {
        SCOPED_TRACE(c.hints);
        // A new profile for each case makes the lifetime count start at 0; otherwise the last case
        // would read 2.
        Restart();
        PlayerData& p = Profile();
        p.SetHintAmount(c.hints);
        // Hints are paid from their own count, so the coins must stay the same whether or not the
        // call succeeds.
        const int coins = p.GetCoins();
        engine::Log::ClearRecent();
        EXPECT_EQ(p.SpendHint(), c.spent);
        EXPECT_EQ(p.GetHintAmount(), c.hintsAfter);
        EXPECT_EQ(p.GetLifetimeHintUsage(), c.lifetimeAfter);
        EXPECT_EQ(p.GetCoins(), coins);
        // The report carries the lifetime count from before this use.
        EXPECT_EQ(engine::Log::RecentContains("GAMELOG\nhint_used level_id 1 total_usage 0"), c.spent);
    }
}

TEST_F(PlayerDataRules, OtherBoostersSpendWithoutCheckingAndCountLifetimeUses) {
    // A new profile starts with 2 rockets, 2 targetted hints and no bees. Three rockets spent give
    // -1, one targetted hint leaves 1, and 3 - 2 leaves 1 bee.
    PlayerData& p = Profile();
    p.SpendRocket();
    p.SpendRocket();
    p.SpendRocket();  // callers check first: the count may go below zero
    p.SpendTargettedHint();
    p.AddSpellingBees(3);
    p.SpendSpellingBees(2);
    EXPECT_EQ(p.GetRocketAmount(), -1);
    EXPECT_EQ(p.GetLifetimeRocketUsage(), 3);
    EXPECT_EQ(p.GetTargettedHintAmount(), 1);
    EXPECT_EQ(p.GetLifetimeTargettedHintUsage(), 1);
    EXPECT_EQ(p.GetSpellingBeesAmount(), 1);
}

TEST_F(PlayerDataRules, CollectiblesOnlyCoinsAddCoins) {
    PlayerData& p = Profile();
    // Coin is in the list twice and adds one each time, which gives the 2 below; the other four
    // types must add nothing.
    for (CollectibleType t : {CollectibleType::None, CollectibleType::Coin, CollectibleType::Creme,
                              CollectibleType::ChefsCup, CollectibleType::BakeryStar, CollectibleType::Coin}) {
        p.CollectCollectible(t, false);
    }
    EXPECT_EQ(p.GetCoins(), 2);
}

TEST_F(PlayerDataRules, AdvanceLevelMovesTheLevelAndClearsThePerLevelFlags) {
    PlayerData& p = Profile();
    // All four flags start as true, so the checks below can tell a flag that was cleared from one
    // that was left alone.
    p.SetCurrentLevelPlayed(true);
    p.SetSpellingBeesUsed(true);
    p.SetCurrentLevelCollectiblesPlaced(true);
    p.SetBonusWordFound(true);
    p.AdvanceLevel();
    EXPECT_EQ(PlayerData::GameLevel, 2);
    // The level is held twice, in the static member and in the saved data. Advancing has to change
    // both, or the file would keep the old level.
    EXPECT_EQ(p.GetPlayerData().gameLevel, 2);
    EXPECT_FALSE(p.GetCurrentLevelPlayed());
    EXPECT_FALSE(p.GetSpellingBeesUsed());
    EXPECT_FALSE(p.GetCurrentLevelCollectiblesPlaced());
    EXPECT_TRUE(p.GetBonusWordFound()) << "a lifetime flag";
}

TEST_F(PlayerDataRules, AreaProgressFillsTheAreaAndDropsTheExcess) {
    struct Case {
        int progress, amount;
        int progressAfter, areaAfter;
    };
    // Capacity 10, area 1.
    const Case cases[] = {{8, 3, 0, 2}, {8, 1, 9, 1}, {9, 1, 0, 2}, {5, 0, 5, 1}, {5, -2, 5, 1}, {0, 10, 0, 2}};
    // 8 + 3 is 11, which passes 10: the area goes to 2 and progress to 0, and the 1 left over is
    // lost. Reaching 10 exactly, as 9 + 1 does, also completes the area. Zero and negative amounts
    // change nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.progress << " + " << c.amount);
        Restart();
        PlayerData& p = Profile();
        // Set directly in the saved data, so that the starting point does not depend on the method
        // being tested.
        p.GetPlayerData().currentAreaProgress = c.progress;
        p.IncreaseAreaProgress(c.amount);
        EXPECT_EQ(p.GetCurrentAreaProgress(), c.progressAfter);
        EXPECT_EQ(p.GetCurrentAreaIndex(), c.areaAfter);
    }
    Areas().areaLevelList.areaLevelList = {{1, 4}};
    // The capacity is looked up in the area list when asked for: it was 10 in the loop and is 4
    // now without a restart. The last case left the profile in area 2, and the list's one entry
    // still answers for it.
    EXPECT_EQ(Profile().GetCurrentAreaProgressCapacity(), 4);
}

TEST_F(PlayerDataRules, RewardProgressTakesOneStepPerCall) {
    PlayerData& p = Profile();
    // Amounts of zero or less are ignored. Any positive amount counts as a single step, so 1 and
    // then 5 bring the progress to 2, not 6.
    p.IncreaseRewardProgress(0);
    p.IncreaseRewardProgress(-1);
    EXPECT_EQ(p.GetCurrentRewardProgress(), 0);
    p.IncreaseRewardProgress(1);
    p.IncreaseRewardProgress(5);
    EXPECT_EQ(p.GetCurrentRewardProgress(), 2);
    EXPECT_EQ(p.GetCurrentRewardProgressCapacity(), 10);
}

TEST_F(PlayerDataRules, TheShownAreaFallsBackToTheNextOneThenToTheFirst) {
    // Areas 1..3 exist.
    struct Case {
        int shown, asked, stored;
    };
    // An area that exists is stored as asked. Otherwise the one after the area shown so far is
    // tried: 2 shown and 7 asked gives 3. With 3 shown there is no area 4, so it starts again at
    // 1. What was asked plays no further part, so 0 and -1 act like 9.
    for (const Case& c : {Case{1, 2, 2}, Case{1, 3, 3}, Case{2, 7, 3}, Case{3, 9, 1}, Case{3, 0, 1}, Case{1, -1, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.shown << " asked " << c.asked);
        PlayerData& p = Profile();
        p.GetPlayerData().latestShownAreaIndex = c.shown;
        p.SetLatestShownAreaIndex(c.asked);
        EXPECT_EQ(p.GetLatestShownAreaIndex(), c.stored);
    }
}

TEST_F(PlayerDataRules, ParticipatedEventsKeepOneEntryPerEvent) {
    PlayerData& p = Profile();
    // Adding an event that is already listed changes nothing, and it keeps its first place: cc_7
    // stays in front of dw_1.
    p.AddToParticipatedEvents("cc_7");
    p.AddToParticipatedEvents("dw_1");
    p.AddToParticipatedEvents("cc_7");
    EXPECT_EQ(p.GetLatestParticipatedEvents(), (std::vector<std::string>{"cc_7", "dw_1"}));
    EXPECT_TRUE(p.IsInParticipatedEvents("dw_1"));
    p.RemoveFromParticipatedEvents("cc_7");
    // Removing an event that is not listed is allowed and leaves the list as it was.
    p.RemoveFromParticipatedEvents("never");
    EXPECT_EQ(p.GetLatestParticipatedEvents(), (std::vector<std::string>{"dw_1"}));
    // This replaces the whole list instead of adding to it, so dw_1 is gone afterwards.
    p.SetParticipatedEvents({"a", "b"});
    EXPECT_FALSE(p.IsInParticipatedEvents("dw_1"));
    EXPECT_TRUE(p.IsInParticipatedEvents("b"));
}

TEST_F(PlayerDataRules, EventCollectibleCountersLiveInThePreferenceStore) {
    PlayerData& p = Profile();
    // A counter that was never stored reads as 0, so callers need not create it first.
    EXPECT_EQ(p.GetCurrentGameEventCollectible("cc_7"), 0);
    p.AddCurrentGameEventCollectible("cc_7", 2);
    p.AddCurrentGameEventCollectible("cc_7", 2);
    EXPECT_EQ(p.GetCurrentGameEventCollectible("cc_7"), 4);
    // The key is a fixed prefix followed by the event's id, which keeps the counts of different
    // events apart. Changing the prefix would lose the counts players already have.
    EXPECT_EQ(prefs->GetInt("CurrentEventCollectible_cc_7"), 4);
    EXPECT_EQ(p.GetCurrentGameEventCollectible("cc_8"), 0);
    p.DeleteCurrentGameEventCollectible("cc_7");
    // Nothing was stored for this event; deleting its counter must still be harmless.
    p.DeleteCurrentGameEventCollectible("cc_8");
    EXPECT_FALSE(prefs->HasKey("CurrentEventCollectible_cc_7"));
    EXPECT_EQ(p.GetCurrentGameEventCollectible("cc_7"), 0);
}

TEST_F(PlayerDataRules, TutorialsAreListedInCompletionOrder) {
    PlayerData& p = Profile();
    EXPECT_EQ(p.GetLatestCompletedTutorialId(), "");
    p.GetPlayerData().currentTutorialId = "hint";
    p.SetTutorialIsOn(true);
    p.SetTutorialStepCount(2);
    // The current tutorial is reported as unfinished until its id is in the completed list; after
    // that the answer is an empty string.
    EXPECT_EQ(p.GetUnfinishedTutorialId(), "hint");
    p.AddCompletedTutorial("hint");
    p.AddCompletedTutorial("rocket");
    EXPECT_EQ(p.GetUnfinishedTutorialId(), "");
    // The latest one is the last added, so the list must keep the order of completion and not be
    // sorted.
    EXPECT_EQ(p.GetLatestCompletedTutorialId(), "rocket");
    EXPECT_TRUE(p.IsTutorialAlreadyCompleted("hint"));
    EXPECT_FALSE(p.IsTutorialAlreadyCompleted("spatula"));
    // Completing a tutorial does not set the step index back; it still holds the 2 from above.
    EXPECT_EQ(p.GetCurrentTutorialStepIndex(), 2);
}

TEST_F(PlayerDataRules, ThePortraitIsPickedOnceFromTheFolder) {
    // This root does not exist, so the folder has no pictures. The empty name returned must not be
    // stored as the choice, or the call further down could not pick one.
    engine::Resources none({dir.path() + "/no-such-root"});
    engine::Resources::SetCurrent(&none);
    engine::Log::ClearRecent();
    EXPECT_EQ(Profile().GetProfilePictureName(), "");
    EXPECT_TRUE(engine::Log::RecentContains("No profile pictures in ChefsCup/ProfilePictures/"));

    dir.Put("res/ChefsCup/ProfilePictures/chef1.png", "x");
    dir.Put("res/ChefsCup/ProfilePictures/chef2.png", "x");
    dir.Put("res/ChefsCup/ProfilePictures/chef3.svg", "x");
    engine::Resources pictures({dir.path() + "/res"});
    engine::Resources::SetCurrent(&pictures);
    // Names come back without folder or extension, and the .svg file counts as a picture like the
    // .png files.
    const std::string name = Profile().GetProfilePictureName();
    EXPECT_TRUE(name == "chef1" || name == "chef2" || name == "chef3") << name;
    // A single repeat could agree by luck. If each call picked again evenly among three pictures,
    // five repeats would all agree about once in 243 runs.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Profile().GetProfilePictureName(), name);
    // The resource object is a local variable, so the global pointer to it has to be cleared
    // before the test returns.
    engine::Resources::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Qorbin::testing

namespace Qorbin::testing {
namespace {

// Every counter the profile adds to holds at the int limits instead of wrapping
// (a wrap is undefined behaviour, and would turn a rich player into a debtor).
TEST_F(PlayerDataRules, CountsSaturateAtTheIntLimits) {
    // Being constexpr, both limits can be used inside the lambdas below without being captured.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        // Works on the raw saved data, because the limit values could not be reached through the
        // ordinary calls in one step.
        std::function<void(PlayerSaveData&)> before;
        std::function<void(PlayerData&)> change;
        std::function<int(PlayerData&)> read;
        int expected;
    };
    // Both directions are covered. SpendCoins(kMin) on 5 coins would give 2147483653, above the
    // int maximum of 2147483647, and kMin cannot even be negated as an int. AddCoins(4) on kMax -
    // 10 gives the plain sum kMax - 6, so values near the limit are not pulled up to it. The
    // lifetime Hints case relies on the 3 hints of a new profile, since SpendHint would otherwise
    // refuse. In the area cases the next index after kMax does not exist: a filled area stays
    // there, and the shown area goes back to 1.
    const Case cases[] = {
        {"AddCoins(1) at the top", [](auto& d) { d.coinAmount = kMax; }, [](auto& p) { p.AddCoins(1); },
         [](auto& p) { return p.GetCoins(); }, kMax},
        {"AddCoins(max) at the top", [](auto& d) { d.coinAmount = kMax; }, [](auto& p) { p.AddCoins(kMax); },
         [](auto& p) { return p.GetCoins(); }, kMax},
        {"AddCoins below the top", [](auto& d) { d.coinAmount = kMax - 10; }, [](auto& p) { p.AddCoins(4); },
         [](auto& p) { return p.GetCoins(); }, kMax - 6},
        {"SpendCoins at the bottom", [](auto& d) { d.coinAmount = kMin; }, [](auto& p) { p.SpendCoins(1); },
         [](auto& p) { return p.GetCoins(); }, kMin},
        {"SpendCoins(min)", [](auto& d) { d.coinAmount = 5; }, [](auto& p) { p.SpendCoins(kMin); },
         [](auto& p) { return p.GetCoins(); }, kMax},
        {"collected coin", [](auto& d) { d.coinAmount = kMax; },
         [](auto& p) { p.CollectCollectible(CollectibleType::Coin, true); }, [](auto& p) { return p.GetCoins(); }, kMax},
        {"AddHint", [](auto& d) { d.hintAmount = kMax; }, [](auto& p) { p.AddHint(3); },
         [](auto& p) { return p.GetHintAmount(); }, kMax},
        {"AddTargettedHint", [](auto& d) { d.targettedHintAmount = kMax; }, [](auto& p) { p.AddTargettedHint(3); },
         [](auto& p) { return p.GetTargettedHintAmount(); }, kMax},
        {"AddRockets", [](auto& d) { d.rocketAmount = kMax; }, [](auto& p) { p.AddRockets(3); },
         [](auto& p) { return p.GetRocketAmount(); }, kMax},
        {"SpendRocket at the bottom", [](auto& d) { d.rocketAmount = kMin; }, [](auto& p) { p.SpendRocket(); },
         [](auto& p) { return p.GetRocketAmount(); }, kMin},
        {"SpendTargettedHint at the bottom", [](auto& d) { d.targettedHintAmount = kMin; },
         [](auto& p) { p.SpendTargettedHint(); }, [](auto& p) { return p.GetTargettedHintAmount(); }, kMin},
        {"AddSpellingBees", [](auto& d) { d.spellingBeesAmount = kMax; }, [](auto& p) { p.AddSpellingBees(10); },
         [](auto& p) { return p.GetSpellingBeesAmount(); }, kMax},
        {"SpendSpellingBees(-1)", [](auto& d) { d.spellingBeesAmount = kMax; }, [](auto& p) { p.SpendSpellingBees(-1); },
         [](auto& p) { return p.GetSpellingBeesAmount(); }, kMax},
        {"lifetime Hints", [](auto& d) { d.lifetimeHintUsage = kMax; }, [](auto& p) { p.SpendHint(); },
         [](auto& p) { return p.GetLifetimeHintUsage(); }, kMax},
        {"lifetime Spatulas", [](auto& d) { d.lifetimeTargettedHintUsage = kMax; },
         [](auto& p) { p.AddLifetimeTargettedHintUsage(); }, [](auto& p) { return p.GetLifetimeTargettedHintUsage(); }, kMax},
        {"lifetime Whisks", [](auto& d) { d.lifetimeRocketUsage = kMax; }, [](auto& p) { p.SpendRocket(); },
         [](auto& p) { return p.GetLifetimeRocketUsage(); }, kMax},
        {"reward steps", [](auto& d) { d.currentRewardProgress = kMax; }, [](auto& p) { p.IncreaseRewardProgress(1); },
         [](auto& p) { return p.GetCurrentRewardProgress(); }, kMax},
        {"AdvanceLevel", [](auto& d) { d.gameLevel = kMax; }, [](auto& p) { p.AdvanceLevel(); },
         [](auto&) { return PlayerData::GameLevel; }, kMax},
        {"AdvanceArea", [](auto& d) { d.currentAreaIndex = kMax; }, [](auto& p) { p.AdvanceArea(); },
         [](auto& p) { return p.GetCurrentAreaIndex(); }, kMax},
        {"area progress past the top fills the area", [](auto& d) { d.currentAreaProgress = kMax - 1; },
         [](auto& p) { p.IncreaseAreaProgress(kMax); }, [](auto& p) { return p.GetCurrentAreaIndex(); }, 2},
        {"the last area filled", [](auto& d) { d.currentAreaIndex = kMax; },
         [](auto& p) { p.IncreaseAreaProgress(kMax); }, [](auto& p) { return p.GetCurrentAreaIndex(); }, kMax},
        {"the shown area after the last one", [](auto& d) { d.latestShownAreaIndex = kMax; },
         [](auto& p) { p.SetLatestShownAreaIndex(kMin); }, [](auto& p) { return p.GetLatestShownAreaIndex(); }, 1},
        {"event items", [](auto&) {},
         [](auto& p) { p.AddCurrentGameEventCollectible("cc_1", kMax); p.AddCurrentGameEventCollectible("cc_1", 2); },
         [](auto& p) { return p.GetCurrentGameEventCollectible("cc_1"); }, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Event counters are kept in the preference store and not in the profile, so they are
        // cleared separately for each case.
        prefs->DeleteAll();
        PlayerData& p = Profile();
        c.before(p.GetPlayerData());
        // The lambda changed only the saved field, while a load would have set the static member
        // too. Without this copy the AdvanceLevel case would have kMax in one and 1 in the other.
        PlayerData::GameLevel = p.GetPlayerData().gameLevel;
        // The result is read only after this call returns, so a case with two calls, such as the
        // event items, is judged by the final count.
        c.change(p);
        EXPECT_EQ(c.read(p), c.expected);
    }
}

}  // namespace
}  // namespace Qorbin::testing
