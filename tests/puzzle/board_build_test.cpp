// Building the board: tiles and their links, order, camera framing, fade-in, and the level save.
#include <filesystem>
#include <set>

#include "puzzle/board_fixture.h"
#include "puzzle/world_text.h"
#include "ui/palette.h"

namespace Qorbin::testing {
namespace {

// Checks how a level's word list becomes a board, and how that board is framed, faded in, saved
// and restored. Tests pass level JSON to the fixture's BuildLevel, then read the tiles, words and
// counters off the game controller, with fades and delayed checks driven by stepping frames
// through Wait. Tiles keep links to their words and pointers to cell records, so a state set on
// one tile shows up in crossing words and in the save. The save tests must write the profile's
// save before BuildLevel, because restoring, deleting or ignoring it happens during the build.
std::vector<std::string> WordsOf(const Tile* t) {
    std::vector<std::string> out;
    for (const Word* w : t->myWords) out.push_back(w->word);
    return out;
}

// The five words hold 5 + 4 + 3 + 3 + 3 = 18 cells, and SEAT crosses each of the other four once,
// which leaves 18 - 4 = 14 tiles.
TEST_F(BoardTest, CrossingWordsShareOneTileLinkedToBoth) {
    BuildLevel(kCrossLevel);
    ASSERT_EQ(game->tiles.size(), 14u);
    EXPECT_EQ(game->levelCellDatas.size(), 18u);
    EXPECT_EQ(game->smallestWordLength, 3);
    // The row bounds follow x and the column bounds follow y, both counted from one: x 0..4 gives
    // rows 1..5, and y 0..3 gives columns 1..4.
    EXPECT_EQ(game->maxRowIndex, 5);
    EXPECT_EQ(game->minRowIndex, 1);
    EXPECT_EQ(game->maxColumnIndex, 4);
    EXPECT_EQ(game->minColumnIndex, 1);

    Tile* s = TileAt(2, 3);
    ASSERT_NE(s, nullptr);
    std::vector<Word>& words = game->GetWordList();
    // Fresh start: the saved list is the level's, so each word is linked twice and each record held once.
    EXPECT_EQ(WordsOf(s), (std::vector<std::string>{"PASTE", "PASTE", "SEAT", "SEAT"}));
    // The tile holds the addresses of cells inside the word list itself, not copies. Anything that
    // reallocates those vectors while tiles exist would leave the pointers dangling.
    EXPECT_EQ(s->myCellData, (std::vector<CellData*>{&words[0].cells[2], &words[1].cells[0]}));
    EXPECT_EQ(s->myLetter, "S");

    // Word tiles come in reading order, which for a down word means falling y: SEAT runs from (2,
    // 3) to (2, 0). Its last tile is also the first of TOE.
    std::vector<Tile*> seat = game->GetWordTiles("SEAT");
    EXPECT_EQ(seat, (std::vector<Tile*>{TileAt(2, 3), TileAt(2, 2), TileAt(2, 1), TileAt(2, 0)}));
    EXPECT_EQ(game->GetWordTilesInReverseOrder("SEAT").front(), TileAt(2, 0));
    EXPECT_EQ(game->GetFirstTileOfWord("TOE"), TileAt(2, 0));
    EXPECT_EQ(game->GetLastTileOfWord("TOE"), TileAt(4, 0));

    // Sorted column by column, bottom to top within a column.
    std::vector<std::pair<int, int>> order;
    // The order matters beyond looks, since the fade-in staggers tiles by their place in this
    // list.
    for (const Tile* t : game->tiles) order.emplace_back(t->x, t->y);
    const std::vector<std::pair<int, int>> expected = {{0, 3}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2},
                                                       {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 0}, {4, 3}};
    EXPECT_EQ(order, expected);

