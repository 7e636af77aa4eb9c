// The dump sections of the progression: "rewards", "area", "successPopup" and "pictureUnlock".

#include <string>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/picture_unlock_piece.h"
#include "progression/picture_unlock_success_popup.h"
#include "progression/reward_manager.h"
#include "progression/success_popup.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"

namespace Qorbin::App {
namespace {

using nlohmann::json;
using RewardType = RewardManager::RewardType;

const char* KindName(RewardType type) {
    switch (type) {
        case RewardType::All: return "All";
        case RewardType::Coin: return "Coin";
        case RewardType::Hint: return "Hint";
        case RewardType::TargettedHint: return "TargettedHint";
        case RewardType::Rocket: return "Rocket";
        case RewardType::SpellingBees: return "SpellingBees";
        case RewardType::AreaProgress: return "AreaProgress";
        case RewardType::RewardProgress: return "RewardProgress";
        case RewardType::EventItem: return "EventItem";
    }
    return "All";
}

json RewardJson(const RewardManager::Reward& r) {
    json out = json::object();
    auto num = [&](const char* key, int v) {
        if (v != 0) out[key] = v;
    };
    auto flag = [&](const char* key, bool v) {
        if (v) out[key] = true;
    };
    num("coinAmount", r.coinAmount);
    num("hintAmount", r.hintAmount);
    num("targettedHintAmount", r.targettedHintAmount);
    num("spellingBeesAmount", r.spellingBeesAmount);
    num("rocketAmount", r.rocketAmount);
    num("eventProgressItemAmount", r.eventProgressItemAmount);
    if (r.eventType != RewardManager::kNoEvent) out["eventType"] = r.eventType;
    num("areaProgressionPoint", r.areaProgressionPoint);
    num("rewardProgressionPoint", r.rewardProgressionPoint);
    flag("counterSpawnedCoin", r.counterSpawnedCoin);
    flag("randomPositions", r.randomPositions);
    flag("spawnPosSet", r.spawnPosSet);
    flag("showText", r.showText);
    return out;
}

engine::Handle<RewardManager> gRewards;
engine::Handle<AreaManager> gAreas;

json RewardsSection() {
    RewardManager* rm = Util::TryFindInstance(gRewards);
    PlayerData* profile = PlayerData::instance();
    if (!rm || !profile) return nullptr;
    json queue = json::array();
    for (const auto& r : rm->rewardsInQueue) queue.push_back(RewardJson(r));
    json showing = json::array();
    for (const auto& item : rm->showing) showing.push_back({{"kind", KindName(item.type)}, {"amount", item.amount}});
    return {{"queue", queue},
            {"showing", showing},
            {"currentRewardTier", profile->GetCurrentRewardTier()},
            {"progressBarAmount", rm->GetProgressBarAmount()},
            {"capacity", profile->GetCurrentRewardProgressCapacity()}};
}

json AreaSection() {
    AreaManager* am = Util::TryFindInstance(gAreas);
    PlayerData* profile = PlayerData::instance();
    if (!am || !profile) return nullptr;
    return {{"currentAreaIndex", profile->GetCurrentAreaIndex()},
            {"latestShownAreaIndex", profile->GetLatestShownAreaIndex()},
            {"progress", profile->GetCurrentAreaProgress()},
            {"capacity", am->GetCurrentAreaProgressCapacity()},
            {"shownBackground", am->GetCurrentAreaBackgroundSprite()},
            {"transitionRunning", am->TransitionRunning()}};
}

json SuccessPopupSection() {
    SuccessPopup* popup = SuccessPopup::Current();
    if (!popup) return nullptr;
    return {{"rewardCounter", popup->rewardCounter},
            {"progressionRewardTurn", popup->progressionRewardTurn},
            {"rewardProgressWillComplete", popup->rewardProgressWillComplete},
            {"waitingForClick", popup->waitingForClick},
            {"tapToContinue", popup->tapToContinue}};
}

// Null unless a bonus picture is up (its level, then its popup).
json PictureUnlockSection() {
    PictureUnlockLevelManager* pictures = PictureUnlockLevelManager::Existing();
    PictureUnlockLevel* level = pictures ? pictures->currentLevel.Get() : nullptr;
    PictureUnlockSuccessPopup* popup = PictureUnlockSuccessPopup::Current();
    if (!level && !popup) return nullptr;
    json out = {{"levelNumber", pictures ? pictures->levelNumber : 0},
                {"type", level && level->pictureUnlockLevelType == PictureUnlockLevel::PictureUnlockLevelType::Cream
                             ? "Cream"
                             : "Chocolate"},
                {"currentTargetWord", pictures ? pictures->currentTargetWord : ""},
                {"pieces", json::array()},
                {"popup", nullptr}};
    GameManager* game = GameManager::TryInstance();
    if (level && game) {
        const std::vector<Word>& words = game->GetWordList();
        for (std::size_t i = 0; i < words.size(); ++i) {
            PictureUnlockPiece* piece = i < level->pieces.size() ? level->pieces[i].Get() : nullptr;
            out["pieces"].push_back({{"word", words[i].word}, {"cleared", !piece || piece->cleared}});
        }
    }
    if (popup) out["popup"] = {{"amount", popup->amount}, {"waiting", popup->waitingForClick}};
    return out;
}

}  // namespace

void RegisterProgressionDump() {
    StateDump::Register("pictureUnlock", PictureUnlockSection);
    StateDump::Register("rewards", RewardsSection);
    StateDump::Register("area", AreaSection);
    StateDump::Register("successPopup", SuccessPopupSection);
}

void UnregisterProgressionDump() {
    for (const char* name : {"rewards", "area", "successPopup", "pictureUnlock"}) StateDump::Unregister(name);
    gRewards.Reset();
    gAreas.Reset();
}

}  // namespace Qorbin::App
