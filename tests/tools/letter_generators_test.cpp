// The letter-set simulator and the falling-letter grid.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bakery/bakery_manager.h"
#include "puzzle/dictionary_checker.h"
#include "tools/generate_letters.h"
#include "tools/generate_scene.h"
#include "tools/test_letter_blanker.h"
#include "tools_fixture.h"

namespace Qorbin::testing {
namespace {

// Splits with getline, so a final separator adds no empty part: "a\nb\n" gives two parts, and
// empty text gives none. An empty part between two separators is kept. The line counts in the
// tests below rely on this, since the CSV text ends in a newline.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, at);) parts.push_back(part);
    return parts;
}

class SimulatorTest : public ToolsTest {
protected:
    // The six buttons join the generator before the first Frame, so it never runs a frame without
    // them. Tests then change the public settings before calling TryToGenerate.
    SimulatorTest() {
        generator = scene->CreateObject("generateLetters")->AddBehaviour<GenerateLetters>();
        for (int i = 0; i < 6; ++i)
            generator->myLetterButtons.push_back(
                TestLetterBlanker::Create(*scene, "letterButton" + std::to_string(i), canvas, 150));
        Frame();
    }
    GenerateLetters* generator = nullptr;
};

TEST_F(SimulatorTest, TinyRunWritesOneLinePerRunUnderTheHeader) {
    // Guards the test's premise: this run draws against the full word list, not a short one given
    // through SetWordList.
    ASSERT_GT(generator->wordList.size(), 1000u);  // the shipped common words
    generator->totalSimulationCount = 4;
    // A click blanks the button, leaving an empty string as its letter.
    generator->myLetterButtons[2]->OnClick();
    EXPECT_EQ(generator->myLetterButtons[2]->letter(), "");
    ASSERT_TRUE(generator->TryToGenerate());
    const std::string csv = dir.Get("storage/dataForNewMode.csv");
    const std::vector<std::string> lines = Split(csv, '\n');
    ASSERT_EQ(lines.size(), 5u) << csv;
    EXPECT_EQ(lines[0], "Index, Loop Count, Duration");
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(lines[std::size_t(i)]);
        const std::vector<std::string> cols = Split(lines[std::size_t(i)], ',');
        ASSERT_EQ(cols.size(), 3u);
        EXPECT_EQ(cols[0], std::to_string(i));
        // The draws and the time differ from run to run, so only lower bounds are checked. A
        // passing run has made at least one draw, hence 1 and not 0.
        EXPECT_GE(std::stoi(cols[1]), 1);
        EXPECT_GE(std::stod(cols[2]), 0.0);
    }
    // Every run after the first starts from an empty set.
    for (const TestLetterBlanker* b : generator->myLetterButtons) EXPECT_EQ(b->letter(), "");
    // The buttons are blank again by now, but the last set of six letters is still held here.
    EXPECT_EQ(generator->lastLetters.size(), 6u);
    EXPECT_EQ(generator->loopAmount, 0);
    EXPECT_EQ(generator->simLoopCount, 0);
}

// Pins the threshold at exactly five words that the six letters can spell. In the first case bad,
// cab, fed, bed and dab count, while zzz and abcdefg need letters outside A to F. Dropping dab
// leaves four and fails. The last case reaches five only if "Bad" and " cab " count despite the
// capital and the spaces.
TEST_F(SimulatorTest, FiveSpellableWordsPassFourFail) {
    struct Case {
        std::vector<std::string> words;
        bool passes;
    };
    const Case cases[] = {
        {{"bad", "cab", "fed", "bed", "dab", "zzz", "abcdefg"}, true},
        {{"bad", "cab", "fed", "bed", "zzz", "abcdefg"}, false},
        {{"Bad", " cab ", "face", "faced", "ab"}, false},  // "ab" is too short
        {{"Bad", " cab ", "face", "faced", "decaf"}, true},
    };
    for (const Case& c : cases) {
        generator->SetWordList(c.words);
        generator->loopAmount = 0;
        std::string drawn;
        double duration = -1;
        // Starts at a value the call should never give, so the 0 expected from a failing call
        // proves that it wrote the result.
        int loops = -1;
        EXPECT_EQ(generator->ShowPossibleWords(6, "FEDCBA", drawn, duration, loops), c.passes) << c.words[0];
        EXPECT_EQ(drawn, "");
        EXPECT_EQ(loops, c.passes ? 1 : 0);
    }
    // The list is still the last case's, where this word was given as " cab ". Finding "cab" shows
    // that words are stored trimmed, and the next check shows that the lookup itself does not fold
    // case.
    EXPECT_TRUE(generator->IsWordInList("cab"));
    EXPECT_FALSE(generator->IsWordInList("CAB"));
}

