/*
 * Finds the on-screen object a reward flies to and plays that object's reaction when it lands. HUD
 * targets come from UIManager, and the progress bars are reached through it by way of the success
 * popup. Nearly all lookups pass through one visibility filter, so a hidden target is answered
 * like a missing one. ForKind chooses among the targets by reward type and by whether a level is
 * being played.
 */
#include "progression/reward_targets.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "progression/success_popup.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"
#include "ui/ui_counter.h"
#include "ui/ui_effect_hooks.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;
using RewardType = RewardManager::RewardType;

namespace {

GameObject* Shown(GameObject* object) { return object && object->activeInHierarchy() ? object : nullptr; }

template <class T>
GameObject* ObjectOf(T* behaviour) {
    return behaviour ? Shown(&behaviour->gameObject()) : nullptr;
}

// Each step can come up empty: no UIManager, no popup object, or an object without the
// SuccessPopup behaviour.
SuccessPopup* Popup() {
    UIManager* ui = UIManager::instance();
    GameObject* popup = ui ? ui->GetSuccessPopup() : nullptr;
    return popup ? popup->GetBehaviour<SuccessPopup>() : nullptr;
}

}  // namespace

GameObject* RewardTargets::CoinCounter() {
    UIManager* ui = UIManager::instance();
    return ui ? ObjectOf(ui->coinCounter.Get()) : nullptr;
}

UICounter* RewardTargets::HudCoinCounter() {
    // This handle outlives the call and is shared by all callers.
    static engine::Handle<UIManager> hud;
    UIManager* ui = Util::TryFindInstance(hud);
    return ui ? ui->coinCounter.Get() : nullptr;
}

GameObject* RewardTargets::BonusWordCounter() {
    UIManager* ui = UIManager::instance();
    return ui ? Shown(ui->bonusWord.Get()) : nullptr;
}

GameObject* RewardTargets::EventButton(int eventType) {
    UIManager* ui = UIManager::instance();
    return ui ? ObjectOf(ui->GetEventButton(eventType)) : nullptr;
}

GameObject* RewardTargets::AreaProgressBar() {
    SuccessPopup* popup = Popup();
    return popup ? ObjectOf(popup->GetAreaProgressBar()) : nullptr;
}

GameObject* RewardTargets::RewardProgressBar() {
    SuccessPopup* popup = Popup();
    return popup ? ObjectOf(popup->GetRewardProgressBar()) : nullptr;
}

GameObject* RewardTargets::ForKind(RewardType type, int eventType) {
    UIManager* ui = UIManager::instance();
    if (!ui) return nullptr;
    // Coins and event items are settled before the level check, so their targets are the same at
    // home and in a level.
    if (type == RewardType::Coin) return CoinCounter();
    if (type == RewardType::EventItem) return EventButton(eventType);
    GameManager* game = GameManager::instance();
    // Without a GameManager this counts as not in a level, so game is never null below the early
    // return.
    const bool inLevel = game && game->isInGame;
    if (!inLevel) return ObjectOf(ui->levelButton.Get());
    const bool picture = game->GetCurrentLevelType() == LevelType::PictureUnlock;
    switch (type) {
        case RewardType::Hint: return ObjectOf(ui->hint.Get());
        // A picture-unlock level gives no target for targetted hints and rockets; plain hints keep
        // theirs.
        case RewardType::TargettedHint: return picture ? nullptr : ObjectOf(ui->targettedHint.Get());
        case RewardType::Rocket: return picture ? nullptr : ObjectOf(ui->rocket.Get());
        default: return nullptr;
    }
}

// An element with its own animator handles the hit alone; the effect and punch below are for
// targets without one.
void RewardTargets::Hit(GameObject* target) {
    if (!target) return;
    if (auto* animator = target->GetBehaviour<UIElementAnimator>()) {
        animator->HitAnimation();
        return;
    }
    // Running tweens are finished first, so hits in quick succession don't start a punch from a
    // half-punched scale.
    engine::Tweens::CompleteTweensOf(target);
    // The hook is optional and is skipped while unset.
    if (const auto& claim = UIEffectHooks::Get().claimWithCooldown) claim(target->transform());
    engine::Tweens::PunchScale(target, {0.3f, 0.3f, 0}, 0.4f, 10, 1);
}

}  // namespace Qorbin
