// The level controller meets the screen flow: which screen a level number
// without a level file lands on, and what closing a level during the area
// change leaves behind.

#include <gtest/gtest.h>

#include <string>

#include "puzzle/board_fixture.h"

namespace Qorbin::testing {
namespace {

class LevelFlow : public BoardTest {};

// Past the last level, or a number no level can have: home, "COMING SOON", and
// the play button shows the toast instead of a level.
TEST_F(LevelFlow, ALevelNumberWithoutAFileLandsOnTheHomeScreen) {
    PutLevel("Levels/level1", kCrossLevel);
    for (int number : {2, 0, -3}) {
        SCOPED_TRACE(number);
        profile->GetPlayerData().gameLevel = number;
        PlayerData::GameLevel = number;
        ui->screen = UIManager::Screen::Start;
        game->Init();
        ui->Init();
        Wait(1);
        EXPECT_EQ(ui->screen, UIManager::Screen::Home);
        EXPECT_FALSE(game->isInGame);
        EXPECT_EQ(ui->levelLabel, "COMING SOON");
        EXPECT_FALSE(ui->clickBlockActive);
        engine::Log::ClearRecent();
        game->OnStart(false);
        EXPECT_FALSE(game->isInGame);
        EXPECT_EQ(CountLines("Toast: More Levels Coming Soon"), 1);
    }
    profile->GetPlayerData().gameLevel = 1;
    PlayerData::GameLevel = 1;
    game->Init();
    EXPECT_TRUE(game->isInGame) << "a level with a file starts at once";
}

// Level 2 opens a new area: its controls wait 2.3 s for the area change.
class AreaChange : public BoardTest {
protected:
    void SetUp() override {
        PutLevel("Levels/level2", kCrossLevel);
        profile->GetPlayerData().gameLevel = 2;
        PlayerData::GameLevel = 2;
        profile->SetCurrentLevelPlayed(false);
        ASSERT_EQ(profile->GetCurrentAreaProgress(), 0);
        game->OnStart(false);
        ASSERT_TRUE(game->isInGame);
    }
};

TEST_F(AreaChange, TheControlsReleaseTheBlockerOnceTheyAreUp) {
    Wait(2.0f);
    EXPECT_NE(ui->screen, UIManager::Screen::Level) << "still in the area change";
    Wait(1.0f);
    EXPECT_EQ(ui->screen, UIManager::Screen::Level);
    EXPECT_FALSE(ui->clickBlockActive);
    EXPECT_EQ(wheel->letters.size(), 7u);
}

TEST_F(AreaChange, ClosingTheLevelCancelsTheControlsStillToCome) {
    Wait(1.0f);
    ui->GameToMenu();
    Wait(3.0f);
    EXPECT_EQ(ui->screen, UIManager::Screen::Home);
    EXPECT_FALSE(ui->clickBlockActive);
    EXPECT_FALSE(game->isInGame);
    EXPECT_TRUE(wheel->letters.empty()) << "no wheel over the home screen";
}

}  // namespace
}  // namespace Qorbin::testing
