#pragma once
// The level editor: a grid of cells a designer types letters into, the words
// those letters form (across and down, listed by their first letter's place),
// the level's options, and Save / Load of the level files the game reads.
//
// Files: Save writes "Levels/level" + N + ".json" (or "Levels/pictureUnlockLevel"
// + N + ".json") into saveFolder, the first --resources folder, atomically (a
// temporary file renamed over the old one). The shipped assets are only written
// when saveFolder is the asset folder itself; without a saveFolder nothing is
// written. Load reads the level through the game's resources, so a saved level
// wins over the shipped one of the same number, as it does in play. N comes from
// the digits-only pathField, so a file name can never leave the level folder.
//
// Sections: editor_manager.cpp (grid, selection, words), editor_manager_files.cpp
// (Save, Load).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "puzzle/level.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace Qorbin {

class Cell;
class LevelNumberField;

class EditorManager : public engine::Behaviour {
public:
    // ---- settings ----
    int gridWidth = 9, gridHeight = 9;  // the usual grid; it grows for a loaded level that needs more
    int maxGridSize = 20;       // cells per side the grid may grow to
    float offset = 1.1f;        // distance between neighbouring cells, in cell units
    float cellUnit = 100;       // canvas units of one cell unit (less when a grown grid must fit centerPoint)
    std::string saveFolder;     // where Save writes; empty: Save writes nothing

    // ---- scene objects (any may be null) ----
    engine::GameObject* centerPoint = nullptr;  // the grid's origin: cell [0, 0]'s lower-left corner
    LevelNumberField* pathField = nullptr;
    engine::Text* wordField = nullptr;
    engine::Text* charField = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* statusText = nullptr;         // the outcome of the last Save or Load
    engine::Text* difficultyText = nullptr;
    engine::Toggle* shuffleToggle = nullptr;
    engine::Toggle* pictureUnlockLevel = nullptr;
    engine::GameObject* shuffleList = nullptr;  // the per-word shuffle toggles' panel

    // ---- state ----
    std::vector<std::vector<Cell*>> cellList;   // [x][y]
    Cell* selectedCell = nullptr;
    std::vector<Word> wordList;
    std::vector<std::string> charList;
    std::vector<engine::Toggle*> isWordShuffleList;  // in panel order (the word list's order)
    int levelDifficultySelector = 0;            // 0 Easy, 1 Medium, 2 Hard
    int cellsLeftOut = 0;                       // cells of the loaded level the grid cannot show:
                                                // Save refuses while any (it would drop their words)

    static EditorManager* instance();
    // The instance or null, quietly.
    static EditorManager* Existing();

    void GenerateGrid();
    // A blank grid of width x height cells in place of the old one, fitted into centerPoint.
    void ResizeGrid(int width, int height);
    void SelectCell(Cell* cell);
    // The cell at [x, y], or null off the grid.
    Cell* CellAt(int x, int y) const;

    // A new wordList and charList from the grid's letters.
    void ListWords();
    // ListWords, then the sorted words and the wheel letters on screen.
    void ShowWords();
    void AddLettersToCharList(const std::string& word);
    int HowManyOfTheSameLettersInTheList(const std::string& letter) const;
    void EraseAllCells();
    // Easy -> Medium -> Hard -> Easy.
    void CycleDifficulty();
    void FocusNumberField();

    // True when the file was written.
    bool Save();
    void LoadButtonOnClick();
    // Loads level `path` (its number, digits only); true when the grid shows it.
    bool Load(const std::string& path);
    void GenerateLevelFromData(const Level& level);

    // A cell's letter changed (the word list follows).
    void OnCellEdited(Cell* cell);
    // The resource path of level `number` with the picture-unlock toggle's prefix.
    std::string LevelResource(int number) const;
    bool pictureUnlock() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Status(const std::string& line, bool error);
    void RebuildShuffleToggles(const std::vector<std::string>& words, const std::vector<bool>& states);
    void ShowDifficulty();
    // Nothing loaded: a blank grid of the usual size, no words, default options.
    void ClearLevel();
    // The grid for `level`: the usual size, or larger (up to maxGridSize) when its cells need it.
    void FitGridTo(const Level& level);

    bool bulkEdit_ = false;  // many cells change at once: the word list follows once, after
    int baseWidth_ = 0, baseHeight_ = 0;  // the usual grid size (the settings at Start)
    inline static engine::Handle<EditorManager> inst_;
};

}  // namespace Qorbin