    // Placed on the grid under the board's centre.
    EXPECT_NEAR(TileAt(4, 3)->transform().position().x, 4.04f, 1e-5f);
    EXPECT_NEAR(TileAt(4, 3)->transform().position().y, 3.03f, 1e-5f);
}

TEST_F(BoardTest, CrossingWordsThatDisagreeKeepTheFirstWordsLetter) {
    // SEAT down from PASTE's S, but its first cell says Z.
    std::string seat = WordJson("SEAT", 2, 3, false);
    // The searched text is 12 characters long, quotes included, and its first match is the first
    // cell. The word itself still reads SEAT, so just the cell record disagrees with PASTE.
    seat.replace(seat.find(R"("letter":"S")"), 12, R"("letter":"Z")");
    BuildLevel(R"({"wordList":[)" + WordJson("PASTE", 0, 3, true) + "," + seat +
               R"(],"charList":["P","A","S","T","E"]})");
    Tile* shared = TileAt(2, 3);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->myLetter, "S");
    EXPECT_EQ(CountLines("Crossing words disagree at cell (2, 3): the tile keeps \"S\", \"SEAT\" has \"Z\""), 1);
    EXPECT_EQ(CountLines("Crossing words disagree"), 1) << "the agreeing crossings say nothing";
    // SEAT is still accepted as an answer, and landing it must not replace the letter the tile
    // already keeps.
    ASSERT_TRUE(TraceAndLand("SEAT"));
    EXPECT_EQ(shared->text->text(), "S");
}

// A letter for grid position (x, y) that makes every row and column of a big board a different word.
std::string GridLetter(int x, int y) {
    // Unsigned products wrap around by definition, so big coordinates are harmless here. The
    // result depends on x and y alone, which is what makes an across word and a down word agree on
    // the letter where they cross.
    unsigned h = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u;
    // The shifts fold high bits into the low ones before the remainder by 26 is taken, so
    // neighbouring positions don't fall into a simple repeating pattern.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return std::string(1, char('A' + h % 26));
}

TEST_F(BoardTest, AFullSixtyFourSquareBoardBuildsOneTilePerPosition) {
    constexpr int n = kMaxBoardCoordinate + 1;
    std::string words;
    std::set<std::string> texts;
    auto add = [&](bool across, int line) {
        std::string text, cells;
        for (int k = 0; k < n; ++k) {
            // Across words run x from 0 to 63. Down words start at the top, so k = 0 gives y = 63
            // and k = 63 gives y = 0.
            int x = across ? k : line, y = across ? line : n - 1 - k;
            std::string letter = GridLetter(x, y);
            text += letter;
            if (!cells.empty()) cells += ',';
            cells += R"({"letter":")" + letter + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
        }
        texts.insert(text);
        if (!words.empty()) words += ',';
        words += R"({"word":")" + text + R"(","cells":[)" + cells + "]}";
    };
    for (int line = 0; line < n; ++line) add(true, line);
    for (int line = 0; line < n; ++line) add(false, line);
    // The level check refuses an answer listed twice, so two equal lines would fail this test for
    // a reason unrelated to board size. The set shrinks below 128 if that ever happens.
    ASSERT_EQ(texts.size(), std::size_t(2 * n)) << "the fixture's words are distinct";
    const std::string json = R"({"wordList":[)" + words + R"(],"charList":["A"]})";
    ASSERT_EQ(LevelFileProblem(Parse(json)), "");

    BuildLevel(json);
    ASSERT_EQ(game->tiles.size(), std::size_t(n * n));
    // Cell records are counted per word and tiles per position: 2 * 64 * 64 = 8192 records share
    // 4096 tiles.
    EXPECT_EQ(game->levelCellDatas.size(), std::size_t(2 * n * n));
    // The four corners catch an index that is off by one or has x and y swapped at the limits, and
    // (17, 42) stands for the inside.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {63, 0}, {0, 63}, {63, 63}, {17, 42}}) {
        Tile* t = TileAt(x, y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->myLetter, GridLetter(x, y));
        EXPECT_EQ(t->myCellData.size(), 2u) << "one across and one down record";
    }
    EXPECT_EQ(game->tiles.front()->x, 0);
    EXPECT_EQ(game->tiles.back()->x, 63);
    EXPECT_EQ(game->maxRowIndex, 64);
    EXPECT_EQ(game->minColumnIndex, 1);
    // The orthographic size is half the visible height in world units. At 1.01 units a step, 64
    // rows need about 64.6 units, so half of that is already above 32.
    EXPECT_GT(camera->orthographicSize, 32);
}