TEST_F(SimulatorTest, ARunThatNeverPassesStopsAndStillWritesTheFile) {
    generator->SetWordList({"qqq"});
    // With one word in the list no set can reach five, so this cap is what ends the run. The first
    // run that hits it ends the whole simulation, which is why the file holds no rows although
    // three runs were asked for.
    generator->maxDrawsPerRun = 50;
    generator->totalSimulationCount = 3;
    EXPECT_FALSE(generator->TryToGenerate());
    EXPECT_EQ(dir.Get("storage/dataForNewMode.csv"), "Index, Loop Count, Duration\n");
    EXPECT_TRUE(engine::Log::RecentContains("no letter set spelled 5 words in 50 draws"));
    EXPECT_NE(generator->stopReason.find("no letter set spelled 5 words in 50 draws"), std::string::npos);
}

// The simulator opens with empty letter buttons, so its button runs every set at once.
TEST_F(SimulatorTest, StartsWithEmptyButtonsAndRunsEverySet) {
    for (const TestLetterBlanker* b : generator->myLetterButtons) EXPECT_EQ(b->letter(), "");
    ASSERT_EQ(generator->totalSimulationCount, 100);
    EXPECT_TRUE(generator->TryToGenerate());
    EXPECT_EQ(generator->runsWritten, 100);
    EXPECT_EQ(Split(dir.Get("storage/dataForNewMode.csv"), '\n').size(), 101u);
    EXPECT_EQ(generator->stopReason, "");
}

