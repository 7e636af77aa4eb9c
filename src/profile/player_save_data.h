#pragma once
// The profile record: the exact image of "/PlayerData.json", 33 keys in this order.
// The member initializers are the values of a new profile; keys missing from an
// older file keep them.

#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace Qorbin {

// The last step of a live event whose reward is in this profile. It is written with
// the reward itself, so a claim whose event file was not written yet is not paid again.
// For a tournament the step is 0: its rank reward is paid.
struct PaidEventClaim {
    std::string eventId;
    int step = -1;
};
CRUMBELLE_RECORD(PaidEventClaim, eventId, step)

struct PlayerSaveData {
    int coinAmount = 0;
    int hintAmount = 3;
    bool hintSeen = false;                 // the Hint button has been introduced
    int targettedHintAmount = 2;           // Spatulas
    bool targettedHintSeen = false;
    int spellingBeesAmount = 0;            // Tasty Letters
    bool spellingBeesSeen = false;
    int rocketAmount = 2;                  // Cream Whisks
    bool rocketSeen = false;
    bool spellingBeesUsed = false;         // Tasty Letters used in the current level
    int playerLevel = 0;                   // reserved
    int gameLevel = 1;                     // the current (next unplayed) normal level, from 1
    int currentAreaProgress = 0;           // levels completed in the current area
    int currentRewardProgress = 0;         // reward-tier steps in total, never reset
    int currentRewardTier = 0;
    int currentAreaIndex = 1;              // from 1
    bool currentLevelPlayed = false;       // the current level has been entered
    bool bonusWordFound = false;           // a bonus word has ever been found
    bool currentLevelCollectiblesPlaced = false;
    int latestCompletedPictureUnlockLevel = 0;
    int latestShownAreaIndex = 1;
    std::vector<std::string> completedTutorialIdList;  // in completion order
    bool tutorialIsOn = false;
    std::string currentTutorialId;
    int currentTutorialStepIndex = 0;
    std::vector<std::string> latestParticipatedEventsList;
    std::string profilePictureName;        // chosen at random on first need
    int lifetimeHintUsage = 0;
    int lifetimeTargettedHintUsage = 0;
    int lifetimeRocketUsage = 0;
    float musicRate = 1.0f;                // 0..1
    float soundRate = 1.0f;                // 0..1
    std::vector<PaidEventClaim> paidEventClaims;  // of the events in latestParticipatedEventsList
};
CRUMBELLE_RECORD(PlayerSaveData, coinAmount, hintAmount, hintSeen, targettedHintAmount, targettedHintSeen,
                 spellingBeesAmount, spellingBeesSeen, rocketAmount, rocketSeen, spellingBeesUsed, playerLevel,
                 gameLevel, currentAreaProgress, currentRewardProgress, currentRewardTier, currentAreaIndex,
                 currentLevelPlayed, bonusWordFound, currentLevelCollectiblesPlaced,
                 latestCompletedPictureUnlockLevel, latestShownAreaIndex, completedTutorialIdList, tutorialIsOn,
                 currentTutorialId, currentTutorialStepIndex, latestParticipatedEventsList, profilePictureName,
                 lifetimeHintUsage, lifetimeTargettedHintUsage, lifetimeRocketUsage, musicRate, soundRate,
                 paidEventClaims)

}  // namespace Qorbin