TEST_F(BoardTest, FillingOneWordShowsTheSharedLetterOfTheOther) {
    BuildLevel(kCrossLevel);
    ASSERT_TRUE(TraceAndLand("PASTE"));
    Tile* s = TileAt(2, 3);
    EXPECT_EQ(s->currentState, TileStates::Completed);
    EXPECT_EQ(s->text->text(), "S");
    // Both records of the shared position carry the state, so the save keeps it for SEAT too.
    EXPECT_EQ(game->GetWordList()[1].cells[0].savedState, TileStates::Completed);
    // SEAT's second cell lies at (2, 2), off PASTE, so it must stay empty. This shows that the
    // state travels by shared position and not by whole word.
    EXPECT_EQ(game->GetWordList()[1].cells[1].savedState, TileStates::Empty);
}

// The camera frames every board in its room on the screen: each tile below the
// top bar, over the wheel's bubble and inside the side margins; the board centred
// across the screen; as big as fits, never past the biggest tile step.
TEST_F(BoardTest, TheCameraFramesTheBoardInItsRoom) {
    struct Case {
        const char* name;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"5x4", kCrossLevel},
        {"3x1", R"({"wordList":[)" + WordJson("TEA", 0, 0, true) + "]}"},
        {"9x7", R"({"wordList":[)" + WordJson("ABCDEFGHI", 0, 6, true) + "," + WordJson("AJKLMNO", 0, 6, false) + "]}"},
        {"13x1", R"({"wordList":[)" + WordJson("ABCDEFGHIJKLM", 0, 0, true) + "]}"},
    };
    CameraFitter* fitter = CameraFitter::instance();
    ASSERT_NE(fitter, nullptr);
    for (const engine::Vec2 screen : {engine::Vec2{1080, 2340}, engine::Vec2{1536, 2048}}) {
        camera->SetScreenSize(screen);
        // The room's measures are given for a screen 1080 wide, so they scale with the width: on
        // the 1536 wide screen, one unit is about 1.42 pixels.
        const float unit = screen.x / 1080;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            // Framing starts from the same size for each board, so a case can't pass on the value
            // left by the previous one.
            camera->orthographicSize = 5;
            BuildLevel(c.json);
            ASSERT_FALSE(game->tiles.empty());
            // The bounds start inverted and far outside the screen, so the first tile replaces all
            // four of them.
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (const Tile* t : game->tiles) {
                // The half size includes the tile's scale, so the measured edges are those of the
                // drawn tile and not just its centre.
                const float half = Tile::kSize / 2 * t->transform().lossyScale().x;
                const engine::Vec3 p = t->transform().position();
                const engine::Vec3 lo = camera->WorldToScreenPoint({p.x - half, p.y - half, 0});
                const engine::Vec3 hi = camera->WorldToScreenPoint({p.x + half, p.y + half, 0});
                x0 = std::min(x0, lo.x), x1 = std::max(x1, hi.x);
                // Screen points count y from the bottom, while the room is described from the top.
                // Flipping turns a tile's upper edge, hi.y, into the smaller number, so y0 is the
                // top of the board.
                y0 = std::min(y0, screen.y - hi.y), y1 = std::max(y1, screen.y - lo.y);  // from the top
            }
            EXPECT_GE(y0, fitter->room.top * unit - 0.5f);
            EXPECT_GE(x0, fitter->room.side * unit - 0.5f);
            EXPECT_LE(x1, screen.x - fitter->room.side * unit + 0.5f);
            // Over the wheel's plate and the traced word's bubble above it.
            const float wheelY = screen.y * 0.8f;
            // The plate is measured at 10 world units per screen height, which is an orthographic
            // size of 5, and not at the size the board was given. On the 2340 high screen that
            // makes 234 pixels a unit, whatever the board.
            const float plate = fitter->wheelPlateRadius * fitter->wheelScale * screen.y / 10;
            const float bottom = wheelY - plate * (1 + fitter->room.aboveWheel) - fitter->room.aboveWord * unit;
            EXPECT_LE(y1, bottom + 0.5f);
            EXPECT_NEAR((x0 + x1) / 2, screen.x / 2, 1.0f);
            // The visible height is twice the orthographic size, so this turns one tile step from
            // world units into pixels.
            const float step = game->offset * screen.y / (2 * camera->orthographicSize);
            EXPECT_LE(step, fitter->room.maxTile * unit + 0.5f);
            // As big as fits: at the biggest step, or from one side of the room to the other.
            const bool capped = std::abs(step - fitter->room.maxTile * unit) < 0.5f;
            // Touching the left margin is enough for the width, because the board was just checked
            // to be centred. The height has no such symmetry, so both the top and the bottom have
            // to be reached.
            const bool wide = x0 <= fitter->room.side * unit + 1, tall = y0 <= fitter->room.top * unit + 1 && y1 >= bottom - 1;
            EXPECT_TRUE(capped || wide || tall) << "step " << step << ", board " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
            EXPECT_EQ(camera->transform().position().z, -10);
            // The cases share one scene, so the board is closed and given 1.5 s of frames before
            // the next one is built.
            game->LevelCloseSequence();
            Wait(1.5f);
        }
    }
    camera->SetScreenSize({1080, 2340});
}

