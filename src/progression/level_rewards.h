#pragma once
// The rewards of a won level, decided when the level completes: each is credited
// at once and queued on the reward queue, inside the save the level's end makes,
// so what the success popup then shows is already the player's on disk. The
// popup takes the record to know where its bars stood and when the chest comes.
//
// A normal or bakery level: the level's coins, the bonus-word coins, the tier step
// (and the tier's gift when it fills), the area step, one item per running
// collection event and the Zere'z Ozi items collected in the level. A
// picture-unlock level: its coins.

#include <optional>

namespace Qorbin {

struct LevelRewards {
    bool pictureUnlock = false;
    int bonusWords = 0;                       // found in the level; their coins are queued
    int progressionRewardTurn = 3;            // the reward at which the chest shows (4 with bonus words)
    bool rewardProgressWillComplete = false;  // this level fills the tier bar
    // The bars as they stood before this level's rewards.
    int areaIndex = 1, areaProgress = 0, areaCapacity = 0;
    int tierProgress = 0, tierCapacity = 0;

    // Decides, credits and queues the rewards of the level just completed (the
    // profile has already advanced); the record waits for its popup. Nothing
    // without a level controller or a reward queue.
    static void Decide();
    // The record waiting for a popup, taken; nullopt when none waits.
    static std::optional<LevelRewards> Take();
    // Decide() unless a record of the same kind waits, then Take(): a popup shown
    // without a completed level (a test, a development key) still pays once.
    static std::optional<LevelRewards> TakeOrDecide(bool pictureUnlock);

private:
    static std::optional<LevelRewards> DecideFor(bool pictureUnlock);
    static LevelRewards DecideNormal();
};

}  // namespace Qorbin
