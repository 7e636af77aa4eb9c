// Words completed through their tiles, the level's end and close, and the idle helps.
#include "puzzle/board_fixture.h"

namespace Qorbin::testing {
namespace {

// The crossword without TOE, so no other word fills SEAT's T and the level has four answers
// instead of five.
const std::string kFourWords = R"({"wordList":[)" + WordJson("PASTE", 0, 3, true) + "," +
                               WordJson("SEAT", 2, 3, false) + "," + WordJson("TEA", 1, 2, true) + "," +
                               WordJson("MAT", 1, 1, true) + R"(],"charList":["P","A","S","T","E","M"]})";

TEST_F(BoardTest, FillingTheCrossingWordsCompletesTheOneBetweenThemAndEndsTheLevel) {
    BuildLevel(kCrossLevel);
    Wait(2);
    // Each of these words fills one letter of SEAT: S, then E, then A.
    for (const char* w : {"PASTE", "TEA", "MAT"}) ASSERT_TRUE(TraceAndLand(w));
    EXPECT_EQ(game->foundWords.size(), 3u) << "SEAT still misses its T";
    EXPECT_EQ(TileAt(2, 2)->currentVisualState, TileStates::Completed);

    engine::Log::ClearRecent();
    ASSERT_TRUE(TraceAndLand("TOE"));  // its T is SEAT's last letter
    // TOE's T lands first and completes SEAT while O and E are still empty. TOE still stands
    // before SEAT because the judge lists a traced word before its letters land.
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"PASTE", "TEA", "MAT", "TOE", "SEAT"}));
    EXPECT_EQ(CountLines("word SEAT"), 1);
    for (const CellData& c : game->GetWordList()[1].cells) EXPECT_EQ(c.savedState, TileStates::Completed);
    // SEAT was the last word: the game is complete at once, the close and the popup 0.25 s later.
    EXPECT_FALSE(game->isInGame);
    EXPECT_EQ(PlayerData::GameLevel, 2);
    // The board must outlive the end for a moment, since the remaining letters of TOE land after
    // the level is complete.
    EXPECT_FALSE(game->tiles.empty());
    Wait(0.2f);
    EXPECT_NE(ui->screen, UIManager::Screen::SuccessPopup);
    Wait(0.1f);
    EXPECT_TRUE(game->tiles.empty());
    EXPECT_TRUE(game->wordTiles.empty());
    EXPECT_EQ(ui->screen, UIManager::Screen::SuccessPopup);
}

TEST_F(BoardTest, ALevelEndsOnceHoweverManyPathsReachItsEnd) {
    BuildLevel(kCrossLevel);
    Wait(2);
    for (const char* w : {"PASTE", "TEA", "MAT", "TOE"}) ASSERT_TRUE(TraceAndLand(w));
    ASSERT_FALSE(game->isInGame);
    ASSERT_EQ(PlayerData::GameLevel, 2);
    // A late landing or a second judge reaching the end again changes nothing.
    game->CompleteGame();
    EXPECT_EQ(PlayerData::GameLevel, 2);
    // Waits well past the 0.25 s delay, so any second ending would have had time to raise the
    // level again.
    Wait(0.5f);
    EXPECT_EQ(PlayerData::GameLevel, 2);
    EXPECT_EQ(ui->screen, UIManager::Screen::SuccessPopup);
}

