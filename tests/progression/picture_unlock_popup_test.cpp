// The bonus level's popup: it queues and shows the coins of the player's level
// band, waits for a press once they have flown, and goes home on it.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/picture_unlock_success_popup.h"
#include "progression/progression_fixture.h"
#include "puzzle/text_wave_animation.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {
namespace {

// The popup ends by going home, so the reward scene needs a UI manager whose screen can be
// checked.
class PictureUnlockPopup : public ProgressionTest {
protected:
    PictureUnlockPopup() {
        ui = scene->CreateObject("UIManager")->AddBehaviour<UIManager>();
        ui->autoStartNextLevel = false;
    }
    UIManager* ui = nullptr;
};

TEST_F(PictureUnlockPopup, PaysTheCoinsOfTheLevelBandThenWaitsForAPressAndGoesHome) {
    struct Case {
        int gameLevel, coins;
    };
    // Levels 50 and 151 sit right at the edges of their bands, 60 inside the middle one.
    for (Case c : {Case{50, 100}, Case{60, 85}, Case{151, 50}}) {
        SCOPED_TRACE("profile level " + std::to_string(c.gameLevel));
        PlayerData::GameLevel = c.gameLevel;
        // Read anew for each case, because the coins of the earlier cases stay in the profile.
        const int before = PlayerData::instance()->GetCoins();
        engine::GameObject* object = scene->Instantiate("PictureUnlockSuccessPopup", &canvas->gameObject());
        ASSERT_NE(object, nullptr);
        // A handle, so that the popup's end can be checked without touching a destroyed object.
        engine::Handle<PictureUnlockSuccessPopup> popup(object->GetBehaviour<PictureUnlockSuccessPopup>());
        ASSERT_TRUE(popup.Get());
        Frame();
        EXPECT_EQ(popup->amount, c.coins);
        EXPECT_EQ(popup->amountText->text(), std::to_string(c.coins));
        EXPECT_EQ(PlayerData::instance()->GetCoins(), before + c.coins) << "credited when queued";
        EXPECT_EQ(popup->animatedText->targetText->text(), "BONUS LEVEL COMPLETE!");
        EXPECT_FALSE(popup->waitingForClick) << "the coins fly first";

        // Presses land the coins in flight; the continue button comes in after them.
        for (int frame = 0; frame < 60 * 10 && !popup->waitingForClick; ++frame) {
            // Every thirtieth pass presses instead of stepping a frame. The loop stops as soon as
            // waitingForClick is set, because one more press would already close the popup; the
            // limit of 600 passes ends the test if it never is.
            if (frame % 30 == 29) popup->ClickToFastForward();
            else Frame();
        }
        ASSERT_TRUE(popup->waitingForClick);
        EXPECT_FALSE(Rewards().IsThereAnotherRewardOnQueue());
        EXPECT_FLOAT_EQ(popup->continueButton->transform().localScale().x, 1.0f);

        // The same call as in the loop: before waitingForClick is set it hurries the coins, after
        // that it closes the popup.
        popup->ClickToFastForward();
        EXPECT_FALSE(popup->waitingForClick);
        Frame();
        EXPECT_FALSE(popup.Get()) << "the popup goes with the press";
        Run(2);
        EXPECT_EQ(ui->screen, UIManager::Screen::Home);
    }
}

}  // namespace
}  // namespace Qorbin::testing
