#pragma once
// Where reward items and collectibles fly: the HUD's counters and buttons and
// the success popup's bars, looked up when an item starts; and the hit a
// target takes when something arrives. Every lookup may answer null (a bare
// test scene): the item then floats up.

#include "progression/reward_manager.h"

namespace engine {
class GameObject;
}

namespace Qorbin {

class UICounter;

struct RewardTargets {
    static engine::GameObject* CoinCounter();
    // The HUD's coin counter, shown or not (null without a HUD; no log line).
    static UICounter* HudCoinCounter();
    static engine::GameObject* BonusWordCounter();
    // The live-event button of TimedEvent.OccuranceType `eventType`, when it is shown.
    static engine::GameObject* EventButton(int eventType);
    // The success popup's bars (null without a popup).
    static engine::GameObject* AreaProgressBar();
    static engine::GameObject* RewardProgressBar();
    // The target of a BasicRewardItem of `type`, by the screen: home, level or picture-unlock level.
    static engine::GameObject* ForKind(RewardManager::RewardType type, int eventType);
    // The arrival: the element's hit animation (the claim effect and a scale punch).
    static void Hit(engine::GameObject* target);
};

}  // namespace Qorbin