// Tile i starts its fade i / 18 s after the build, so the last of 19 starts at 1 s. The fade takes
// another second, and the check that marks the level as played and lifts the click block follows
// at 2 s.
TEST_F(BoardTest, FadeInStaggersNineteenTilesOverOneSecondThenChecksAtTwo) {
    BuildLevel(R"({"wordList":[)" + WordJson("ABCDEFGHIJKLMNOPQRS", 0, 0, true) + "]}");
    ASSERT_EQ(game->tiles.size(), 19u);
    Tile* first = game->tiles.front();
    Tile* last = game->tiles.back();
    // The block is set by hand after the build, so that its release at 2 s can be observed.
    ui->SetClickBlockActive(true);
    EXPECT_EQ(last->BackgroundColor().a, 0);

    // Wait rounds to whole frames of 1/60 s: 0.98 s becomes 59 frames, or about 0.983 s, still
    // short of the last tile's start. The next 0.1 s adds 6 frames and passes it.
    Wait(0.98f);
    EXPECT_EQ(last->BackgroundColor().a, 0) << "the last tile waits 18/18 s";
    EXPECT_GT(first->BackgroundColor().a, 0.9f);
    Wait(0.1f);
    EXPECT_GT(last->BackgroundColor().a, 0);
    EXPECT_GT(last->TextColor().a, 0);

    Wait(0.85f);  // 1.93 s
    EXPECT_FALSE(profile->GetCurrentLevelPlayed());
    EXPECT_TRUE(ui->clickBlockActive);
    Wait(0.1f);  // 2.03 s
    EXPECT_TRUE(profile->GetCurrentLevelPlayed());
    EXPECT_FALSE(ui->clickBlockActive);
    EXPECT_FLOAT_EQ(last->BackgroundColor().a, 1);
}

TEST_F(BoardTest, FadeInRaisesOnlyTheAlphaOfEachTilesOwnColours) {
    BuildLevel(kCrossLevel);
    Tile* first = game->tiles.front();
    const engine::Color face = engine::Color::White(), letter = Palette::kTileLetter;
    // Through the whole fade the tile is its own colours, seen through: no colour climbing up from black.
    for (float at : {0.1f, 0.2f, 0.3f, 0.3f, 0.3f}) {
        Wait(at);
        SCOPED_TRACE(first->BackgroundColor().a);
        for (engine::Color c : {first->BackgroundColor(), first->TextColor()}) {
            EXPECT_GT(c.a, 0);
            EXPECT_LE(c.a, 1);
        }
        // Setting alpha to one on both sides leaves just the colour channels to compare, so a fade
        // that scaled them along with alpha would fail here.
        EXPECT_EQ(first->BackgroundColor().WithAlpha(1), face);
        EXPECT_EQ(first->TextColor().WithAlpha(1), letter);
    }
    EXPECT_FLOAT_EQ(first->BackgroundColor().a, 1);
}

// ---- the level save ----

class BoardSaveTest : public BoardTest {
protected:
    // Takes its words from level JSON, so a save fits the level exactly when both come from the
    // same text. Cells from WordJson start empty, and callers mark progress on the returned copy.
    SavedLevel SaveOf(const std::string& json, int number = 1) {
        SavedLevel save;
        save.wordList = Parse(json).wordList;
        save.levelNumber = number;
        return save;
    }
    bool SaveOnDisk() const { return std::filesystem::exists(storageDir / "SavedGame.json"); }
};

