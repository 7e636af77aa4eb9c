#pragma once
// BoosterCounter: the badge on one booster button of the level screen. It shows
// a copy of the profile's count of its kind (the profile stays the authority)
// and refreshes at every level start and every use of its kind; flying reward
// items add to it when they reach the button.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "services/event.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Qorbin {

class BoosterCounter : public engine::Behaviour {
public:
    enum class BoosterType : int { Hint = 0, TargettedHint = 1, Rocket = 2, SpellingBee = 3 };

    BoosterType boosterType = BoosterType::Hint;
    int counter = 0;
    engine::Handle<engine::Text> counterText;
    engine::Handle<engine::Image> counterBg;  // the badge, whose picture switches
    std::string counterNotificationImg = "Sprites/UI/badge";  // the badge with a count
    std::string plusBg = "Sprites/UI/badge_plus";             // the "buy more" badge

    // counter = the profile's count. Above 0: the number on the count badge. At 0:
    // the Tasty Letter shows "0" and keeps its badge; the others the plus badge, no text.
    void UpdateCounter();
    // counter += amount, then as UpdateCounter, except that 0 or less shows the plus
    // badge with no text for every kind.
    void AddToCounter(int amount);
    // The profile's count of `type` (0 without a profile).
    static int ProfileCount(BoosterType type);

protected:
    // Subscribes to the level start and to its kind's use, then UpdateCounter.
    void Start() override;
    void OnDestroy() override;

private:
    void Show(bool plusAtZero);

    Util::Event::Id levelStartId_ = 0, useId_ = 0;
};

}  // namespace Qorbin
