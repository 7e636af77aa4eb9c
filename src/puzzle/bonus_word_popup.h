#pragma once
// The small popup listing the level's bonus words (PuzzleManager::BonusWords()).
// The HUD opens it from the bonus-word counter and closes it from the coin counter.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Qorbin {

class BonusWordPopup : public engine::Behaviour {
public:
    engine::Handle<engine::Text> bonusWords;      // the list text
    engine::Handle<engine::GameObject> popupBg;   // the panel that scales in and out

    // Sets the list text.
    void Initialize(const std::string& words);
    // Panel scale set to 0, then to 1 in 0.25 s (OutBack).
    engine::Sequence AppearAnim();
    // Panel to scale 0 in 0.2 s.
    engine::Sequence DisappearAnim();
};

}  // namespace Qorbin
