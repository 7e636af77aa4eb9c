#pragma once
// ParticleContainer: the effect templates several subsystems share (the letter
// click, the glow on an interface element, the glow on a tile, the confetti
// shower, the two chocolate splashes) and the claim effect that marks a reward
// arriving at its counter, with a short cool-down so a cloud of fifteen coins
// makes one burst, not fifteen. One per scene.
//
// UiBurst is the interface layer's particle effect: a handful of pictures
// thrown out from the object's centre that shrink and fade, drawn by the UI
// pass among the canvas's objects (world particles draw under every canvas).

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Qorbin {

class UiBurst : public engine::Behaviour {
public:
    std::string sprite = "Sprites/Effects/sparkle";
    engine::Color color = engine::Color::White();
    int count = 8;
    float size = 44;                       // canvas units
    float minDistance = 60, maxDistance = 140;
    float lifetime = 0.55f;                // seconds
    float spin = 180;                      // degrees over the life, either way
    bool ring = false;                     // a soft ring that widens with the burst
    bool destroyWhenDone = true;

    // Throws the pictures now (Start does it for a new effect).
    void Play();

protected:
    void Start() override;

private:
    bool played_ = false;
};

class ParticleContainer : public engine::Behaviour {
public:
    // The registered instance, else the scene's; null after logging.
    static ParticleContainer* instance();

    // ---- effect templates (resource paths) ----
    std::string clickParticle = "Effects/LetterClick";
    std::string glowLetterUIParticle = "Particles/Vfx_GlowUI";
    std::string glowTileParticle = "Particles/Vfx_GlowTile";
    std::string confettiParticle = "Particles/Vfx_Confetti";
    std::string chocolateSplashSmall = "Particles/Vfx_ChocolateSplash";
    std::string chocolateSplashLarge = "Particles/Vfx_ChocolateSplashLarge";
    std::string rewardClaimedParticle = "Particles/Vfx_RewardClaimedUI";
    float claimEffectLife = 2.0f;  // seconds before a claim effect is destroyed

    // ---- claim cool-down ----
    bool counting = false;
    float delay = 0;               // seconds since the last claim effect
    float cooldown = 0.25f;

    // Unless the cool-down runs: the claim effect as a child of `target`, at its
    // position, destroyed claimEffectLife s later; the cool-down starts.
    void SpawnClaimParticleWithCooldown(engine::Transform& target);
    // A copy of `templatePath` under `parent` (null: the scene root), or null when
    // the template is missing (said once in the log).
    engine::GameObject* Spawn(const std::string& templatePath, engine::GameObject* parent);

    // The templates above that this container draws itself.
    static void RegisterTemplates(engine::Scene& scene);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<ParticleContainer> inst_;
};

}  // namespace Qorbin
