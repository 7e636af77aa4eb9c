#pragma once
// The particle container's effects that the UI motions and counters place
// (the container arrives with the rewards; until it sets these, the effects
// are skipped and that is said once in the log).

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Qorbin {

struct UIEffectHooks {
    // A copy of the glow effect for interface elements (glowLetterUIParticle),
    // created under `parent`; returns it (the caller places and times it).
    std::function<engine::GameObject*(engine::GameObject* parent)> glowLetterUI;
    // The claim effect on `target`, unless its cool-down runs (SpawnClaimParticleWithCooldown).
    std::function<void(engine::Transform& target)> claimWithCooldown;

    static UIEffectHooks& Get() {
        static UIEffectHooks hooks;
        return hooks;
    }
};

}  // namespace Qorbin
