/*
 * Plays the success popup frame by frame and checks what it shows, in which order, and what is
 * left booked when it ends. Play() creates the popup, samples the shown rewards after each frame
 * and turns the changes into text, tapping the chest whenever it waits. The test runs this over a
 * table of cases, each on a freshly restarted scene, then compares the coins, both progress bars
 * and the way home. Play() leaves its popup and the chest's turn in the fixture for the checks
 * that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/progression_fixture.h"
#include "ui/ui_counter.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {
namespace {

// A type outside the four named ones reads "Other", so an unexpected reward shows up as a mismatch
// in the compared list.
const char* Kind(RewardManager::RewardType type) {
    switch (type) {
        case RewardManager::RewardType::Coin: return "Coin";
        case RewardManager::RewardType::SpellingBees: return "TastyLetters";
        case RewardManager::RewardType::AreaProgress: return "Area";
        case RewardManager::RewardType::RewardProgress: return "Tier";
        default: return "Other";
    }
}

class SuccessPopupOrder : public ProgressionTest {
protected:
    SuccessPopupOrder() { ui = scene->CreateObject("UIManager")->AddBehaviour<UIManager>(); }

    // Plays a popup to its end, tapping the chest when it waits; returns what it showed, in order.
    std::vector<std::string> Play() {
        engine::GameObject* object = scene->Instantiate("SuccessPopup", &canvas->gameObject());
        ui->successPopupObject = object;
        popup = object->GetBehaviour<SuccessPopup>();
        // The loop asks the handle before each use, because a frame can destroy the popup and
        // leave the raw pointer dangling.
        engine::Handle<SuccessPopup> handle(popup);
        std::vector<std::string> shown;
        std::string last;
        // The cap of 1800 frames makes a popup that never finishes fail the comparison instead of
        // hanging the run.
        for (int frame = 0; frame < 60 * 30 && handle.Get() && !handle.Get()->tapToContinue; ++frame) {
            Frame();
            std::string now;
            for (const auto& item : Rewards().showing) {
                now.append(now.empty() ? "" : "+").append(Kind(item.type)).append(" ").append(std::to_string(item.amount));
            }
            // Only changes are recorded, yet a frame showing nothing clears last, so the same
            // reward shown again after a gap is listed twice.
            if (!now.empty() && now != last) shown.push_back(now);
            last = now;
            if (SuccessPopup* p = handle.Get(); p && p->waitingForClick) {
                shown.push_back("chest");
                // Read before the tap, so it is the turn at which the chest was waiting.
                turn = p->progressionRewardTurn;
                p->ClickToFastForward();
            }
        }
        return shown;
    }

    UIManager* ui = nullptr;
    SuccessPopup* popup = nullptr;
    int turn = 0;
};

TEST_F(SuccessPopupOrder, TheChestComesAtTheTierGiftsTurnAndOnlyWhenTheBarFills) {
    struct Case {
        const char* name;
        int progress;
        std::vector<std::string> bonusWords;
        std::vector<std::string> shown;
        int chestTurn;
    };
    const Case cases[] = {
        {"fills, no bonus words", 5, {}, {"Coin 30", "Tier 1", "chest", "Coin 100+TastyLetters 5", "Area 1"}, 3},
        {"fills, bonus words", 5, {"PAS", "SPA"},
         {"Coin 30", "Coin 2", "Tier 1", "chest", "Coin 100+TastyLetters 5", "Area 1"}, 4},
        {"does not fill", 2, {"PAS"}, {"Coin 30", "Coin 1", "Tier 1", "Area 1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ui = scene->CreateObject("UIManager")->AddBehaviour<UIManager>();
        canvas = engine::Canvas::Create(*scene, "canvas");
        wheel = scene->CreateObject("letterBallParent")->AddBehaviour<PuzzleManager>();
        RewardManager::RegisterTemplates(*scene);
        SuccessPopup::RegisterTemplates(*scene);
        // Progress 5 plus this level's 1 reaches the first tier's 6, which pays 100 coins and 5
        // letters; 2 + 1 = 3 does not.
        Rewards().tl = Tiers({{6, 100, 5}, {16, 200, 0}});
        Frame();
        PlayerData::GameLevel = 2;
        Profile().GetPlayerData().currentRewardProgress = c.progress;
        Rewards().UpdateCurrentRewardTier();
        wheel->foundBagWords = c.bonusWords;
        turn = 0;

        EXPECT_EQ(Play(), c.shown);
        EXPECT_EQ(turn, c.chestTurn);
        EXPECT_TRUE(wheel->foundBagWords.empty());
        // Everything was booked when queued; the bars took their steps.
        EXPECT_EQ(Profile().GetCoins(), 30 + int(c.bonusWords.size()) + (c.chestTurn ? 100 : 0));
        EXPECT_EQ(popup->GetAreaProgressBar()->currentAmount, 1);
        EXPECT_EQ(popup->GetRewardProgressBar()->currentAmount, c.chestTurn ? 0 : c.progress + 1);
        // It goes home once, 2 s later; a tap meanwhile closes it at once instead.
        engine::Handle<SuccessPopup> handle(popup);
        popup->ClickToFastForward();
        Run(0.1f);
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_EQ(ui->screen, UIManager::Screen::Home);
    }
}

}  // namespace
}  // namespace Qorbin::testing