TEST_F(BoardSaveTest, AFittingSaveRestoresTilesFoundWordsAndCounters) {
    SavedLevel save = SaveOf(kCrossLevel);
    for (CellData& c : save.wordList[0].cells) c.savedState = TileStates::Completed;  // PASTE found
    // TEA's E is shared with SEAT, whose own saved record stays empty. The two saved records of
    // that position therefore differ before the restore.
    for (CellData& c : save.wordList[2].cells) c.savedState = TileStates::Hint;       // TEA all hinted
    save.wordList[3].cells[0].collectibleType = CollectibleType::Coin;                // a coin on M
    save.alreadyFound = {"PASTE"};
    save.foundBonusWords = {"pest"};
    save.totalSecondsSpent = 42;
    save.totalBoosterUsage = 2;
    profile->SaveCurrentLevel(save);
    // Clearing the log first makes the next check cover this build alone: continuing from a save
    // must not be logged as a new level start.
    engine::Log::ClearRecent();

    BuildLevel(kCrossLevel);
    EXPECT_FALSE(engine::Log::RecentContains("level_start"));
    EXPECT_TRUE(SaveOnDisk());
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"PASTE"}));
    EXPECT_EQ(wheel->foundBagWords, (std::vector<std::string>{"pest"}));
    EXPECT_EQ(game->GetLevelTimer(), 42);
    EXPECT_EQ(game->GetLevelBoosterUsage(), 2);

    Tile* p = TileAt(0, 3);
    EXPECT_EQ(p->currentState, TileStates::Completed);
    EXPECT_EQ(p->currentVisualState, TileStates::Completed);
    EXPECT_EQ(p->text->text(), "P");
    Tile* t = TileAt(1, 2);
    EXPECT_EQ(t->currentState, TileStates::Hint);
    EXPECT_EQ(t->text->text(), "T");
    EXPECT_EQ(TileAt(2, 0)->text->text(), "") << "an empty tile shows nothing";
    // The shared S holds both level records and both saved ones.
    EXPECT_EQ(TileAt(2, 3)->myCellData.size(), 4u);
    EXPECT_EQ(game->savedWordList, &game->savedGameWords);

    Tile* m = TileAt(1, 1);
    EXPECT_EQ(m->currentCollectibleType, CollectibleType::None);
    Wait(0.15f);
    EXPECT_EQ(m->currentCollectibleType, CollectibleType::Coin) << "put back 0.1 s after the build";
    EXPECT_EQ(game->savedGameWords[3].cells[0].collectibleType, CollectibleType::Coin);

    // The check after the fade-in (13 / 18 + 1 s) completes TEA, whose tiles were all hinted.
    EXPECT_EQ(game->foundWords.size(), 1u);
    // 0.15 s and 1.7 s make 1.85 s, just past the check at 13 / 18 + 1 = 1.72 s.
    Wait(1.7f);
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"PASTE", "TEA"}));
    // This A belongs to TEA alone, so its completed state can't have come from a crossing word.
    EXPECT_EQ(TileAt(3, 2)->currentVisualState, TileStates::Completed);
    EXPECT_EQ(TileAt(3, 2)->currentState, TileStates::Completed);
}

TEST_F(BoardSaveTest, OnlyTheLevelsOwnAnswersCountAsFoundEachOnce) {
    SavedLevel save = SaveOf(kCrossLevel);
    for (CellData& c : save.wordList[2].cells) c.savedState = TileStates::Completed;  // TEA found
    // One TEA is kept and its three repeats are dropped. XYZ, lower-case tea and the bonus word
    // pest are not answers, which makes six ignored entries.
    save.alreadyFound = {"TEA", "TEA", "TEA", "TEA", "XYZ", "tea", "pest"};
    profile->SaveCurrentLevel(save);
    engine::Log::ClearRecent();

    BuildLevel(kCrossLevel);
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"TEA"}));
    EXPECT_EQ(game->GetCurrentPuzzleWordCount(), 4);
    EXPECT_EQ(CountLines("Level save: found word \"TEA\" ignored (listed twice)"), 3);
    EXPECT_EQ(CountLines("Level save: found word \"XYZ\" ignored (not an answer of this level)"), 1);
    EXPECT_EQ(CountLines("Level save: found word \"tea\" ignored (not an answer of this level)"), 1);
    EXPECT_EQ(CountLines("ignored"), 6);

    // One more word does not end a level of five.
    ASSERT_TRUE(TraceAndLand("PASTE"));
    EXPECT_TRUE(game->isInGame);
    EXPECT_EQ(PlayerData::GameLevel, 1);
}

