// The pace of a level's end, untouched, on level 2 (NET, NUT, TUNE; no bonus word):
// from the release of the last word the letters land (0.6 s for four), the level
// closes 0.25 s later and the popup is asked for when the board has gone (0.5 s);
// it comes once the right column has slid out (0.5 s) and shows its first payout
// 0.3 s later. "Tap to continue" follows the last payout; home comes 2 s after it,
// and Play takes a press once the home screen is in. No wait of our own in between.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "play/game_run.h"
#include "progression/reward_manager.h"
#include "progression/success_popup.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;

TEST(LevelEndPace, FromTheLastWordToAPressablePlayButton) {
    const fs::path dir = fs::temp_directory_path() / ("crumbelle_pace_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "PlayerData.json")
        << R"({"gameLevel": 2, "completedTutorialIdList": ["traceFirstWord", "firstBonusWord", "hintButton",)"
        << R"( "spatulaButton", "creamWhiskButton", "tastyLetterButton", "bakeryLevel"]})";
    testing::GameRun game;
    game.seed = 1;
    game.Start(dir, "2026/05/01 10:00:00 AM");
    game.Play("press levelButton\nwait 2.5\ntrace NET\nwait 1\ntrace NUT\nwait 1\ntrace TUNE\n");
    ASSERT_EQ(game.Dump()["profile"]["gameLevel"], 3);

    // Seconds from the release of TUNE to each moment, counted in frames.
    std::optional<float> popup, payout, tapToContinue, home, play;
    constexpr float kFrame = 1.0f / 60;
    for (int frame = 1; frame <= 60 * 20 && !play; ++frame) {
        game.Play("frames 1\n");
        const float t = float(frame) * kFrame;
        SuccessPopup* shown = SuccessPopup::Current();
        RewardManager* rewards = RewardManager::instance();
        UIManager* ui = UIManager::instance();
        ASSERT_TRUE(rewards && ui);
        if (!popup && shown) popup = t;
        if (!payout && shown && !rewards->showing.empty()) payout = t;
        if (!tapToContinue && shown && shown->tapToContinue) tapToContinue = t;
        if (!home && tapToContinue && ui->screen == UIManager::Screen::Home) home = t;
        UIElementAnimator* level = ui->levelButton.Get();
        engine::Button* button = level ? level->gameObject().GetBehaviour<engine::Button>() : nullptr;
        if (home && button && button->IsInteractable() && !ui->clickBlockActive) play = t;
    }
    ASSERT_TRUE(popup && payout && tapToContinue && home && play);
    RecordProperty("secondsToPlay", std::to_string(*play));
    // Two frames either way: the moments fall between frames.
    const float slack = 2 * kFrame;
    EXPECT_NEAR(*popup, 0.6f + 0.25f + 0.5f + 0.5f, slack);
    EXPECT_NEAR(*payout - *popup, 0.3f, slack);
    EXPECT_NEAR(*home - *tapToContinue, 2.0f, slack);
    // The bag slides out (0.5 s), then Play bounces in 0.1 s later over 0.6 s.
    EXPECT_NEAR(*play - *home, 0.5f + 0.1f + 0.6f, slack);
    std::printf("pace: popup %.3f s, first payout %.3f s, tap to continue %.3f s, home %.3f s, Play %.3f s\n",
                *popup, *payout, *tapToContinue, *home, *play);
    game.app.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Qorbin::App
