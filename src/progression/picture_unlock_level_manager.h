#pragma once
// Stand-in for the picture-unlock levels: no picture and no tiles; the wheel
// shows one word at a time and moves on to the next unfound word when one is found.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "puzzle/level.h"

namespace Qorbin {

class PictureUnlockLevelManager : public engine::Behaviour {
public:
    std::string currentTargetWord;  // the word whose letters the wheel shows

    // The registered instance; null, with a stack trace logged, when none.
    static PictureUnlockLevelManager* instance();

    // Builds the level in place of the crossword (stand-in: no tiles); sets
    // `smallestWordLength` from the words not yet found.
    void GenerateTiles(const std::vector<Word>& wordList, const std::vector<std::string>& foundWords,
                       int& smallestWordLength, int levelNumber);
    // The word's letters, in order, as one string.
    std::string GetLettersOfTheWord(const std::string& word);
    void SetCurrentWord(const std::string& word);
    std::string GetCurrentWord();
    // A word was found (by tracing: false; by a booster: true): clears the wheel and,
    // while some word is unfound, builds it again for the next word.
    void CompleteWord(const std::string& word, bool isCompletedWithHint);
    // The level is left: the picture goes (none in this stand-in).
    void HideLevel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<PictureUnlockLevelManager> inst_;
};

}  // namespace Qorbin
