// The level choice: which file a level number plays, and starting the current level.
#include "puzzle/board_fixture.h"

namespace Qorbin::testing {
namespace {

// Checks which level file a number leads to, which files are refused and why, and how the current
// level starts. Files are written under a temporary resource root, then CheckLevelType judges them
// by number and OnStart plays the number held in PlayerData::GameLevel. That number is static, so
// tests set it before calling OnStart, and the fixture puts it back to 1. Tests that need a board
// without the file checks use BuildLevel instead, which goes straight to generation.
const std::string kTiny = R"({"wordList":[)" + WordJson("TEA", 0, 0, true) + R"(],"charList":["T","E","A"]})";
const std::string kTinyBakery =
    R"({"wordList":[)" + WordJson("TEA", 0, 0, true) + R"(],"charList":["T","E","A"],"levelType":2})";

// A picture-unlock file wins while its number is above the latest completed one, and otherwise the
// normal file is tried. With both files for level 4, a latest of 3 gives the picture-unlock level
// and a latest of 4 gives the normal one. Level 5 has no normal file, so once it is played nothing
// is left.
TEST_F(BoardTest, CheckLevelTypePicksTheFileForTheNumber) {
    PutLevel("Levels/level3", kTiny);                       // normal only
    PutLevel("Levels/pictureUnlockLevel4", kTiny);          // both files
    PutLevel("Levels/level4", kTiny);
    PutLevel("Levels/pictureUnlockLevel5", kTiny);          // picture-unlock only
    // This text is not complete JSON, while level 9 parses but has a string where the word list
    // belongs. Both must end as no level, yet the log tells them apart.
    PutLevel("Levels/level7", R"({"wordList":[{"word":)");  // cut short
    PutLevel("Levels/level8", kTinyBakery);                 // a bakery file answers Normal
    PutLevel("Levels/level9", R"({"wordList":"TEA"})");     // JSON, but not a level
    // A picture-unlock level's wheel is made word by word: its file needs no wheel letters.
    PutLevel("Levels/pictureUnlockLevel10", R"({"wordList":[)" + WordJson("TEA", 0, 0, true) + R"(],"levelType":1})");

    struct Case {
        std::string level;
        int latestPictureUnlock;
        LevelType expected;
        const char* logged;  // a line that must appear, or null
    };
    // The last case sets 10 against 9, an order that holds for numbers but not for text, where
    // "10" sorts before "9".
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
        {"10", 9, LevelType::PictureUnlock, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + c.level + " after picture-unlock " + std::to_string(c.latestPictureUnlock));
        profile->SetLatestCompletedPictureUnlockLevel(c.latestPictureUnlock);
        // The log is cleared for each case, or a line from an earlier case could satisfy or break
        // the checks.
        engine::Log::ClearRecent();
        EXPECT_EQ(game->CheckLevelType(c.level), c.expected);
        if (c.logged) {
            EXPECT_TRUE(engine::Log::RecentContains(c.logged));
        } else {
            EXPECT_FALSE(engine::Log::RecentContains("File doesnt exist"));
        }
    }
}

// Coordinates are passed as text so that the int limits reach the parser digit for digit.
std::string CellJson(const std::string& letter, const std::string& x, const std::string& y) {
    return R"({"letter":")" + letter + R"(","x":)" + x + R"(,"y":)" + y + "}";
}
// The wheel holds one each of T, E and A, enough for TEA. The extra text goes right after the
// wheel's list, so it has to begin with its own comma.
std::string LevelOf(const std::string& words, const std::string& extra = "") {
    return R"({"wordList":[)" + words + R"(],"charList":["T","E","A"])" + extra + "}";
}

TEST_F(BoardTest, InvalidLevelFilesAreNoLevelAndSayWhy) {
    const std::string tea = WordJson("TEA", 0, 0, true);
    const std::string cellsOfTe = CellJson("T", "0", "0") + "," + CellJson("E", "1", "0");
    struct Case {
        const char* name;
        std::string json;
        const char* reason;  // empty: the level is valid
    };
    // The expected reasons fix the details of the check. TEA from x = 62 reaches 64 with its third
    // cell, and TEA down from y = 1 reaches -1. CAFÉ has four letters for four cells although É
    // takes more than one byte in UTF-8. When the wheel matches no letter of TEA, the message
    // names A and not T, so the report does not follow the word's own order.
    const std::vector<Case> cases = {
        {"empty level", LevelOf(""), "it has no answer words"},
        {"no word list at all", R"({"charList":["A"]})", "it has no answer words"},
        {"a word without letters", LevelOf(R"({"word":"","cells":[)" + CellJson("T", "0", "0") + "]}"),
         "an answer word has no letters"},
        {"a word without cells", LevelOf(tea + R"(,{"word":"EAT","cells":[]})"), "the answer \"EAT\" has no cells"},
        {"fewer cells than letters", LevelOf(R"({"word":"TEA","cells":[)" + cellsOfTe + "]}"),
         "the answer \"TEA\" has 2 cells for 3 letters"},
        {"the same answer twice", LevelOf(tea + "," + WordJson("TEA", 0, 2, true)),
         "the answer \"TEA\" is listed twice"},
        {"x past the board", LevelOf(WordJson("TEA", 62, 0, true)), "a cell at (64, 0), outside the board's 0..63"},
        {"negative y", LevelOf(WordJson("TEA", 0, 1, false)), "a cell at (0, -1), outside"},
        {"x at the int limit", LevelOf(R"({"word":"T","cells":[)" + CellJson("T", "2147483647", "0") + "]}"),
         "a cell at (2147483647, 0), outside"},
        {"y at the int limit", LevelOf(R"({"word":"T","cells":[)" + CellJson("T", "5", "-2147483648") + "]}"),
         "a cell at (5, -2147483648), outside"},
        {"the board's far corner", LevelOf(WordJson("TEA", 61, 63, true)), ""},
        {"letters beyond ASCII count as one each",
         R"({"wordList":[{"word":"CAFÉ","cells":[)" + CellJson("C", "0", "0") + "," + CellJson("A", "1", "0") + "," +
             CellJson("F", "2", "0") + "," + CellJson("É", "3", "0") + R"(]}],"charList":["É","F","A","C"]})",
         ""},
        {"a bakery level needs no words", LevelOf("", R"(,"levelType":2)"), ""},
        // The wheel must spell every answer, each ball once.
        {"an empty wheel", R"({"wordList":[)" + tea + R"(],"charList":[]})", "its wheel has no letters"},
        {"no wheel at all", R"({"wordList":[)" + tea + "]}", "its wheel has no letters"},
        {"a letter the wheel lacks", R"({"wordList":[)" + tea + R"(],"charList":["T","E","O"]})",
         "its wheel cannot spell the answer \"TEA\" (it needs 1 of \"A\", the wheel has 0)"},
        {"a letter the word needs twice",
         R"({"wordList":[)" + WordJson("TEE", 0, 0, true) + R"(],"charList":["T","E","A"]})",
         "its wheel cannot spell the answer \"TEE\" (it needs 2 of \"E\", the wheel has 1)"},
        {"a wheel in another case", R"({"wordList":[)" + tea + R"(],"charList":["t","e","a"]})",
         "its wheel cannot spell the answer \"TEA\" (it needs 1 of \"A\", the wheel has 0)"},
        {"the second answer unspellable", LevelOf(tea + "," + WordJson("EAST", 0, 2, true)),
         "the answer \"EAST\" (it needs 1 of \"S\", the wheel has 0)"},
        {"a wheel with more letters than needed", R"({"wordList":[)" + tea + R"(],"charList":["T","E","A","R"]})",
         ""},
    };
    // Each case gets its own number and file, starting at 20, so no case can be answered by a file
    // written for another.
    int number = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "Levels/level" + std::to_string(number);
        PutLevel(path, c.json);
        // The increment comes after the value is used, so GameLevel matches the number in the path
        // just written and OnStart below meets the same file.
        PlayerData::GameLevel = number++;
        engine::Log::ClearRecent();
        const bool valid = std::string(c.reason).empty();
        EXPECT_EQ(game->CheckLevelType(std::to_string(PlayerData::GameLevel)),
                  valid ? LevelType::Normal : LevelType::None);
        if (valid) {
            EXPECT_EQ(CountLines("not a valid level"), 0);
            // Valid levels are not started here. Doing so would leave a board in play and break
            // the empty-board check of the refused cases after them.
            continue;
        }
        EXPECT_EQ(CountLines("Level file is not a valid level, skipped: " + path + ": "), 1);
        // The reason must appear in exactly one line, so a file is not reported twice for the same
        // problem.
        EXPECT_EQ(CountLines(c.reason), 1);
        // Starting the level has to refuse the file as well, before any tile is built.
        game->OnStart(false);
        EXPECT_FALSE(game->isInGame);
        EXPECT_TRUE(game->tiles.empty());
    }
}