// Letters kept on the buttons that no drawn letters can complete: the simulation stops
// before drawing, says why, and still writes the header.
TEST_F(SimulatorTest, KeptLettersThatCanNeverPassStopAtOnceWithAMessage) {
    struct Case {
        std::string kept;  // one letter a button, ' ' for an empty one
        std::string says;
    };
    // The cases leave no, one and two buttons free, and each has its own message. Blanks are left
    // out of the letters reported, so "QX ZJ " is named as QXZJ.
    const Case cases[] = {
        {"QXZJQX", "QXZJQX spell 0 words"},
        {"QXZJQ ", "no letter added to QXZJQ"},
        {"QX ZJ ", "no two letters added to QXZJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        // Sets all six buttons each time, blanks included, so no letter of the previous case stays
        // behind.
        for (std::size_t b = 0; b < 6; ++b)
            generator->myLetterButtons[b]->SetLetter(c.kept[b] == ' ' ? "" : std::string(1, c.kept[b]));
        // Without this, a message logged by an earlier case could satisfy the check below.
        engine::Log::ClearRecent();
        EXPECT_FALSE(generator->TryToGenerate());
        EXPECT_NE(generator->stopReason.find(c.says), std::string::npos) << generator->stopReason;
        EXPECT_TRUE(engine::Log::RecentContains(c.says));
        EXPECT_EQ(generator->runsWritten, 0);
        EXPECT_EQ(generator->loopAmount, 0);
        EXPECT_EQ(dir.Get("storage/dataForNewMode.csv"), "Index, Loop Count, Duration\n");
    }
}

class LetterGridTest : public ToolsTest {
protected:
    LetterGridTest() {
        dictionary = scene->CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
        // Cleared before the first Frame, so no word file is named when the checker starts. The
        // tests use the two words set after it.
        dictionary->csvFile.clear();
        grid = scene->CreateObject("generateScene")->AddBehaviour<GenerateScene>();
        grid->centerPoint = Origin({7 * 143, 6 * 143});
        Frame();
        dictionary->SetWordList({"dog", "cat"});
        // A known board: rows top (y = 5) to bottom.
        const std::vector<std::string> rows = {"ZZZZZZZ", "XYXYXYX", "KWKWKWK", "GTGTGTG", "OAAQXQX", "DCQXQXQ"};
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) {
                // Row 0 is the bottom of the grid but the last string in the list, hence 5 - y:
                // cell (0, 0) takes rows[5][0], which is D, and cell (0, 5) takes rows[0][0],
                // which is Z.
                Cell* c = grid->CellAt(x, y);
                c->letter = std::string(1, rows[std::size_t(5 - y)][std::size_t(x)]);
            }
    }
    // Presses on the first cell and moves from centre to centre, with a Frame after each step so
    // that the grid handles each one separately. The pointer stays down, so a test can look at the
    // chain before calling Lift. The path must hold at least one cell.
    void Trace(const std::vector<std::pair<int, int>>& path) {
        auto& input = engine::Input::Get();
        input.PointerDown(Centre(grid->CellAt(path[0].first, path[0].second)));
        Frame();
        for (std::size_t i = 1; i < path.size(); ++i) {
            input.PointerMove(Centre(grid->CellAt(path[i].first, path[i].second)));
            Frame();
        }
    }
    void Lift() {
        engine::Input::Get().PointerUp();
        Frame();
    }
    // Reads from the bottom up, the reverse of the order in which the board is written. Each slot
    // must hold a cell.
    std::string Column(int x) const {
        std::string s;
        for (int y = 0; y < 6; ++y) s += grid->CellAt(x, y)->letter;
        return s;
    }
    DictionaryChecker* dictionary = nullptr;
    GenerateScene* grid = nullptr;
};

TEST_F(LetterGridTest, ATracedWordVanishesAndItsColumnFalls) {
    const std::string column0 = Column(0);  // DOGKXZ from the bottom
    ASSERT_EQ(column0, "DOGKXZ");
    // Kept so that the test can tell the cell itself moved down, rather than its letter being
    // copied into another cell.
    Cell* k = grid->CellAt(0, 3);
    Trace({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(grid->wordBeingWritten, "DOG");
    Lift();
    EXPECT_EQ(grid->wordsCleared, 1);
    EXPECT_TRUE(grid->currentlyUsedCells.empty());
    // K, X, Z fall three rows; three new letters fill the top.
    EXPECT_EQ(grid->CellAt(0, 0), k);
    EXPECT_EQ(k->y, 0);
    // Only the three fallen letters are known; those above them are newly drawn, so the loop
    // checks just that each is a single letter.
    EXPECT_EQ(Column(0).substr(0, 3), "KXZ");
    for (int y = 3; y < 6; ++y) {
        ASSERT_NE(grid->CellAt(0, y), nullptr);
        EXPECT_EQ(grid->CellAt(0, y)->letter.size(), 1u);
    }
    // The cell's row changes as soon as the word clears, but its position on screen catches up
    // over time, so positions are compared only after this wait.
    Wait(0.4f);
    auto* rt = k->gameObject().GetBehaviour<engine::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition().y, grid->CellPosition(0, 0).y, 0.01f);
    auto* top = grid->CellAt(0, 5)->gameObject().GetBehaviour<engine::RectTransform>();
    EXPECT_NEAR(top->anchoredPosition().y, grid->CellPosition(0, 5).y, 0.01f);
    // The other columns did not move.
    EXPECT_EQ(Column(1), "CATWYZ");

    // A diagonal word over three columns: each of them falls by one.
    Trace({{1, 0}, {2, 1}, {3, 2}});
    EXPECT_EQ(grid->wordBeingWritten, "CAT");
    Lift();
    EXPECT_EQ(grid->wordsCleared, 2);
    EXPECT_EQ(Column(1).substr(0, 5), "ATWYZ");
    // Column 2 was QAGKXZ and loses the A from its second row, so Q stays and the rest drop by
    // one. The sixth letter is new and is left out of the comparison.
    EXPECT_EQ(Column(2).substr(0, 5), "QGKXZ");
    EXPECT_EQ(Column(3).substr(0, 5), "XQWYZ");
    EXPECT_EQ(Column(4), "QXGKXZ");

    // A word in a column whose new letters are still dropping: all land on their rows.
    grid->CellAt(0, 0)->letter = "C";
    grid->CellAt(0, 1)->letter = "A";
    grid->CellAt(0, 2)->letter = "T";
    Trace({{0, 0}, {0, 1}, {0, 2}});
    Lift();
    EXPECT_EQ(grid->wordsCleared, 3);
    Wait(0.4f);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 6; ++y) {
            const Cell* c = grid->CellAt(x, y);
            ASSERT_NE(c, nullptr);
            // The cell's own row must agree with the slot that holds it, and its position on
            // screen with both.
            EXPECT_EQ(c->y, y);
            const engine::Vec2 at = c->gameObject().GetBehaviour<engine::RectTransform>()->anchoredPosition();
            EXPECT_NEAR(at.y, grid->CellPosition(x, y).y, 0.01f) << x << "," << y;
        }
}

