// The level editor: typing into cells, the words a grid forms, Save and Load of
// level files, and the level number that names the file.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tools/editor_manager.h"
#include "tools/level_number_field.h"
#include "tools/tool_widgets.h"
#include "tools_fixture.h"

namespace Qorbin::testing {
namespace {

class EditorTest : public ToolsTest {
protected:
    EditorTest() { Build(dir.path() + "/res"); }

    void Build(const std::string& saveFolder) {
        std::filesystem::create_directories(saveFolder);
        editor = scene->CreateObject("editorManager")->AddBehaviour<EditorManager>();
        editor->saveFolder = saveFolder;
        editor->centerPoint = Origin({990, 990});
        auto* field = engine::RectTransform::Create(*scene, "pathField", canvas);
        editor->pathField = field->gameObject().AddBehaviour<LevelNumberField>();
        editor->shuffleToggle = ToolWidgets::MakeToggle(*scene, "shuffleToggle", canvas, "Shuffle wheel", {0.5f, 0},
                                                        {0, 200}, {400, 130});
        editor->pictureUnlockLevel = ToolWidgets::MakeToggle(*scene, "pictureUnlockLevel", canvas, "Picture unlock",
                                                             {0.5f, 0}, {0, 400}, {400, 130});
        editor->shuffleList = &engine::RectTransform::Create(*scene, "shuffleList", canvas)->gameObject();
        auto label = [this](const char* name) {
            return engine::RectTransform::Create(*scene, name, canvas)->gameObject().AddBehaviour<engine::Text>();
        };
        editor->statusText = label("statusText");
        editor->wordField = label("wordField");
        editor->currentLevelText = label("currentLevelText");
        Frame();
    }

    // Rows top (y = 8) to bottom, '.' for a blank cell.
    void Fill(const std::vector<std::string>& rows) {
        // The first string is the highest row: with nine strings, r = 0 goes to y = 8 and r = 8 to
        // y = 0. Blanks are written too, so a full set of rows replaces what the grid held, while
        // a shorter set leaves the cells it doesn't cover as they were.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t x = 0; x < rows[r].size(); ++x)
                editor->CellAt(int(x), int(rows.size() - 1 - r))->Edit(rows[r][x] == '.' ? "" : std::string(1, rows[r][x]));
    }
    // The reverse of Fill, with the top row first and '.' for an empty cell, so a result can be
    // compared directly with the rows that were filled in.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int y = editor->gridHeight - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < editor->gridWidth; ++x) {
                const std::string& l = editor->CellAt(x, y)->letter;
                row += l.empty() ? "." : l;
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Reads the list as the editor last left it and does not search the grid, so call ListWords or
    // another step that refreshes it first.
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const Word& w : editor->wordList) words.push_back(w.word);
        return words;
    }
    // A tap on the cell, as the cell's button gives it.
    void Tap(int x, int y) { editor->CellAt(x, y)->OnTapped(); }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    EditorManager* editor = nullptr;
};

// The crossing of the level-file example: PAST across row 2, PAT and SAT down.
const std::vector<std::string> kPastGrid = {
    ".........", ".........", ".........", ".........", ".........",
    ".........", "PAST.....", "A.A......", "T.T......"};

