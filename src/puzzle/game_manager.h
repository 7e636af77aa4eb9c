#pragma once
// GameManager: the level controller. It owns the level in play: its number and
// file, the answer words, the board's tiles, the words found so far, the level
// timer and the boosters used. It picks the level file for a number, builds the
// board and the letter wheel, judges traced words, completes words and the level,
// closes it again and writes the level save at the profile's save points.
//
// Sections, by file:
//   game_manager.cpp             singleton, lifecycle, level choice (CheckLevelType, OnStart, Load), queries
//   game_manager_board.cpp       board: GenerateLevelFromData, the save take-over, GenerateTiles, fade-in, removal
//   game_manager_wheel.cpp       wheel: SpawnLetterBallParent, SpawnLetterContainers, wheel scale
//   game_manager_judge.cpp       IsWordInList, the answer-feedback rule
//   game_manager_completion.cpp  word and level completion, level close, level save, per-frame timers
// Booster operations (UseHintBooster and friends) live in boosters/.
//
// Word and cell records are shared by identity: a Tile points at the CellData and
// Word records of `wordList` (the level's) and of `savedWordList` (the save's, or
// the same list when the level starts fresh). Both lists stay put while tiles live.

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "puzzle/level.h"
#include "services/event.h"

namespace engine {
class GameObject;
}

namespace Qorbin {

class Tile;
class LetterBall;

class GameManager : public engine::Behaviour {
public:
    // The registered controller, else the scene's; null (logged) when there is none.
    static GameManager* instance();
    // The registered controller or null, without a search or a log line (teardown paths).
    static GameManager* TryInstance() { return inst_.Get(); }

    // ---- process-wide notifications ----
    inline static Util::Event OnLevelStart;     // end of OnStart, once Load has built the level
    inline static Util::Event OnLevelComplete;  // end of CompleteGame

    // ---- settings (scene data) ----
    bool forceLevel = false;  // true: levelNumber is never taken from the profile (testing aid)
    int levelNumber = 1;      // the level in play or about to be played
    int gridHeight = 9;       // gridHeight + gridWidth divides the tile animation delays
    int gridWidth = 9;
    float offset = 1.01f;     // world units between neighbouring tiles
    // Templates (resource paths registered on the scene).
    std::string tilePrefab = "Tile";
    std::string letterBallPrefab = "LetterBall";
    std::string bakeryLetterBallPrefab = "BakeryLetterBall";
    std::string coinCollectiblePrefab = "Collectibles/Coin";
    std::string chefsCupCollectiblePrefab = "Collectibles/ChefsCup";
    // The interface layer collectibles are made on (a HUD object under the screens).
    engine::Handle<engine::GameObject> collectibleLayer;
    engine::Handle<engine::GameObject> boardCenter;       // the board's centre point: parent of the tiles
    engine::Handle<engine::GameObject> letterBallParent;  // the wheel: the object carrying PuzzleManager

    // ---- level state ----
    bool isInGame = false;       // a level has started and is neither completed nor closed
    bool blockFeedback = false;  // the tutorial suppresses the answer feedback
    Level currentActiveLevel;    // the level in play; owns the answer words
    // currentActiveLevel.wordList. Never null.
    std::vector<Word>* wordList = &currentActiveLevel.wordList;
    // The words whose cells carry the board's live state: wordList itself on a fresh
    // start, else the list read from the level save (held in savedGameWords). Never null.
    std::vector<Word>* savedWordList = &currentActiveLevel.wordList;
    std::vector<Word> savedGameWords;          // storage of a taken-over save's words
    std::vector<CellData*> levelCellDatas;     // every cell visited by GenerateTiles, in order
    std::vector<std::string> foundWords;       // answer words found, in the order found
    std::map<std::string, std::vector<Tile*>> wordTiles;  // answer word -> its tiles in spelling order
    std::vector<Tile*> tiles;                  // every tile of the board, sorted (SortTileList)
    std::string charList;                      // the wheel's letters for the level in play
    int smallestWordLength = INT_MAX;          // fewest cells of any answer word; INT_MAX without a level
    int maxRowIndex = 0, minRowIndex = INT_MAX;        // over the cells' x + 1
    int maxColumnIndex = 0, minColumnIndex = INT_MAX;  // over the cells' y + 1
    float levelTimer = 0;        // seconds in the level, counted while isInGame
    int levelBoosterUsage = 0;   // boosters spent in the level
    float timeAfterLastCorrectWord = 0;  // idle seconds since the last traced answer word
    float waveEffectTimer = 0;           // seconds with exactly one word left
    bool waveEffectPlayed = false;       // the last-word wave has run
    bool tilesClickable = false;         // a tap on a tile applies the targeted hint
    int currentSpellingBeeUsage = 0;     // Tasty Letters used in the level
    // "yyyy-MM-dd" while the level in play is that date's daily puzzle; "" otherwise.
    // A daily level keeps its own save and pays through DailyPuzzle: it never moves
    // the profile's level, area or tier on, places no event items and starts no lesson.
    std::string dailyDate;
    bool InDaily() const { return !dailyDate.empty(); }