TEST_F(LetterGridTest, TheChainGrowsOnlyByNeighboursAndBacktracks) {
    Trace({{1, 0}, {3, 0}});  // skips a cell: not added
    EXPECT_EQ(grid->wordBeingWritten, "C");
    Lift();
    // The last step returns to A, which takes T off the chain and deselects its cell. The chain
    // then grows from A again, so G at (2, 2) can join.
    Trace({{1, 0}, {1, 1}, {1, 2}, {1, 1}});  // back onto the cell before the last: the last goes
    EXPECT_EQ(grid->wordBeingWritten, "CA");
    EXPECT_FALSE(grid->CellAt(1, 2)->selected);
    engine::Input::Get().PointerMove(Centre(grid->CellAt(2, 2)));  // a diagonal neighbour of A at (1, 1)
    Frame();
    EXPECT_EQ(grid->wordBeingWritten, "CAG");
    Lift();  // not a word: nothing vanishes, the cells let go
    EXPECT_EQ(grid->wordsCleared, 0);
    EXPECT_FALSE(grid->CellAt(1, 0)->selected);
    EXPECT_EQ(Column(1), "CATWYZ");
}

TEST(LetterTiers, DrawsComeUpInTheirShares) {
    // A fixed seed makes the counts repeatable, so the tolerance below cannot fail by chance on
    // some runs only.
    BakeryManager::Draws().Seed(5);
    const std::string tiers[] = {"QJZX", "KWYF", "E", "BGHMP", "DUCLS", "ARIOTN"};
    const double share[] = {0.02, 0.06, 0.12, 0.13, 0.23, 0.44};
    int counts[6] = {};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        // An empty result would be found in all six tiers and a letter outside them in none;
        // either would shift the shares, which add up to 1.
        const std::string l = BakeryManager::RandomLetter(false);
        for (int t = 0; t < 6; ++t)
            if (tiers[t].find(l) != std::string::npos) ++counts[t];
    }
    // The tolerance is absolute: for QJZX, 0.02 of 20000 is 400 draws, and about 100 to 700 pass.
    for (int t = 0; t < 6; ++t) EXPECT_NEAR(double(counts[t]) / kDraws, share[t], 0.015) << tiers[t];
}

}  // namespace
}  // namespace Qorbin::testing
