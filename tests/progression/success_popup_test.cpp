#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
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

    // A fresh scene with the HUD, the wheel and the popup's templates, on two gift tiers.
    void NewPopupScene() {
        Restart();
        ui = scene->CreateObject("UIManager")->AddBehaviour<UIManager>();
        canvas = engine::Canvas::Create(*scene, "canvas");
        wheel = scene->CreateObject("letterBallParent")->AddBehaviour<PuzzleManager>();
        RewardManager::RegisterTemplates(*scene);
        SuccessPopup::RegisterTemplates(*scene);
        Rewards().tl = Tiers({{6, 100, 5}, {16, 200, 0}});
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
        NewPopupScene();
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

// A tap during the payouts lands them all at once; left alone they take their time.
TEST_F(SuccessPopupOrder, ATapDuringThePayoutsFinishesThemAtOnce) {
    struct Case {
        const char* name;
        int progress;              // 5 fills the first tier
        std::vector<std::string> bonusWords;
        float tapAfter;            // seconds after the popup came; below 0: nobody taps
        int taps;                  // taps in the same frame
    };
    const Case cases[] = {
        {"nobody taps, the bar fills", 5, {}, -1, 0},
        {"nobody taps, no chest", 2, {"PAS"}, -1, 0},
        {"first frame", 5, {"PAS"}, 0, 1},
        {"level coins in flight", 5, {}, 0.5f, 1},
        {"chest on its way", 5, {}, 2.4f, 1},
        {"no chest, late", 2, {"PAS", "SPA"}, 2.0f, 1},
        {"taps in quick succession", 5, {"PAS"}, 0.6f, 3},
    };
    float untouched[2] = {0, 0};
    int untouchedRuns = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewPopupScene();
        // The HUD's coin counter, showing what the profile had before the level.
        engine::GameObject* coinObject = scene->CreateObject("coins", &canvas->gameObject());
        engine::Text* coinText = coinObject->AddBehaviour<engine::Text>();
        UICounter* coins = coinObject->AddBehaviour<UICounter>();
        coins->counterText = coinText;
        ui->coinCounter = coins;
        Frame();
        PlayerData::GameLevel = 2;
        Profile().GetPlayerData().currentRewardProgress = c.progress;
        Rewards().UpdateCurrentRewardTier();
        coins->InitializeCounter(Profile().GetCoins(), 0);
        wheel->foundBagWords = c.bonusWords;

        engine::GameObject* object = scene->Instantiate("SuccessPopup", &canvas->gameObject());
        ui->successPopupObject = object;
        engine::Handle<SuccessPopup> handle(object->GetBehaviour<SuccessPopup>());
        const bool fills = c.progress == 5;
        float t = 0;
        for (int frame = 0; frame < 60 * 30 && handle.Get() && !handle.Get()->tapToContinue; ++frame) {
            Frame();
            t += 1.0f / 60;
            SuccessPopup* p = handle.Get();
            if (!p) break;
            if (p->waitingForClick) p->ClickToFastForward();  // the chest, as a player opens it
            if (c.tapAfter >= 0 && t >= c.tapAfter) {
                for (int i = 0; i < c.taps; ++i) {
                    if (handle.Get()) handle.Get()->ClickToFastForward();
                }
                break;
            }
        }
        SuccessPopup* p = handle.Get();
        if (c.taps > 1) {
            // The first tap finished the payouts, the next one went home.
            Run(0.1f);
            EXPECT_EQ(handle.Get(), nullptr);
            EXPECT_EQ(ui->screen, UIManager::Screen::Home);
            EXPECT_EQ(coins->currentAmount, Profile().GetCoins());
            continue;
        }
        ASSERT_NE(p, nullptr);
        if (c.tapAfter < 0) untouched[untouchedRuns++] = t;
        // Finished in the tap's own frame: nothing queued or in flight, every total shown.
        EXPECT_TRUE(p->tapToContinue);
        EXPECT_FALSE(Rewards().IsThereAnotherRewardOnQueue());
        EXPECT_TRUE(Rewards().currentItemSequences.empty());
        if (c.tapAfter >= 0) {
            EXPECT_EQ(coins->currentAmount, Profile().GetCoins());
            EXPECT_EQ(coinText->text(), std::to_string(Profile().GetCoins()));
            EXPECT_FLOAT_EQ(p->GetAreaProgressBar()->fillSlider->value(), 1);
            EXPECT_FLOAT_EQ(p->GetRewardProgressBar()->fillSlider->value(), fills ? 0 : c.progress + 1);
        }
        EXPECT_EQ(p->GetAreaProgressBar()->currentAmount, 1);
        EXPECT_EQ(p->GetRewardProgressBar()->currentAmount, fills ? 0 : c.progress + 1);
        // The next tap goes home at once.
        p->ClickToFastForward();
        Run(0.1f);
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_EQ(ui->screen, UIManager::Screen::Home);
        EXPECT_EQ(coins->currentAmount, Profile().GetCoins());
    }
    // Left alone, each reward flies its full course: these are the popup's own timings
    // (3 rewards, the chest and the gift; 4 rewards without a chest), to the frame.
    EXPECT_NEAR(untouched[0], 6.033f, 0.01f);
    EXPECT_NEAR(untouched[1], 3.633f, 0.01f);
}

}  // namespace
}  // namespace Qorbin::testing