TEST_F(BoardTest, CheckAndCompleteTilesCompletesAWordOnce) {
    BuildLevel(kCrossLevel);
    std::vector<Tile*> tea = game->GetWordTiles("TEA");
    Word* teaWord = &game->GetWordList()[2];
    // An empty tile list has no unfilled tile in it, yet it must not count as a finished word.
    game->CheckAndCompleteTiles({}, teaWord);
    game->CheckAndCompleteTiles(tea, teaWord);
    EXPECT_TRUE(game->foundWords.empty()) << "its tiles are still empty";

    // Hinted tiles count as filled, so a word can be completed without being traced.
    for (Tile* t : tea) t->SetTile(TileStates::Hint, "", false);
    engine::Log::ClearRecent();
    game->CheckAndCompleteTiles(tea, teaWord);
    game->CheckAndCompleteTiles(tea, teaWord);
    // tea[1] is the E shared with SEAT. This third route to TEA must not list it again, and SEAT
    // still has empty tiles.
    game->CheckWordsOfThisTile(tea[1]);  // through SEAT and TEA again
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"TEA"}));
    EXPECT_EQ(CountLines("found_word"), 1);
    for (const Tile* t : tea) EXPECT_EQ(t->currentVisualState, TileStates::Completed);
    EXPECT_TRUE(game->isInGame);
}

TEST_F(BoardTest, LevelCloseSequenceClearsTheLevelAndShowsTheNextNumber) {
    PutLevel("Levels/level5", kCrossLevel);
    BuildLevel(kCrossLevel, 4);
    Wait(2);
    ASSERT_TRUE(TraceAndLand("TEA"));
    // Saved on purpose, so that the later check can show the close does not delete it.
    game->SaveCurrentGame();
    profile->GetPlayerData().gameLevel = 5;
    PlayerData::GameLevel = 5;

    game->LevelCloseSequence();
    EXPECT_FALSE(game->isInGame);
    EXPECT_TRUE(game->charList.empty());
    // INT_MAX is the neutral start for a minimum: any word of the next level is shorter.
    EXPECT_EQ(game->smallestWordLength, INT_MAX);
    EXPECT_TRUE(game->wordTiles.empty());
    EXPECT_TRUE(game->foundWords.empty());
    EXPECT_TRUE(game->tiles.empty());
    EXPECT_EQ(game->levelNumber, 4);

    // The clearing above is immediate, but the next number appears about 0.5 s later; the two
    // waits, to 0.45 and 0.55 s, bracket that moment.
    Wait(0.45f);
    EXPECT_EQ(game->levelNumber, 4);
    Wait(0.1f);
    EXPECT_EQ(game->levelNumber, 5);
    EXPECT_EQ(ui->levelLabel, "LEVEL 5");
    EXPECT_TRUE(profile->LoadCurrentLevel()) << "the level save is left alone";

    // The last tile falls for 13 / 54 + 0.5 s, then goes 0.1 s later.
    Wait(0.4f);
    EXPECT_TRUE(scene->FindObjectsOfType<Tile>(true).empty());
}

TEST_F(BoardTest, LevelCloseKeepsAForcedLevelNumber) {
    game->forceLevel = true;
    BuildLevel(kCrossLevel, 9);
    // Without forceLevel the close would take this 3 as the next number; the forced 9 must survive
    // the change at about 0.5 s.
    PlayerData::GameLevel = 3;
    game->LevelCloseSequence();
    Wait(0.6f);
    EXPECT_EQ(game->levelNumber, 9);
}

TEST_F(BoardTest, TileDestroyAnimCarriesTheDelayOfTheLastTile) {
    BuildLevel(kCrossLevel);
    std::vector<Tile*> tiles = game->tiles;
    bool done = false;
    game->TileDestroyAnim(tiles).OnComplete([&] { done = true; });
    // Tiles start 1/54 s apart, so the last of 14 waits 13/54 = 0.24 s. The returned tween ends
    // with that delay and not with the fall itself.
    Wait(0.2f);
    EXPECT_FALSE(done);
    Wait(0.07f);  // 13 / 54 = 0.24 s
    EXPECT_TRUE(done);

    bool emptyDone = false;
    // With no tiles the tween must still complete, or whatever is chained to it would never run.
    game->TileDestroyAnim({}).OnComplete([&] { emptyDone = true; });
    Wait(2 * kFrame);
    EXPECT_TRUE(emptyDone);
}

