// GameManager, judge: what a traced word is, and how loud its praise is.
#include <algorithm>

#include "progression/picture_unlock_level_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "services/game_log.h"

namespace Qorbin {

// Judges a traced word first against the level's answers, then against the dictionary, and reports
// through the return value and three flags that are reset on entry. Only a newly found answer
// returns true with its tiles left in tileList; a repeated answer and a bonus word both return
// false with the list empty. Accepting an answer adds it to foundWords, which is how a later call
// recognises the repeat. IsHypeAnswer uses the same remaining-word count that ends the game here.
bool GameManager::IsWordInList(const std::string& word, std::vector<Tile*>& tileList, bool& levelSuccess,
                               bool& isBonusWord, bool& alreadyFoundPuzzleWord) {
    alreadyFoundPuzzleWord = false;
    levelSuccess = false;
    isBonusWord = false;
    tileList.clear();
    const bool foundBefore = std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();

    for (std::size_t i = 0; i < wordList->size(); ++i) {
        const std::string& answer = (*wordList)[i].word;
        // Ordinal comparison: letter case counts.
        if (answer != word) continue;
        if (foundBefore) {
            alreadyFoundPuzzleWord = true;
            tileList = GetWordTiles(answer);
            for (Tile* t : tileList) t->AlreadyFoundEffect();
            // Does not return here: the end of the function empties tileList, so a repeat reaches
            // the caller only as alreadyFoundPuzzleWord.
            continue;
        }
        GameLog::Instance()->LogFoundWord(word);
        tileList = GetWordTiles(answer);
        foundWords.push_back(word);
        timeAfterLastCorrectWord = 0;
        if (currentActiveLevel.levelType == LevelType::PictureUnlock) {
            if (PictureUnlockLevelManager* pum = PictureUnlockLevelManager::instance()) pum->CompleteWord(answer, false);
        }
        // Listeners run before the tiles are marked Completed and before the check for the end of
        // the level.
        onCorrectWord.Invoke();
        // Logic now; the tiles are drawn when the flying letters land.
        const std::size_t cells = (*savedWordList)[i].cells.size();
        // The shorter of the two lists decides: 5 saved cells with 4 tiles mark 4 tiles.
        for (std::size_t j = 0; j < cells && j < tileList.size(); ++j) {
            tileList[j]->SetTileData(TileStates::Completed, "");
        }
        if (GetCurrentPuzzleWordCount() <= 0) {
            levelSuccess = true;
            CompleteGame();
        }
        return true;
    }

    if (!alreadyFoundPuzzleWord && !wordList->empty()) {
        DictionaryChecker* dictionary = DictionaryChecker::instance();
        if (dictionary && dictionary->IsWordInList(word) &&
            currentActiveLevel.levelType != LevelType::PictureUnlock) {
            isBonusWord = true;
            onCorrectBonusWord.Invoke();
        }
    }
    tileList.clear();
    return false;
}

bool GameManager::IsHypeAnswer(int wordTileCount, int wheelBallCount) const {
    // A 5-tile word on a 5-ball wheel counts; a 4-ball wheel cannot qualify this way.
    bool longWord = wordTileCount >= wheelBallCount && wheelBallCount > 4;
    bool lastOfMany = GetCurrentPuzzleWordCount() <= 0 && GetTotalWordCount() > 4;
    return longWord || lastOfMany;
}

}  // namespace Qorbin