TEST_F(EditorTest, TypingEditsTheSelectedCellOnlyAndLetsItGo) {
    struct Case {
        const char* name;
        std::string before;
        std::string typed;           // typed text, or "" with a key
        engine::Key key;
        std::string after;
        bool stillSelected;
    };
    const Case cases[] = {
        {"lower case is stored upper case", "", "a", engine::Key::Unknown, "A", false},
        {"a letter replaces a letter", "B", "q", engine::Key::Unknown, "Q", false},
        {"several letters at once: the first", "", "xy", engine::Key::Unknown, "X", false},
        {"a digit is refused", "C", "7", engine::Key::Unknown, "C", true},
        {"backspace blanks", "D", "", engine::Key::Backspace, "", false},
        {"space blanks", "E", "", engine::Key::Space, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cell* cell = editor->CellAt(4, 4);
        cell->Edit(c.before);
        // The neighbour's Z shows whether an edit reaches a cell that isn't selected.
        Cell* other = editor->CellAt(5, 4);
        other->Edit("Z");
        Tap(4, 4);
        ASSERT_TRUE(cell->selected);
        if (c.key != engine::Key::Unknown) {
            // The key's own typed character arrives in the same frame, as on a keyboard.
            engine::Input::Get().KeyDown(c.key);
            if (c.key == engine::Key::Space) engine::Input::Get().TextTyped(" ");
            Frame();
            // Released within the row, or the key would still be down when the next text is typed.
            engine::Input::Get().KeyUp(c.key);
        } else {
            Type(c.typed);
        }
        EXPECT_EQ(cell->letter, c.after);
        EXPECT_EQ(cell->selected, c.stillSelected);
        EXPECT_EQ(other->letter, "Z");
        // The refused digit leaves its cell selected, so it is let go by hand here; otherwise the
        // "k" below would be typed into it.
        if (cell->selected) editor->SelectCell(nullptr);
        Type("k");  // nothing selected: nothing changes
        EXPECT_EQ(cell->letter, c.after);
    }
    // Selecting another cell lets the first go.
    Tap(1, 1);
    Tap(2, 1);
    EXPECT_FALSE(editor->CellAt(1, 1)->selected);
    EXPECT_TRUE(editor->CellAt(2, 1)->selected);
}

TEST_F(EditorTest, WordsAreFoundAcrossAndDownInGridOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> words;
        std::string wheel;
    };
    // The expected order follows the starting cells, x rising and then y rising, with across
    // before down from the same cell. So CAT at (6, 0) comes before ACT at (6, 2), and TOO before
    // TOOT, both from (0, 8). The lone Q forms no word and stays off the wheel.
    const Case cases[] = {
        {"across in row 3 crossing down in column 2",
         {".........", ".........", ".........", "..B......", "..E......", ".CART....", "..S......", "..T......",
          "........."},
         {"CART", "BEAST"}, "CARTBES"},
        {"the example board", kPastGrid, {"PAST", "PAT", "SAT"}, "PAST"},
        {"words touching the edges, two in one row, a lone letter",
         {"TOO..SEA.", "O........", "O.....Q..", "T........", ".........", ".........", "......ACT",
          ".........", "......CAT"},
         {"TOO", "TOOT", "SEA", "CAT", "ACT"}, "TOOTSEAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->EraseAllCells();
        Fill(c.rows);
        // The same editor serves all the boards, so this call must rebuild both wordList and
        // charList; anything kept from the board before would show up in the comparisons.
        editor->ListWords();
        EXPECT_EQ(Words(), c.words);
        std::string wheel;
        for (const std::string& l : editor->charList) wheel += l;
        EXPECT_EQ(wheel, c.wheel);
    }
    // The shared cell is listed in both words.
    editor->EraseAllCells();
    Fill(cases[0].rows);
    editor->ListWords();
    ASSERT_EQ(editor->wordList.size(), 2u);
    // CART starts at (1, 3) and runs right, so its cell 1 is (2, 3). BEAST starts at (2, 5) and
    // runs down, so its cell 2 is that same A.
    EXPECT_EQ(editor->wordList[0].cells[1].x, 2);
    EXPECT_EQ(editor->wordList[0].cells[1].y, 3);
    EXPECT_EQ(editor->wordList[1].cells[2].x, 2);
    EXPECT_EQ(editor->wordList[1].cells[2].y, 3);
    // Letters of a word rubbed out leave the wheel.
    Fill({".........", ".........", ".........", "..B......", "..E......", ".CART....", "..S......", "..T......",
          "........."});
    // The A at (2, 3) is left alone because CART needs it. With the other four letters gone, B, E
    // and S have no word and must drop off the wheel.
    editor->CellAt(2, 5)->Edit("");
    editor->CellAt(2, 4)->Edit("");
    editor->CellAt(2, 2)->Edit("");
    editor->CellAt(2, 1)->Edit("");
    editor->ListWords();
    EXPECT_EQ(Words(), std::vector<std::string>{"CART"});
    EXPECT_EQ(editor->charList, (std::vector<std::string>{"C", "A", "R", "T"}));
}

TEST_F(EditorTest, WheelLettersAreTheSmallestSetThatSpellsEveryWord) {
    // AddLettersToCharList adds to what is there, so the list has to start empty for the exact
    // contents below.
    editor->charList.clear();
    editor->AddLettersToCharList("CAT");
    editor->AddLettersToCharList("ACT");
    EXPECT_EQ(editor->charList, (std::vector<std::string>{"C", "A", "T"}));
    // TOOT needs two T and two O. The list already has one T, so one more is added, then two O.
    // The expected order, T before the O pair, means each letter is brought to its full count
    // before the next.
    editor->AddLettersToCharList("TOOT");
    EXPECT_EQ(editor->charList, (std::vector<std::string>{"C", "A", "T", "T", "O", "O"}));
    EXPECT_EQ(editor->HowManyOfTheSameLettersInTheList("O"), 2);
    EXPECT_EQ(editor->HowManyOfTheSameLettersInTheList("Z"), 0);
}

TEST_F(EditorTest, SaveAndLoadRoundTripThroughTheResourcesFolder) {
    Fill(kPastGrid);
    ASSERT_TRUE(editor->pathField->SetText("12"));
    editor->shuffleToggle->SetIsOn(true);
    // Two steps take the selector to 2, which is saved as Hard.
    editor->CycleDifficulty();
    editor->CycleDifficulty();
    // This makes the toggles, one for each word in word order, so it has to come before
    // isWordShuffleList is indexed.
    editor->ShowWords();
    ASSERT_EQ(editor->isWordShuffleList.size(), 3u);
    editor->isWordShuffleList[1]->SetIsOn(true);  // PAT
    ASSERT_TRUE(editor->Save());
    const std::string file = dir.Get("res/Levels/level12.json");
    Level saved;
    ASSERT_TRUE(engine::FromJson(file, saved, "level12"));
    ASSERT_EQ(saved.wordList.size(), 3u);
    EXPECT_EQ(saved.wordList[1].word, "PAT");
    EXPECT_EQ(saved.charList, (std::vector<std::string>{"P", "A", "S", "T"}));
    EXPECT_TRUE(saved.shuffleWheel);
    // The flags are matched to wordList by index: position 1 is PAT, the one switched on above.
    EXPECT_EQ(saved.isWordShuffleList, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(saved.levelDiff, LevelDifficulty::Hard);
    EXPECT_EQ(saved.levelType, LevelType::Normal);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/res/Levels"), {}), 1);

    // A fresh grid and options; Load brings back the letters and the options.
    editor->EraseAllCells();
    editor->shuffleToggle->SetIsOn(false);
    // Moves the selector off 2, so the value checked after Load can only have come from the file.
    // The shuffle toggle and the number field are changed for the same reason.
    editor->CycleDifficulty();
    ASSERT_TRUE(editor->pathField->SetText(""));
    ASSERT_TRUE(editor->Load("12"));
    EXPECT_EQ(Rows(), kPastGrid);
    EXPECT_EQ(editor->pathField->text(), "12");
    EXPECT_TRUE(editor->shuffleToggle->isOn());
    EXPECT_EQ(editor->levelDifficultySelector, 2);
    ASSERT_EQ(editor->isWordShuffleList.size(), 3u);
    EXPECT_TRUE(editor->isWordShuffleList[1]->isOn());
    // Saved again unchanged, the file is the same.
    ASSERT_TRUE(editor->Save());
    // Compares the whole text, so a change in word order, letter order or any option between the
    // two saves would show.
    EXPECT_EQ(dir.Get("res/Levels/level12.json"), file);

    // A picture-unlock level goes to its own file name.
    editor->pictureUnlockLevel->SetIsOn(true);
    ASSERT_TRUE(editor->Save());
    Level picture;
    ASSERT_TRUE(engine::FromJson(dir.Get("res/Levels/pictureUnlockLevel12.json"), picture, "p12"));
    EXPECT_EQ(picture.levelType, LevelType::PictureUnlock);
}

TEST_F(EditorTest, LoadedShippedLevelSavesInGridOrderIntoTheResourcesFolder) {
    // Shipped level 1 loads through the resources; saving writes the override, not the asset.
    ASSERT_TRUE(editor->Load("1"));
    EXPECT_EQ(Rows(), kPastGrid);
    // No number is typed in this test: Load has put "1" in the field, and Save takes the file name
    // from there.
    ASSERT_TRUE(editor->Save());
    Level saved;
    ASSERT_TRUE(engine::FromJson(dir.Get("res/Levels/level1.json"), saved, "level1"));
    std::vector<std::string> words;
    for (const Word& w : saved.wordList) words.push_back(w.word);
    EXPECT_EQ(words, (std::vector<std::string>{"PAST", "PAT", "SAT"}));
    EXPECT_TRUE(engine::Log::RecentContains("Saved Levels/level1.json in " + dir.path() + "/res"));
}

TEST_F(EditorTest, SaveRefusesWithoutANumberAFolderOrAWord) {
    // The grid has words from the start, so the first refusals can only be about the number.
    // Below, one thing at a time is missing: the number, a usable number, the folder, then the
    // words.
    Fill(kPastGrid);
    EXPECT_FALSE(editor->Save());
    EXPECT_TRUE(engine::Log::RecentContains("You need to enter level number!"));
    editor->LoadButtonOnClick();
    // The field accepts "0" because it is a digit; it is Save that turns level zero down.
    ASSERT_TRUE(editor->pathField->SetText("0"));
    EXPECT_FALSE(editor->Save());
    ASSERT_TRUE(editor->pathField->SetText("3"));
    editor->saveFolder.clear();
    EXPECT_FALSE(editor->Save());
    EXPECT_TRUE(engine::Log::RecentContains("No --resources folder to save into; nothing saved"));
    editor->saveFolder = dir.path() + "/res";
    editor->EraseAllCells();
    EXPECT_FALSE(editor->Save());  // no word: a level nobody could play
    // Refused saves must not even create the Levels folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/res/Levels"));
    EXPECT_FALSE(editor->Load("4040"));
    EXPECT_TRUE(engine::Log::RecentContains("File doesnt exist!"));
}

// Every cell of every shipped level shows in the editor (the grid grows for the two
// picture-unlock levels that stack their words eleven rows high), and those levels
// save back unchanged.
TEST_F(EditorTest, EveryShippedLevelShowsWholeAndSavesBackUnchanged) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CRUMBELLE_ASSETS_DIR) + "/Levels")) {
        const std::string name = entry.path().stem().string();
        const bool picture = name.rfind("pictureUnlockLevel", 0) == 0;
        const std::string number = name.substr(picture ? 18 : 5);
        Level level;
        ASSERT_TRUE(engine::FromJson(ReadFile(entry.path().string()), level, name));
        if (level.levelType == LevelType::Bakery) continue;  // no board to author
        SCOPED_TRACE(name);
        editor->pictureUnlockLevel->SetIsOn(picture);
        ASSERT_TRUE(editor->Load(number));
        for (const Word& w : level.wordList)
            for (const CellData& c : w.cells) {
                const Cell* cell = editor->CellAt(c.x, c.y);
                ASSERT_NE(cell, nullptr) << w.word << " at " << c.x << ", " << c.y;
                EXPECT_EQ(cell->letter, c.letter) << w.word;
            }
        ++checked;
    }
    EXPECT_GT(checked, 1000);

    for (const char* number : {"96", "166"}) {
        SCOPED_TRACE(number);
        editor->pictureUnlockLevel->SetIsOn(true);
        ASSERT_TRUE(editor->Load(number));
        EXPECT_GE(editor->gridHeight, 11);
        ASSERT_TRUE(editor->Save());
        Level shipped, saved;
        ASSERT_TRUE(engine::FromJson(
            ReadFile(std::string(CRUMBELLE_ASSETS_DIR) + "/Levels/pictureUnlockLevel" + number + ".json"), shipped, number));
        ASSERT_TRUE(engine::FromJson(dir.Get("res/Levels/pictureUnlockLevel" + std::string(number) + ".json"), saved,
                                     number));
        ASSERT_EQ(saved.wordList.size(), shipped.wordList.size());
        for (std::size_t i = 0; i < shipped.wordList.size(); ++i) {
            EXPECT_EQ(saved.wordList[i].word, shipped.wordList[i].word);
            EXPECT_EQ(saved.wordList[i].cells.size(), shipped.wordList[i].cells.size());
        }
    }
    // A level that fits the usual grid brings it back.
    editor->pictureUnlockLevel->SetIsOn(false);
    ASSERT_TRUE(editor->Load("1"));
    EXPECT_EQ(editor->gridHeight, 9);
    EXPECT_EQ(Rows(), kPastGrid);
}