TEST_F(BoardSaveTest, ASaveThatDoesNotFitTheLevelIsDeleted) {
    const std::string pasteSeat = WordJson("PASTE", 0, 3, true) + "," + WordJson("SEAT", 2, 3, false);
    const std::string rest = WordJson("TEA", 1, 2, true) + "," + WordJson("MAT", 1, 1, true) + "," +
                             WordJson("TOE", 2, 0, true);
    struct Case {
        const char* name;
        std::string savedWords;
    };
    const std::vector<Case> cases = {
        {"different order", WordJson("SEAT", 2, 3, false) + "," + WordJson("PASTE", 0, 3, true) + "," + rest},
        {"one word more", pasteSeat + "," + rest + "," + WordJson("EAT", 2, 2, true)},
        {"one word fewer", pasteSeat + "," + WordJson("TEA", 1, 2, true) + "," + WordJson("MAT", 1, 1, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedLevel save = SaveOf(R"({"wordList":[)" + c.savedWords + "]}");
        // Everything in the save is given a visible value, so any part of it that leaked into the
        // new board would fail a check below. SEAT is a real answer of the level, so the filter
        // for unknown words would not hide it.
        for (Word& w : save.wordList) {
            for (CellData& cell : w.cells) cell.savedState = TileStates::Completed;
        }
        save.alreadyFound = {"SEAT"};
        save.foundBonusWords = {"pest"};
        save.totalSecondsSpent = 9;
        save.totalBoosterUsage = 1;
        profile->SaveCurrentLevel(save);

        BuildLevel(kCrossLevel);
        EXPECT_FALSE(SaveOnDisk());
        EXPECT_TRUE(game->foundWords.empty());
        EXPECT_TRUE(wheel->foundBagWords.empty());
        EXPECT_EQ(game->GetLevelTimer(), 0);
        EXPECT_EQ(game->GetLevelBoosterUsage(), 0);
        // With the save gone, progress is recorded in the level's own words again.
        EXPECT_EQ(game->savedWordList, game->wordList);
        for (const Tile* t : game->tiles) EXPECT_EQ(t->currentState, TileStates::Empty);
        game->LevelCloseSequence();
        Wait(1.5f);
    }
}

TEST_F(BoardSaveTest, ASaveOfAnotherLevelIsIgnoredButKept) {
    // The words fit level 1 exactly and just the level number differs, so the number alone must
    // keep this save out. It stays on disk because it still belongs to level 2.
    SavedLevel save = SaveOf(kCrossLevel, 2);
    save.alreadyFound = {"SEAT"};
    for (CellData& c : save.wordList[1].cells) c.savedState = TileStates::Completed;
    profile->SaveCurrentLevel(save);
    engine::Log::ClearRecent();

    BuildLevel(kCrossLevel, 1);
    EXPECT_TRUE(SaveOnDisk());
    EXPECT_TRUE(engine::Log::RecentContains("level_start"));
    EXPECT_TRUE(game->foundWords.empty());
    EXPECT_EQ(TileAt(2, 1)->currentState, TileStates::Empty);
}

TEST_F(BoardSaveTest, SaveCurrentGameWritesTheLiveBoard) {
    BuildLevel(kCrossLevel, 1);
    ASSERT_TRUE(TraceAndLand("TEA"));
    wheel->foundBagWords = {"pest"};
    // The timer is set directly and no frame is stepped before saving, so it can't move on. The
    // save keeps whole seconds, cutting 12.9 to 12 and not rounding it to 13.
    game->levelTimer = 12.9f;
    game->AddToLevelBoosterUsage();
    game->SaveCurrentGame();

    std::optional<SavedLevel> back = profile->LoadCurrentLevel();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->levelNumber, 1);
    EXPECT_EQ(back->levelType, LevelType::Normal);
    EXPECT_EQ(back->alreadyFound, (std::vector<std::string>{"TEA"}));
    EXPECT_EQ(back->foundBonusWords, (std::vector<std::string>{"pest"}));
    EXPECT_EQ(back->totalSecondsSpent, 12);
    EXPECT_EQ(back->totalBoosterUsage, 1);
    ASSERT_EQ(back->wordList.size(), 5u);
    EXPECT_EQ(back->wordList[1].cells[1].savedState, TileStates::Completed) << "SEAT's E, shared with TEA";
    EXPECT_EQ(back->wordList[1].cells[2].savedState, TileStates::Empty);
}

}  // namespace
}  // namespace Qorbin::testing
