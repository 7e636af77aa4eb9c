#include "progression/picture_unlock_level_manager.h"

#include <algorithm>
#include <climits>

#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"

namespace Qorbin {

PictureUnlockLevelManager* PictureUnlockLevelManager::instance() { return Util::FindInstance(inst_, ""); }

void PictureUnlockLevelManager::Awake() { inst_ = this; }

void PictureUnlockLevelManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void PictureUnlockLevelManager::GenerateTiles(const std::vector<Word>& wordList,
                                              const std::vector<std::string>& foundWords, int& smallestWordLength,
                                              int /*levelNumber*/) {
    Util::LogOnce("PictureUnlockLevelManager stand-in: no picture and no tiles; the wheel shows one word at a time");
    for (const Word& w : wordList) {
        if (std::find(foundWords.begin(), foundWords.end(), w.word) != foundWords.end()) continue;
        smallestWordLength = std::min(smallestWordLength, int(w.cells.size()));
    }
}

std::string PictureUnlockLevelManager::GetLettersOfTheWord(const std::string& word) { return word; }

void PictureUnlockLevelManager::SetCurrentWord(const std::string& word) { currentTargetWord = word; }

std::string PictureUnlockLevelManager::GetCurrentWord() { return currentTargetWord; }

void PictureUnlockLevelManager::CompleteWord(const std::string& /*word*/, bool /*isCompletedWithHint*/) {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->ClearLetterWheel();
    GameManager* game = GameManager::instance();
    if (game && game->IsThereAnyWord()) game->SpawnLetterContainers(true);
}

void PictureUnlockLevelManager::HideLevel() {}

}  // namespace Qorbin