// ---- idle helps ----

TEST_F(BoardTest, FourWordLevelsNeverNudgeNorWave) {
    BuildLevel(kFourWords);
    for (const char* w : {"PASTE", "SEAT", "TEA"}) TraceAndLand(w);
    // MAT is the last word left and 31 s exceeds both the 30 s nudge and the 2 s wave, so just the
    // level's size can be holding them back.
    Wait(31);
    EXPECT_EQ(game->timeAfterLastCorrectWord, 0);
    EXPECT_EQ(game->waveEffectTimer, 0);
    EXPECT_FALSE(game->waveEffectPlayed);
    for (const Tile* t : game->GetWordTiles("MAT")) EXPECT_FLOAT_EQ(t->transform().localScale().x, 1);
}

TEST_F(BoardTest, TheBoosterNudgeCountsOnlyWhileThreeOrFewerWordsRemain) {
    BuildLevel(kCrossLevel);
    TraceAndLand("PASTE");  // four remain
    Wait(5);
    EXPECT_EQ(game->timeAfterLastCorrectWord, 0);

    TraceAndLand("TEA");  // three remain
    Wait(29.5f);
    EXPECT_NEAR(game->timeAfterLastCorrectWord, 29.5f, 0.05f);
    // 29.5 + 1 = 30.5 s passes the nudge at 30 s, which leaves about 0.5 s on the restarted timer.
    Wait(1);
    EXPECT_LT(game->timeAfterLastCorrectWord, 1) << "shaken at 30 s and restarted";
    EXPECT_GT(game->timeAfterLastCorrectWord, 0.3f);
    TraceAndLand("MAT");
    EXPECT_EQ(game->timeAfterLastCorrectWord, 0) << "a traced answer restarts it";
    EXPECT_EQ(game->waveEffectTimer, 0) << "the wave waits for the last word";
}

TEST_F(BoardTest, TheLastWordWavesOnceTwoSecondsAfterItIsTheOnlyOneLeft) {
    BuildLevel(kCrossLevel);
    Wait(2);
    for (const char* w : {"PASTE", "SEAT", "TEA", "MAT"}) TraceAndLand(w);
    ASSERT_EQ(game->LastWord(), "TOE");
    std::vector<Tile*> toe = game->GetWordTiles("TOE");

    // The frame in which each tile starts to grow, counted from the moment one word was left.
    std::vector<float> startedAt(toe.size(), -1);
    float t = 0;
    while (t < 3) {
        Frame();
        t += kFrame;
        if (t < 1) continue;  // the landing punches of SEAT's tiles (TOE's T among them) end first
        for (std::size_t k = 0; k < toe.size(); ++k) {
            if (startedAt[k] < 0 && toe[k]->transform().localScale().x > 1.0001f) startedAt[k] = t;
        }
    }
    ASSERT_GT(startedAt[0], 0);
    EXPECT_NEAR(startedAt[0], 2, 2.5f * kFrame);
    for (std::size_t k = 1; k < toe.size(); ++k) {
        // Each tile starts 0.04 s after the one before it, so the E of TOE begins 0.08 s after its
        // T.
        EXPECT_NEAR(startedAt[k] - startedAt[0], 0.04f * float(k), 1.5f * kFrame) << k;
        // The camera stands at z = -10, so a lower z puts each later tile in front of the one
        // before it.
        EXPECT_EQ(toe[k]->transform().position().z, -float(k));
    }
    EXPECT_TRUE(game->waveEffectPlayed);
    EXPECT_EQ(game->waveEffectTimer, 0);
    for (const Tile* tile : toe) EXPECT_NEAR(tile->transform().localScale().x, 1, 1e-4f);

    Wait(5);
    for (const Tile* tile : toe) EXPECT_NEAR(tile->transform().localScale().x, 1, 1e-4f) << "once per level";
}

}  // namespace
}  // namespace Qorbin::testing
