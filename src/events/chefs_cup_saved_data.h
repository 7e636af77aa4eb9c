#pragma once
// The Zere'z Ozi records: one leaderboard entry and the tournament, the image of
// its saved file ("/SavedEventCCSD_" + event id + ".json"). Plain records.

#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace Qorbin {

// One entry of the leaderboard.
struct Contestant {
    std::string name = "John Smith";
    int progress = 0;                          // score
    std::string spriteName = "ProfilePicture";  // picture under "ChefsCup/ProfilePictures/"
    bool isPlayer = false;
};
CRUMBELLE_RECORD(Contestant, name, progress, spriteName, isPlayer)

struct ChefsCupSavedData {
    std::string eventID;
    int latestRank = 39;  // zero-based row at which the player's entry was last shown
    std::string progressSaveDate = "2023/12/13 00:00:00 AM";  // last simulation, game date format
    std::vector<Contestant> contestants;                      // rank order
    bool isEventCompleted = false;  // claimed or dismissed
    bool isRewardGiven = false;
};
CRUMBELLE_RECORD(ChefsCupSavedData, eventID, latestRank, progressSaveDate, contestants, isEventCompleted,
                 isRewardGiven)

}  // namespace Qorbin