    // ---- wheel geometry ----
    float letterWheelRadius = 1.4f;         // world units (wheel scale 1)
    float letterBallScale = 1.0f;           // the balls' size on this wheel (smaller on a crowded one)
    float DonutBallDefaultScale = 0.706f;   // normal levels, from the screen's shape
    float DonutBallBonusLevelScale = 1.85f; // picture-unlock levels
    engine::Vec2 bonusLevelDonutPosDifference{0, 0.5f};  // picture-unlock wheel offset

    // ---- per-object notifications ----
    Util::Event onLevelStart;          // the wheel has moved into place
    Util::Event onHintUse, onTargettedHintUse, onRocketUse, onSpellingBeeUse;
    Util::Event onCorrectWord;         // a traced word was accepted as an answer
    Util::Event onCorrectBonusWord;    // a traced word was accepted as a bonus word

    // ---- entry and level choice (game_manager.cpp) ----
    // Once, by the start-up sequence: the home screen for a player who completed a
    // picture-unlock level, else the current level at once (OnStart(true)).
    void Init();
    // Starts the current level; ignored while isInGame. Raises OnLevelStart.
    void OnStart(bool calledFromStart);
    // The kind of level `path` (decimal level number): PictureUnlock, Normal (also for
    // bakery files) or None (no file: "File doesnt exist!?"; a file that is not valid
    // Level JSON, or not a playable level (LevelFileProblem), is logged and is None too).
    LevelType CheckLevelType(const std::string& path);
    // Loads and shows level `path`: the board, then the game screen and the wheel.
    void Load(const std::string& path, bool isCalledFromStart);
    void NextLevel();
    // Starts `level` as the daily puzzle of `date` ("yyyy-MM-dd"); ignored while isInGame.
    void StartDaily(const Level& level, const std::string& date);

    // ---- queries ----
    const Level& GetCurrentActiveLevel() const { return currentActiveLevel; }
    LevelType GetCurrentLevelType() const { return currentActiveLevel.levelType; }
    std::vector<Word>& GetWordList() { return *wordList; }
    int GetTotalWordCount() const;
    // Answer words not yet found.
    int GetCurrentPuzzleWordCount() const;
    // Fewest characters of any answer word's text, computed anew; INT_MAX without words.
    int GetSmallestWordLength() const;
    int GetLevelTimer() const { return int(levelTimer); }  // whole seconds, truncated
    int GetLevelBoosterUsage() const { return levelBoosterUsage; }
    void AddToLevelBoosterUsage() { ++levelBoosterUsage; }
    void SetBlockFeedback(bool isBlocked) { blockFeedback = isBlocked; }
    // Unfound answer words in wordList order joined with "," (no spaces); "" when all are found.
    std::string GetRemainingWords() const;
    void CalculateGridDimensions() {}

    // ---- board (game_manager_board.cpp) ----
    // Builds the whole level: save take-over and fit check, tiles, fade-in, wheel
    // (picture-unlock levels only), area background scale.
    void GenerateLevelFromData(const Level& level, bool spawnInvisible);
    // Takes over a level save of this level number and type, else starts fresh
    // (reporting level_start).
    void LoadWordDataFromSavedGame();
    // Builds the tiles of a normal level into the given collections; frames the camera.
    void GenerateTiles(std::vector<Word>& wordList, std::vector<CellData*>& levelCellDatas,
                       std::vector<Tile*>& tiles, int& smallestWordLength, std::vector<Word>& savedWordList,
                       std::map<std::string, std::vector<Tile*>>& wordTiles, bool spawnInvisible);
    // A new list sorted by the first cell's x, then its y (stable).
    static std::vector<Tile*> SortTileList(const std::vector<Tile*>& tileList);
    // Staggered fade-in: tile k after k / (gridHeight + gridWidth) s, 1 s each; then
    // the completion check of every tile, the level marked entered, the click blocker off.
    void TileFadeSpawn(const std::vector<Tile*>& tileList);
    // Makes every tile visible (after the area transition).
    void ShowAllTiles();
    // Up to `amount` tiles that are Empty and carry no collectible, in random order.
    std::vector<Tile*> GetRandomEmptyTileList(int amount);
    // The level's Zere'z Ozi items: 3 to 5 on free tiles while the player is in a
    // running tournament; nothing otherwise. Part of the level's start step.
    void PlaceEventItemsOnTiles();
    // Drops a tile being destroyed from `tiles` and `wordTiles` (Tile::OnDestroy).
    void ForgetTile(Tile* tile);
    // Tile k falls over k / (3 (gridHeight + gridWidth)) + 0.5 s. The sequence returned
    // only carries the delay (n - 1) / (3 (gridHeight + gridWidth)) s.
    engine::Sequence TileDestroyAnim(const std::vector<Tile*>& toDestroyTiles);

