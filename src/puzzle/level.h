#pragma once
// The level file records: the JSON image of "Levels/levelN" and
// "Levels/pictureUnlockLevelN", also used (with live cell states) by the level save.
//
//   Qorbin::Level level;
//   if (!engine::FromJson(text, level, "Levels/level12") || !LevelFileProblem(level).empty()) {
//       /* treat as LevelType::None */
//   }
//
// The enumerations of the tile state and of the collectible kind live here because
// every cell record carries them; Tile and Collectible name them as their nested
// types (`using States = TileStates;`, `using CollectibleType = Qorbin::CollectibleType;`).

#include <string>
#include <utility>
#include <vector>

#include "engine/storage/json_record.h"

namespace Qorbin {

// The kind of a level. `None`: no level file exists for the number.
enum class LevelType : int { Normal = 0, PictureUnlock = 1, Bakery = 2, None = 3 };

// Chosen in the editor; stored, not used in play.
enum class LevelDifficulty : int { Easy = 0, Medium = 1, Hard = 2 };

// State of a board tile and of each cell record of it (Tile::States).
// Moves only forward: Empty -> Hint -> Completed, or Empty -> Completed.
enum class TileStates : int { Empty = 0, Completed = 1, Hint = 2 };

// The collectible lying on a tile (Collectible::CollectibleType).
enum class CollectibleType : int { None = 0, Coin = 1, Creme = 2, ChefsCup = 3, BakeryStar = 4 };

// One cell of one word. Crossing words each list their own record for a shared position.
struct CellData {
    std::string letter;  // one character, case as in the level
    int x = 0;           // grid column, growing to the right
    int y = 0;           // grid row, growing upward
    TileStates savedState = TileStates::Empty;                  // live tile state (Empty in level files)
    CollectibleType collectibleType = CollectibleType::None;    // live collectible (None in level files)

    CellData() = default;
    CellData(std::string letter_, int x_, int y_) : letter(std::move(letter_)), x(x_), y(y_) {}
};
CRUMBELLE_RECORD(CellData, letter, x, y, savedState, collectibleType)

// One answer word: its text (compared ordinally, case included) and its cells in
// spelling order (across: increasing x; down: decreasing y).
struct Word {
    std::string word;
    std::vector<CellData> cells;
};
CRUMBELLE_RECORD(Word, word, cells)

// A level file.
struct Level {
    std::vector<Word> wordList;             // answer words in judging order
    std::vector<std::string> charList;      // wheel letters, one per entry
    bool shuffleWheel = false;              // true: wheel letters in random order
    std::vector<bool> isWordShuffleList;    // picture-unlock levels: per word, shuffle its letters
    LevelDifficulty levelDiff = LevelDifficulty::Easy;
    LevelType levelType = LevelType::Normal;
};
CRUMBELLE_RECORD(Level, wordList, charList, shuffleWheel, isWordShuffleList, levelDiff, levelType)

// Grid coordinates a board can show: x and y run 0..kMaxBoardCoordinate.
inline constexpr int kMaxBoardCoordinate = 63;

// Why `level` cannot be played, in one line; empty when it can. A level with a board
// needs at least one answer, each with letters (counted as characters, not bytes), at
// least as many cells as letters and all cells on the grid, and no answer listed twice.
// Bakery levels have no board, so their words are not looked at.
std::string LevelFileProblem(const Level& level);

// Why the wheel of a level whose letters come from its file (a normal level) cannot
// play it, in one line; empty when it can: the wheel has letters and spells every
// answer, each ball taken once (letters compared as written, case included).
std::string WheelProblem(const Level& level);

}  // namespace Qorbin