// A cell the grid cannot show (left of it, or past the largest grid) would be lost by
// a save: the editor says so on screen and refuses to save that level over its file.
TEST_F(EditorTest, ALoadedLevelWithCellsOffTheGridIsNotSavedOverItsFile) {
    const std::string file =
        R"({"wordList":[{"word":"AB","cells":[{"letter":"A","x":0,"y":0},{"letter":"B","x":1,"y":0}]},)"
        R"({"word":"CD","cells":[{"letter":"C","x":-1,"y":3},{"letter":"D","x":0,"y":3}]}],"charList":["A","B","C","D"]})";
    dir.Put("res/Levels/level31.json", file);
    ASSERT_TRUE(editor->Load("31"));
    EXPECT_EQ(editor->cellsLeftOut, 1);
    EXPECT_NE(editor->statusText->text().find("1 cell of level 31 lies off the grid"), std::string::npos)
        << editor->statusText->text();
    EXPECT_FALSE(editor->Save());
    EXPECT_NE(editor->statusText->text().find("nothing saved"), std::string::npos) << editor->statusText->text();
    EXPECT_EQ(dir.Get("res/Levels/level31.json"), file);
    // A clean grid is the designer's own again.
    editor->EraseAllCells();
    Fill(kPastGrid);
    EXPECT_TRUE(editor->Save());
}