    // ---- wheel (game_manager_wheel.cpp) ----
    // Builds the wheel and moves it in from below the screen over 0.5 s; onLevelStart on arrival.
    void SpawnLetterBallParent(const Level& level);
    // Creates the balls on the circle (ordered or shuffled) and hands them to PuzzleManager.
    void SpawnLetterContainers(bool shuffle);
    // The wheel's scale (and bonus offset) from the screen's height / width.
    void CalculateWordWheelPosAndScale(bool bonusLevel);
    // CalculateWordWheelPosAndScale(false); the wheel's x, y scale = DonutBallDefaultScale.
    void ResetLetterballParentScale();
    // The wheel's letter order for a non-shuffled Normal level (see the .cpp).
    static std::string OrderWheelLetters(const std::string& letters, const std::string& longestWord);
    // Local position of wheel slot `slot` of `letterCount` on a circle of `radius`.
    static engine::Vec3 WheelSlotPosition(int slot, int letterCount, float radius);
    // Ring radius and ball scale for a wheel of `letterCount` balls.
    struct WheelGeometry {
        float radius;
        float ballScale;
    };
    static WheelGeometry WheelGeometryFor(int letterCount);

    // ---- judge (game_manager_judge.cpp) ----
    // Judges a traced word. True for an answer found now: tileList = its tiles (logic
    // state Completed, drawn when the letters land), levelSuccess when it was the last.
    // False otherwise: alreadyFoundPuzzleWord (its tiles shake) or isBonusWord (a
    // dictionary word outside picture-unlock levels; onCorrectBonusWord raised).
    bool IsWordInList(const std::string& word, std::vector<Tile*>& tileList, bool& levelSuccess, bool& isBonusWord,
                      bool& alreadyFoundPuzzleWord);
    // The praise after an answer word whose tiles have landed: hype when the word has at
    // least as many tiles as the wheel has balls and the wheel has more than 4 balls,
    // or when no answer word remains and the level has more than 4. (Picture-unlock
    // levels praise only their last word; the caller checks that.)
    bool IsHypeAnswer(int wordTileCount, int wheelBallCount) const;

    // ---- completion (game_manager_completion.cpp) ----
    // CheckAndCompleteTiles for every word linked to `t`, in order.
    void CheckWordsOfThisTile(Tile* t);
    // All tiles Completed or Hint: CompleteWord, then CompleteTiles. Empty list: nothing.
    void CheckAndCompleteTiles(const std::vector<Tile*>& tiles, Word* word);
    // Draws every tile Completed (tiles already drawn so stay as they are).
    void CompleteTiles(const std::vector<Tile*>& tiles);
    // A word found through its tiles: recorded once; the last one ends the level.
    void CompleteWord(Word* word);
    // The level is solved: out of game, blocker on, profile advanced (or the
    // picture-unlock level recorded), OnLevelComplete.
    void CompleteGame();
    bool IsThereAnyWord() const;
    // The last unfound answer word in wordList order; "" when all are found.
    std::string LastWord() const;
    // The word's tiles in spelling order (a copy). The word must be an answer of the level.
    std::vector<Tile*> GetWordTiles(const std::string& word) const;
    std::vector<Tile*> GetWordTilesInReverseOrder(const std::string& word) const;
    Tile* GetFirstTileOfWord(const std::string& word) const;
    Tile* GetLastTileOfWord(const std::string& word) const;
    // Out of game, tiles removed, level state cleared; the sequence shows the profile's
    // level number on the HUD after 0.5 s (unless forceLevel). The level save is kept.
    engine::Sequence LevelCloseSequence();
    // Writes the level save through the profile (called by PlayerData::SaveAll in game).
    void SaveCurrentGame();
    // The level-end hand-over of a finished level (its last word, or a bakery level
    // whose customers are all served): the profile moves on, the success popup follows.
    void EndLevelAfterTileCompletion();

