/*
 * Works out what a completed level pays and hands each payment to RewardManager in a fixed order.
 * DecideFor builds the record, and pending_ keeps one at a time until Take empties it;
 * TakeOrDecide replaces it when its kind does not fit the popup. The bar values are read before
 * the first Create call, since crediting moves the progress they report.
 */
#include "progression/level_rewards.h"

#include <string>
#include <utility>
#include <vector>

#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"

namespace Qorbin {

namespace {
// The record of the level last completed, until its popup takes it.
std::optional<LevelRewards> pending_;
}  // namespace

void LevelRewards::Decide() {
    GameManager* game = GameManager::TryInstance();
    if (!game) return;
    pending_ = DecideFor(game->GetCurrentLevelType() == LevelType::PictureUnlock);
}

// nullopt here also ends up in pending_, so a level that could not be paid leaves no older record
// behind for its popup.
std::optional<LevelRewards> LevelRewards::DecideFor(bool pictureUnlock) {
    if (!RewardManager::instance() || !PlayerData::instance()) return std::nullopt;
    if (!pictureUnlock) return DecideNormal();
    RewardManager::instance()->CreatePictureUnlockLevelReward();
    LevelRewards r;
    r.pictureUnlock = true;
    return r;
}

LevelRewards LevelRewards::DecideNormal() {
    RewardManager* rewards = RewardManager::instance();
    PlayerData* profile = PlayerData::instance();
    LevelRewards r;
    r.areaIndex = profile->GetCurrentAreaIndex();
    r.areaProgress = profile->GetCurrentAreaProgress();
    r.areaCapacity = profile->GetCurrentAreaProgressCapacity();
    r.tierProgress = rewards->GetProgressBarAmount();
    r.tierCapacity = profile->GetCurrentRewardProgressCapacity();

    PuzzleManager* wheel = PuzzleManager::instance();
    r.bonusWords = wheel ? int(wheel->foundBagWords.size()) : 0;
    // The chest follows the level coins, the bonus coins and the tier step, so it comes fourth;
    // without bonus words it moves up to third.
    r.progressionRewardTurn = r.bonusWords > 0 ? 4 : 3;
    rewards->CreateRewardFromLevelComplete();
    rewards->CreateRewardFromBonusWordCounter(r.bonusWords);
    rewards->CreateRewardProgressReward();
    // Asked again after the tier step was credited, because r.tierProgress still holds the old
    // value: a step from 9 to 10 with a capacity of 10 fills the bar.
    if (rewards->GetProgressBarAmount() == profile->GetCurrentRewardProgressCapacity()) {
        r.rewardProgressWillComplete = true;
        rewards->CreateProgressReward();
    }
    rewards->CreateAreaProgressReward();

    // Live events: one item per level for a collection event, the items collected on
    // the board for a joined Zere'z Ozi. Ended events get nothing (the popup greys their buttons).
    EventManager* events = EventManager::instance();
    if (!events) return r;
    using Kind = TimedEvent::OccuranceType;
    // Kinds and ids are copied out first, so nothing the crediting calls do to the event list can
    // disturb the paying loop.
    std::vector<std::pair<Kind, std::string>> running;
    for (const TimedEvent& e : events->GetActiveEvents()) {
        if (events->IsEventActive(e)) running.emplace_back(e.occuranceType, e.eventId);
    }
    for (const auto& [kind, id] : running) {
        if (kind != Kind::ChefsCup) {
            rewards->CreateEventRewardForLevelSuccess(1, int(kind));
            continue;
        }
        const int items = profile->GetCurrentGameEventCollectible(id);
        if (ChefsCupManager::IsEventJoined(id) && items > 0) {
            rewards->CreateEventRewardForLevelSuccess(items, int(kind));
            // Cleared once credited, so the same items are not paid again after the next level.
            profile->DeleteCurrentGameEventCollectible(id);
            if (ChefsCupManager* cup = ChefsCupManager::TryInstance()) cup->CalculateProgress();
        }
    }
    return r;
}

std::optional<LevelRewards> LevelRewards::Take() { return std::exchange(pending_, std::nullopt); }

// A second call for the same win finds the slot empty and decides anew, so a popup should call
// this once.
std::optional<LevelRewards> LevelRewards::TakeOrDecide(bool pictureUnlock) {
    if (!pending_ || pending_->pictureUnlock != pictureUnlock) pending_ = DecideFor(pictureUnlock);
    return Take();
}

}  // namespace Qorbin