TEST_F(BoardTest, ABoardWithoutCellsOrFarApartCellsStillFramesSoundly) {
    // Past the level check these cannot come from a file; the board must still hold.
    const std::string farApart =
        LevelOf(R"({"word":"TE","cells":[)" + CellJson("T", "-2147483648", "-2147483648") + "," +
                CellJson("E", "2147483647", "2147483647") + "]}");
    // Without cells, the bounds that BuildLevel seeds, a maximum of 0 and a minimum of INT_MAX,
    // are never narrowed by a position. With cells at both int limits, neither x + 1 nor the
    // distance between the two fits an int.
    for (const std::string& json : {LevelOf(""), LevelOf(R"({"word":"TEA","cells":[]})"), farApart}) {
        SCOPED_TRACE(json);
        BuildLevel(json);
        // Zero or a negative size would leave the camera without a usable view, so a positive one
        // is the least that must hold. The close that follows must also cope with such boards.
        EXPECT_GT(camera->orthographicSize, 0);
        game->LevelCloseSequence();
        Wait(1.5f);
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
    // The wheel letters are joined in file order into one string.
    EXPECT_EQ(game->charList, "PASTEMO");
    EXPECT_EQ(started, 1);

    // The second call has to return before building or raising the event. Otherwise the tiles
    // would double and listeners would hear of a start that never happened.
    game->OnStart(false);  // already playing: nothing
    EXPECT_EQ(started, 1);
    EXPECT_EQ(game->tiles.size(), 14u);
}

TEST_F(BoardTest, OnStartWithoutAFileShowsComingSoonAndStaysOut) {
    // The resource root is fresh for each test and nothing was put there, so level 40 has no file
    // of either kind. The player gets a message, and the event stays silent.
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
    // The found list is set directly and no tile is touched, so the answers below come from that
    // list and not from the state of the board.
    game->foundWords = {"SEAT"};
    // Remaining words keep the level's order and are joined by commas without spaces. The last
    // word is the last one in that order not yet found, here TOE.
    EXPECT_EQ(game->GetRemainingWords(), "PASTE,TEA,MAT,TOE");
    EXPECT_EQ(game->GetCurrentPuzzleWordCount(), 4);
    EXPECT_EQ(game->GetSmallestWordLength(), 3);
    EXPECT_EQ(game->LastWord(), "TOE");
    // With everything found, the text queries give an empty string, which callers must be ready to
    // receive.
    game->foundWords = {"PASTE", "SEAT", "TEA", "MAT", "TOE"};
    EXPECT_EQ(game->GetRemainingWords(), "");
    EXPECT_EQ(game->LastWord(), "");
    EXPECT_FALSE(game->IsThereAnyWord());
}

}  // namespace
}  // namespace Qorbin::testing