    // ---- boosters (boosters/hint_booster.cpp, targetted_hint_booster.cpp, rocket_booster_use.cpp,
    //      spelling_bees.cpp) ----
    // Templates of the flying pictures (UI objects, made on the HUD canvas).
    std::string hintPrefab = "Boosters/FlyingHint";
    std::string targettedHintPrefab = "Boosters/FlyingSpatula";
    std::string rocketPrefab = "Boosters/CreamWhisk";
    std::string spellingBeePrefab = "Boosters/SpellingBee";
    std::string targettedHintGlow = "Boosters/SpatulaGlow";
    // The Hint button: none owned or no level -> the buy popup; no Empty tile -> a
    // message, nothing spent; else one Hint reveals a random Empty tile.
    void UseHintBooster();
    // One Empty tile of the board / of `word`'s tiles, uniformly in list order; null when none.
    Tile* GetRandomEmptyTile();
    Tile* GetRandomEmptyTileFromWord(const std::string& word);
    // A random sample without repetition of the Empty tiles, at most `amount` long.
    std::vector<Tile*> GetRandomEmptyTiles(int amount);
    bool AnyEmptyTile() const;
    // The Spatula's first step: none owned -> the buy popup, false; else tilesClickable, true.
    bool ActivateTargettedHint();
    // Uses a Spatula on `tile` (an Empty tile of the board) with its animation.
    void UseTargettedHintBooster(Tile* tile);
    // The level is closing: the Spatula's picker goes with it, nothing spent.
    void CloseTargettedHintPicker();
    void SetTilesClickable() { tilesClickable = true; }
    void DisableTilesClickable() { tilesClickable = false; }
    // The Cream Whisk button: none owned or no level -> the buy popup; no Empty tile ->
    // a message; else up to five Empty tiles are revealed by the whisk's shots.
    void UseRocketBooster();
    // The Tasty Letters of a level start: up to four bees over open words.
    void SpellingBeesButtonOnClick();
    void SpellingBeeSingleActionComplete();
    // The end of the level's start step: event items placed, the level marked; nothing
    // once the level has closed (the next entry runs the step again, whole).
    void SpellingBeesActionOnComplete();
    // Changes at every level start and close: work started for one level (a bee in
    // flight) knows when that level is gone.
    int LevelSession() const { return levelSession_; }
    // The text shown when a booster finds no Empty tile.
    static constexpr const char* kAllLettersRevealed = "All letters are revealed!";

    // Parses level text read from resource `source` into `out`; logs and returns false,
    // with `out` empty, when it is not valid Level JSON or not a playable level.
    static bool ParseLevel(const std::string& text, const std::string& source, Level& out);

    // A delayed call that belongs to the level being opened: closing the level kills it.
    void LevelDelayedCall(float seconds, engine::TweenCallback fn);

protected:
    void Awake() override;
    void OnDestroy() override;
    // The level clock and the idle helps.
    void Update() override;

private:
    // Resource paths of level `path`'s two files.
    static std::string PictureUnlockResource(const std::string& path);
    static std::string NormalResource(const std::string& path);
    // The game screen's controls and the wheel come in once the board is built
    // (after the area change when `playTransition`).
    void BringLevelIn(bool playTransition);
    // The level save of the daily level in play, when it fits this date.
    void LoadDailySave();
    // Kills every pending LevelDelayedCall.
    void KillLevelCalls();
    // The idle helps of one frame (booster nudge, last-word wave).
    void UpdateIdleHelps(float dt);
    void PlayLastWordWave();
    // Puts back a saved collectible on `tile` (0.1 s after the board is built).
    void RestoreCollectible(Tile* tile, CollectibleType type);
    // The wheel's target point for normal levels (two thirds towards the lower quarter).
    engine::Vec3 NormalWheelTarget() const;

    engine::Tween waveTween_;       // the running last-word wave's end marker
    engine::Tween fadeCheckTween_;  // the completion check after the fade-in
    std::vector<engine::Tween> levelCalls_;  // pending LevelDelayedCalls
    int levelSession_ = 0;
    inline static engine::Handle<GameManager> inst_;
};

}  // namespace Qorbin