// A load that fails leaves no old grid under the emptied panels: the grid, its words,
// the wheel letters and the per-word toggles are all cleared.
TEST_F(EditorTest, AFailedLoadClearsTheGrid) {
    dir.Put("res/Levels/level77.json", "{\"wordList\": [");
    for (const char* number : {"4040", "77"}) {
        SCOPED_TRACE(number);
        Fill(kPastGrid);
        editor->shuffleToggle->SetIsOn(true);
        editor->ShowWords();
        ASSERT_EQ(editor->isWordShuffleList.size(), 3u);
        EXPECT_FALSE(editor->Load(number));
        EXPECT_EQ(Rows(), std::vector<std::string>(9, "........."));
        EXPECT_TRUE(editor->wordList.empty());
        EXPECT_TRUE(editor->charList.empty());
        EXPECT_TRUE(editor->isWordShuffleList.empty());
        EXPECT_FALSE(editor->shuffleToggle->isOn());
        EXPECT_EQ(editor->currentLevelText->text(), "Level " + std::string(number));
        EXPECT_EQ(editor->wordField->text(), "(no words yet)");
    }
}

TEST_F(EditorTest, LevelNumberTakesDigitsOnly) {
    // A file that a path could reach if the number were pasted into it.
    dir.Put("res/secret.json", R"({"wordList":[{"word":"AB","cells":[{"letter":"A","x":0,"y":0},{"letter":"B","x":1,"y":0}]}]})");
    ASSERT_TRUE(editor->pathField->SetText("5"));
    // "123456" is all digits, so its refusal is about length: six are too many.
    for (const char* bad : {"12a", "../secret", "/etc/passwd", "1/2", "-1", " 1", "123456", "..", "1.json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(editor->pathField->SetText(bad));
        EXPECT_EQ(editor->pathField->text(), "5");
        // Load gets the text directly and not through the field, so it has to refuse it on its
        // own.
        EXPECT_FALSE(editor->Load(bad));
        // Index 8 is the bottom row, y = 0, where the A and B of the file above would appear if it
        // had been loaded.
        EXPECT_EQ(Rows()[8], ".........");
    }
    // Typed into the focused field: digits join, the rest is refused, Backspace takes one off.
    editor->FocusNumberField();
    Type("7");
    Type("x");
    Type("/");
    EXPECT_EQ(editor->pathField->text(), "57");
    Press(engine::Key::Backspace);
    EXPECT_EQ(editor->pathField->text(), "5");
    // Leading zeros name the same level.
    ASSERT_TRUE(editor->pathField->SetText("007"));
    EXPECT_EQ(editor->pathField->Number(), 7);
}

}  // namespace
}  // namespace Qorbin::testing
