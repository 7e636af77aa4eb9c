#pragma once
// The level in progress: the exact image of "/SavedGame.json". Written by the level
// controller at the profile's save points, read when a level is entered.

#include <string>
#include <vector>

#include "engine/storage/json_record.h"
#include "puzzle/level.h"

namespace Qorbin {

struct SavedLevel {
    std::vector<Word> wordList;              // the words with their cells' live savedState / collectibleType
    std::vector<std::string> alreadyFound;   // answer words found so far
    std::vector<std::string> foundBonusWords;  // bonus words found so far in this level
    int levelNumber = 0;
    LevelType levelType = LevelType::Normal;   // written as its integer
    int totalSecondsSpent = 0;               // the level timer, truncated
    int totalBoosterUsage = 0;
};
CRUMBELLE_RECORD(SavedLevel, wordList, alreadyFound, foundBonusWords, levelNumber, levelType, totalSecondsSpent,
                 totalBoosterUsage)

}  // namespace Qorbin
