// The dump sections of the progression: "rewards", "area", "successPopup" and "pictureUnlock".

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "profile/player_data.h"
#include "progression/area.h"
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

// The switch has no default, so a value outside the listed kinds falls through to the final return
// and reads as "All", the same as the real All.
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

// Writes a sparse object: zero amounts and false flags are left out, so a reader must take a
// missing key as 0 or false. A reward with 25 coins and showText set gives {"coinAmount": 25,
// "showText": true}, and one with nothing set gives {} rather than null.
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
    // Absence is marked by kNoEvent here, not by zero, so this field can't go through num.
    if (r.eventType != RewardManager::kNoEvent) out["eventType"] = r.eventType;
    num("areaProgressionPoint", r.areaProgressionPoint);
    num("rewardProgressionPoint", r.rewardProgressionPoint);
    flag("counterSpawnedCoin", r.counterSpawnedCoin);
    flag("randomPositions", r.randomPositions);
    flag("spawnPosSet", r.spawnPosSet);
    flag("showText", r.showText);
    return out;
}

// Kept between dumps and passed to TryFindInstance by the sections below;
// UnregisterProgressionDump resets both.
engine::Handle<RewardManager> gRewards;
engine::Handle<AreaManager> gAreas;

// Null until both the manager and the profile exist, which a reader can tell apart from an empty
// queue: both lists start as json::array(), so with no rewards they come out as [] and not null.
json RewardsSection() {
    RewardManager* rm = Util::TryFindInstance(gRewards);
    PlayerData* profile = PlayerData::instance();
    if (!rm || !profile) return nullptr;
    json queue = json::array();
    for (const auto& r : rm->rewardsInQueue) queue.push_back(RewardJson(r));
    json showing = json::array();
    for (const auto& item : rm->showing) showing.push_back({{"kind", KindName(item.type)}, {"amount", item.amount}});
    // The bar's amount comes from the manager, while the tier and the capacity come from the
    // profile.
    return {{"queue", queue},
            {"showing", showing},
            {"currentRewardTier", profile->GetCurrentRewardTier()},
            {"progressBarAmount", rm->GetProgressBarAmount()},
            {"capacity", profile->GetCurrentRewardProgressCapacity()}};
}

json RectJson(const engine::Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }

// Fills in the profile and manager values first, with "rect" null and "decorations" empty, so the
// keys are the same whether or not an area is loaded.
json AreaSection() {
    AreaManager* am = Util::TryFindInstance(gAreas);
    PlayerData* profile = PlayerData::instance();
    if (!am || !profile) return nullptr;
    json out = {{"currentAreaIndex", profile->GetCurrentAreaIndex()},
                {"latestShownAreaIndex", profile->GetLatestShownAreaIndex()},
                {"progress", profile->GetCurrentAreaProgress()},
                {"capacity", am->GetCurrentAreaProgressCapacity()},
                {"shownBackground", am->GetCurrentAreaBackgroundSprite()},
                {"transitionRunning", am->TransitionRunning()},
                {"rect", nullptr},
                {"decorations", json::array()}};
    Area* area = am->currentArea.Get();
    if (!area) return out;
    if (engine::SpriteRenderer* sr = area->sr.Get()) out["rect"] = RectJson(SpriteScreenRect(*sr));
    for (auto& handle : area->extraObjects) {
        engine::GameObject* deco = handle.Get();
        auto* sr = deco ? deco->GetBehaviour<engine::SpriteRenderer>() : nullptr;
        // A null sr covers both a dead handle and an object without a renderer, so deco is known
        // to be non-null by the time its active state is asked. Decorations hidden by an inactive
        // parent are skipped too.
        if (!sr || !deco->activeInHierarchy()) continue;
        out["decorations"].push_back({{"name", deco->name()},
                                      {"sprite", sr->sprite ? sr->sprite->path() : std::string()},
                                      {"rect", RectJson(SpriteScreenRect(*sr))}});
    }
    return out;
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
    // The level is reached through the manager but the popup is looked up on its own, so either
    // can be present without the other. With only the popup up, the fields below fall back to
    // level 0, "Chocolate" and an empty word if there is no manager.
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
    engine::Camera* cam = engine::Camera::main();
    // A world rectangle as [x, y, w, h] in screen pixels from the top-left, as the ui section's.
    auto onScreen = [cam](engine::Vec2 lo, engine::Vec2 hi) -> json {
        // Without a main camera each rectangle is null, but the words and their cleared state are
        // still written.
        if (!cam) return nullptr;
        const engine::Vec3 a = cam->WorldToScreenPoint({lo.x, lo.y, 0}), b = cam->WorldToScreenPoint({hi.x, hi.y, 0});
        const float h = cam->screenSize().y;
        // Screen y from the camera grows upwards, so the top edge is the height minus the larger
        // y: on a 2340-high screen, corners at y 1000 and 1200 give a top of 1140 and a height of
        // 200. Taking min, max and abs makes the order of the corners irrelevant.
        return json::array({std::min(a.x, b.x), h - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    };
    if (level) {
        const engine::Vec3 at = level->gameObject().transform().position();
        const engine::Rect& m = level->mustSeeArea;
        // mustSeeArea is relative to the level, so the level's position is added; its scale and
        // rotation are not applied. The key is missing altogether when there is no level.
        out["mustSeeArea"] = onScreen({at.x + m.x, at.y + m.y}, {at.x + m.xMax(), at.y + m.yMax()});
    }
    if (level && game) {
        const std::vector<Word>& words = game->GetWordList();
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Words and pieces are paired by index, so both lists must keep the same order. A word
            // past the end of pieces gets a null piece.
            PictureUnlockPiece* piece = i < level->pieces.size() ? level->pieces[i].Get() : nullptr;
            // A word whose piece is missing or already destroyed counts as cleared, with a null
            // rectangle.
            json entry = {{"word", words[i].word}, {"cleared", !piece || piece->cleared}, {"rect", nullptr}};
            if (engine::SpriteRenderer* sr = piece ? piece->sr.Get() : nullptr) {
                engine::Vec2 c[4];
                sr->WorldCorners(c);
                // The smallest and largest of the four corners give the upright box around the
                // sprite, which also holds when it is rotated.
                entry["rect"] = onScreen({std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})},
                                         {std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})});
            }
            out["pieces"].push_back(entry);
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
    // These names must match the ones registered above, or a section would stay registered after
    // this call.
    for (const char* name : {"rewards", "area", "successPopup", "pictureUnlock"}) StateDump::Unregister(name);
    gRewards.Reset();
    gAreas.Reset();
}

}  // namespace Qorbin::App
