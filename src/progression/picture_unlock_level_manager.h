#pragma once
// Builds and runs the bonus levels: the picture of the level number covered by
// one piece per answer word, each word's tiles in a row on its piece, the wheel
// holding one word at a time, each found word clearing its piece.

#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "puzzle/level.h"

namespace engine {
class GameObject;
}

namespace Qorbin {

class PictureUnlockLevel;
class PictureUnlockPiece;
class Tile;

class PictureUnlockLevelManager : public engine::Behaviour {
public:
    std::string pictureTemplate = "PictureUnlockLevels/PictureUnlockLevel";  // + the level number
    std::string cleanerTemplate = "PictureUnlockLevels/Cleaner";
    float tileWidth = 1;
    float cameraSize = 10.9f;     // the camera's half-height over a picture
    float clothFitScale = 1.3f;   // the cloth grows with a camera fitted to mustSeeArea
    engine::Handle<PictureUnlockLevel> currentLevel;
    std::map<std::string, engine::Handle<PictureUnlockPiece>> wordPieces;  // the words not found yet
    std::string currentTargetWord;  // the word whose letters the wheel shows
    int levelNumber = 0;            // of the picture built last

    // The registered instance; null, with a stack trace logged, when none.
    static PictureUnlockLevelManager* instance();
    // The instance if there is one, without logging (the dump).
    static PictureUnlockLevelManager* Existing();
    // Start-up: a second manager goes at once.
    void Initialize();

    // Builds the level in place of the crossword: the picture, the tiles of the
    // unfound words on their pieces (the found words' pieces cleared at once),
    // the controller's cell list, tile list, shortest length and word tiles; then
    // frames the picture and hides the area backgrounds.
    void GenerateTiles(std::vector<Word>& words, std::vector<CellData*>& cellDatas, std::vector<Tile*>& tileList,
                       int& smallestWordLength, std::vector<Word>& savedWords,
                       const std::vector<std::string>& foundWords,
                       std::map<std::string, std::vector<Tile*>>& wordTiles, const std::string& tilePrefab,
                       engine::GameObject* centerPoint, float offset, const std::string& coinPrefab,
                       int levelNumber);
    // The word's letters, in order, as one string.
    std::string GetLettersOfTheWord(const std::string& word);
    void SetCurrentWord(const std::string& word);
    std::string GetCurrentWord();
    // A word was found (by tracing: false; filled by a booster: true): its piece
    // clears when the word's found sequence ends (a Hint-filled word's as soon as
    // its tiles' removal delay is over); the wheel moves on to the next word.
    void CompleteWord(const std::string& word, bool isCompletedWithHint);
    void CompleteLevel(int levelNum);
    // The area backgrounds come back and the picture goes.
    void HideLevel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Frame(PictureUnlockLevel& level);
    inline static engine::Handle<PictureUnlockLevelManager> inst_;
};

}  // namespace Qorbin
