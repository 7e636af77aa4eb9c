// The level choice: which file a level number plays, and starting the current level.
#include "puzzle/board_fixture.h"

namespace Qorbin::testing {
namespace {

const std::string kTiny = R"({"wordList":[)" + WordJson("TEA", 0, 0, true) + R"(],"charList":["T","E","A"]})";
const std::string kTinyBakery =
    R"({"wordList":[)" + WordJson("TEA", 0, 0, true) + R"(],"charList":["T","E","A"],"levelType":2})";

TEST_F(BoardTest, CheckLevelTypePicksTheFileForTheNumber) {
    PutLevel("Levels/level3", kTiny);                       // normal only
    PutLevel("Levels/pictureUnlockLevel4", kTiny);          // both files
    PutLevel("Levels/level4", kTiny);
    PutLevel("Levels/pictureUnlockLevel5", kTiny);          // picture-unlock only
    PutLevel("Levels/level7", R"({"wordList":[{"word":)");  // cut short
    PutLevel("Levels/level8", kTinyBakery);                 // a bakery file answers Normal
    PutLevel("Levels/level9", R"({"wordList":"TEA"})");     // JSON, but not a level

    struct Case {
        std::string level;
        int latestPictureUnlock;
        LevelType expected;
        const char* logged;  // a line that must appear, or null
    };
    const std::vector<Case> cases = {
        {"3", 0, LevelType::Normal, nullptr},
        {"4", 3, LevelType::PictureUnlock, nullptr},
        {"4", 4, LevelType::Normal, nullptr},  // played already: the normal file follows
        {"5", 4, LevelType::PictureUnlock, nullptr},
        {"5", 5, LevelType::None, "File doesnt exist!?"},
        {"6", 0, LevelType::None, "File doesnt exist!?"},
        {"7", 0, LevelType::None, "Level file is not a valid level, skipped: Levels/level7"},
        {"8", 0, LevelType::Normal, nullptr},
        {"9", 0, LevelType::None, "Levels/level9: wordList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + c.level + " after picture-unlock " + std::to_string(c.latestPictureUnlock));
        profile->SetLatestCompletedPictureUnlockLevel(c.latestPictureUnlock);
        engine::Log::ClearRecent();
        EXPECT_EQ(game->CheckLevelType(c.level), c.expected);
        if (c.logged) {
            EXPECT_TRUE(engine::Log::RecentContains(c.logged));
        } else {
            EXPECT_FALSE(engine::Log::RecentContains("File doesnt exist"));
        }
    }
}

TEST_F(BoardTest, OnStartPlaysTheProfilesLevelOnceAndRaisesOnLevelStart) {
    PutLevel("Levels/level2", kCrossLevel);
    PlayerData::GameLevel = 2;
    int started = 0;
    GameManager::OnLevelStart.Add([&] { ++started; });

    game->OnStart(false);
    EXPECT_TRUE(game->isInGame);
    EXPECT_EQ(game->levelNumber, 2);
    EXPECT_EQ(game->tiles.size(), 14u);
    EXPECT_EQ(game->charList, "PASTEMO");
    EXPECT_EQ(started, 1);

    game->OnStart(false);  // already playing: nothing
    EXPECT_EQ(started, 1);
    EXPECT_EQ(game->tiles.size(), 14u);
}

TEST_F(BoardTest, OnStartWithoutAFileShowsComingSoonAndStaysOut) {
    PlayerData::GameLevel = 40;
    int started = 0;
    GameManager::OnLevelStart.Add([&] { ++started; });
    game->OnStart(false);
    EXPECT_FALSE(game->isInGame);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(ui->lastMessage, "More Levels Coming Soon");
    EXPECT_TRUE(game->tiles.empty());
}

TEST_F(BoardTest, QueriesOverTheWordsInPlay) {
    BuildLevel(kCrossLevel);
    game->foundWords = {"SEAT"};
    EXPECT_EQ(game->GetRemainingWords(), "PASTE,TEA,MAT,TOE");
    EXPECT_EQ(game->GetCurrentPuzzleWordCount(), 4);
    EXPECT_EQ(game->GetSmallestWordLength(), 3);
    EXPECT_EQ(game->LastWord(), "TOE");
    game->foundWords = {"PASTE", "SEAT", "TEA", "MAT", "TOE"};
    EXPECT_EQ(game->GetRemainingWords(), "");
    EXPECT_EQ(game->LastWord(), "");
    EXPECT_FALSE(game->IsThereAnyWord());
}

}  // namespace
}  // namespace Qorbin::testing
