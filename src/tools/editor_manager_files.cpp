// EditorManager: Save and Load of level files.

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/storage/storage.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tools/cell.h"
#include "tools/editor_manager.h"
#include "tools/level_number_field.h"

namespace Qorbin {

// Checks everything before touching the disk, so a refused level leaves an existing file as it
// was. The order decides which message the designer sees when several checks would fail.
bool EditorManager::Save() {
    if (!pathField || pathField->text().empty()) {
        Status("You need to enter level number!", true);
        return false;
    }
    const std::optional<int> number = pathField->Number();
    if (!number) {
        Status("Level numbers start at 1; \"" + pathField->text() + "\" is none; nothing saved", true);
        return false;
    }
    if (cellsLeftOut > 0) {
        // Its words would be written without the cells the grid could not show.
        Status("Level " + std::to_string(*number) + " as loaded has " + std::to_string(cellsLeftOut) +
                   (cellsLeftOut == 1 ? " cell" : " cells") + " off the grid; nothing saved (load another level or erase the grid)",
               true);
        return false;
    }
    // Rescans the grid so that the file holds its present letters. The scan order is the one
    // ShowWords used for the toggles, which lets their states be taken by index below.
    ListWords();
    Level level;
    level.wordList = wordList;
    level.charList = charList;
    level.shuffleWheel = shuffleToggle && shuffleToggle->isOn();
    // The counts differ when there is no toggle panel, for instance. Every word then gets false,
    // so that the saved list still has one entry per word.
    if (isWordShuffleList.size() == wordList.size()) {
        for (engine::Toggle* t : isWordShuffleList) level.isWordShuffleList.push_back(t && t->isOn());
    } else {
        level.isWordShuffleList.assign(wordList.size(), false);
    }
    // A selector outside 0 to 2 is not cast; the level then keeps its default difficulty.
    if (levelDifficultySelector >= 0 && levelDifficultySelector <= 2)
        level.levelDiff = static_cast<LevelDifficulty>(levelDifficultySelector);
    if (pictureUnlock()) level.levelType = LevelType::PictureUnlock;
    const std::string resource = LevelResource(*number);
    // The level already holds its own copy. The member stays empty until the next ListWords, while
    // the letters on screen remain.
    charList.clear();

    // An empty string means no problem. Testing before the write keeps an unplayable level from
    // replacing a playable file.
    if (std::string problem = LevelFileProblem(level); !problem.empty()) {
        Status("Level " + std::to_string(*number) + " cannot be played (" + problem + "); nothing saved", true);
        return false;
    }
    if (saveFolder.empty()) {
        Status("No --resources folder to save into; nothing saved", true);
        return false;
    }
    engine::Storage folder(saveFolder);
    // The resource name includes "Levels/", so the file lands in that subfolder of saveFolder. An
    // invalid folder short-circuits, and no write is tried.
    if (!folder.IsValid() || !folder.WriteAllText(resource + ".json", engine::ToJson(level))) {
        Status("Could not write " + resource + ".json in " + saveFolder + " (see the log)", true);
        return false;
    }
    // The title changes only once the file is written, so it does not announce a level that was
    // refused.
    if (currentLevelText)
        currentLevelText->SetText((pictureUnlock() ? "Picture Unlock Level " : "Level ") + std::to_string(*number));
    Status("Saved " + resource + ".json in " + saveFolder, false);
    return true;
}

void EditorManager::LoadButtonOnClick() {
    if (!pathField || pathField->text().empty()) {
        Status("You need to enter level number!", true);
        return;
    }
    Load(pathField->text());
}

// Works in a fixed order: check the number, blank the editor, read and parse the file, size the
// grid, then place the letters. Each failure after the blanking returns with an empty grid,
// because the file is parsed into a local Level first.
bool EditorManager::Load(const std::string& path) {
    if (!LevelNumberField::IsLevelNumberText(path)) {
        Status("A level is loaded by its number (digits only); \"" + path + "\" refused", true);
        return false;
    }
    // stoi throws on text that is not a number, so the check above must come first. Converting
    // back drops leading zeros: "007" would give 7, and the title, the field and the file name
    // agree.
    const std::string number = std::to_string(std::stoi(path));
    if (currentLevelText) currentLevelText->SetText((pictureUnlock() ? "Picture Unlock Level " : "Level ") + number);
    if (pathField) pathField->SetText(number);
    // Whatever comes of it, the grid no longer shows the level before: a failed load
    // leaves a blank level under this title, never the old letters under empty lists.
    ClearLevel();
    const std::string resource = LevelResource(std::stoi(number));
    std::optional<std::string> text = engine::Resources::Current().TryLoadText(resource);
    if (!text) {
        Status("File doesnt exist!", true);
        return false;
    }
    Level level;
    if (!engine::FromJson(*text, level, resource)) {
        Status(resource + " is no level file (see the log); the grid is cleared", true);
        return false;
    }
    // The grid has to be sized first, since letters can only go into cells that exist.
    FitGridTo(level);
    GenerateLevelFromData(level);
    // A level that fits only in part still counts as loaded and returns true; cellsLeftOut is what
    // keeps Save from writing it.
    if (cellsLeftOut > 0) {
        Status(std::to_string(cellsLeftOut) + (cellsLeftOut == 1 ? " cell of level " : " cells of level ") + number +
                   (cellsLeftOut == 1 ? " lies" : " lie") + " off the grid (see the log); Save is off for it",
               true);
    } else {
        Status("Loaded " + resource + (gridWidth != baseWidth_ || gridHeight != baseHeight_
                                           ? " on a " + std::to_string(gridWidth) + "x" + std::to_string(gridHeight) + " grid"
                                           : ""),
               false);
    }
    return true;
}

// Needed before each load, as the toggles and letters of the previous level would otherwise mix
// with the new ones.
void EditorManager::ClearLevel() {
    cellsLeftOut = 0;
    // Before Start the usual size is still 0 and the grid is left alone. ResizeGrid also does
    // nothing when the size already matches, which is why the loop below blanks the cells one by
    // one.
    if (baseWidth_ > 0 && baseHeight_ > 0) ResizeGrid(baseWidth_, baseHeight_);
    bulkEdit_ = true;
    for (auto& column : cellList)
        for (Cell* c : column)
            if (c) c->Edit("");
    bulkEdit_ = false;
    selectedCell = nullptr;
    charList.clear();
    if (shuffleToggle) shuffleToggle->SetIsOnWithoutNotify(false);
    levelDifficultySelector = 0;
    ShowDifficulty();
    // Removed before ShowWords, which would otherwise read the old toggles' states and carry them
    // to equal words.
    RebuildShuffleToggles({}, {});
    ShowWords();
}

void EditorManager::FitGridTo(const Level& level) {
    // Starts from the usual size, not the present one, so a small level loaded after a large one
    // gets the usual grid back.
    int width = baseWidth_ > 0 ? baseWidth_ : gridWidth, height = baseHeight_ > 0 ? baseHeight_ : gridHeight;
    for (const Word& w : level.wordList)
        for (const CellData& c : w.cells) {
            // With a usual width of 9 and maxGridSize 20, a cell at x = 11 widens the grid to 12.
            // One at x = 20 is passed over here and later counted as left out; so is a negative
            // position, since x + 1 then cannot raise the width.
            if (c.x < maxGridSize) width = std::max(width, c.x + 1);
            if (c.y < maxGridSize) height = std::max(height, c.y + 1);
        }
    ResizeGrid(width, height);
}

void EditorManager::GenerateLevelFromData(const Level& level) {
    // The options come back too, so saving a loaded level unchanged keeps them.
    if (shuffleToggle) shuffleToggle->SetIsOnWithoutNotify(level.shuffleWheel);
    // The value comes from a file and may be out of range; DifficultyName and the cycling expect 0
    // to 2.
    levelDifficultySelector = std::clamp(static_cast<int>(level.levelDiff), 0, 2);
    ShowDifficulty();
    for (engine::Toggle* t : isWordShuffleList) {
        if (t) scene().Destroy(&t->gameObject());
    }
    isWordShuffleList.clear();
    std::vector<std::string> words;
    std::vector<bool> states;
    for (std::size_t i = 0; i < level.wordList.size(); ++i) {
        words.push_back(level.wordList[i].word);
        // A file with fewer states than words leaves the remaining words off.
        states.push_back(i < level.isWordShuffleList.size() && level.isWordShuffleList[i]);
    }
    // These toggles follow the file's word order and serve to hand the states over: the ShowWords
    // at the end finds them by word and reorders them to the grid's scan.
    RebuildShuffleToggles(words, states);
    bulkEdit_ = true;
    // A set, because crossing words share a cell: one position off the grid used by two words is
    // warned about twice but counted once.
    std::set<std::pair<int, int>> leftOut;
    for (const Word& w : level.wordList) {
        for (const CellData& c : w.cells) {
            Cell* cell = CellAt(c.x, c.y);
            if (!cell) {
                leftOut.insert({c.x, c.y});
                engine::Log::Warning("Editor: the cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") of " +
                                     w.word + " lies off the " + std::to_string(gridWidth) + "x" +
                                     std::to_string(gridHeight) + " grid; left out");
                continue;
            }
            // A shared cell is written once for each of its words; if their letters differ, the
            // later word's stays.
            cell->Edit(c.letter);
        }
    }
    bulkEdit_ = false;
    cellsLeftOut = int(leftOut.size());
    // The toggles now follow the grid's word order, each keeping its word's state.
    ShowWords();
}

}  // namespace Qorbin
