/*
 * Draws short-lived effects in two ways: UiBurst moves interface pictures with tweens, and the
 * world templates set up an engine ParticleBurst. RegisterTemplates stores a factory under each
 * path, and Spawn later copies one by that path, so registration has to come first. The living
 * ParticleContainer also puts itself behind the shared UIEffectHooks, through which other code
 * asks for the claim burst and the letter glow. Claim bursts pass through a cool-down that Update
 * counts down.
 */
#include "progression/particle_container.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "progression/progression_look.h"
#include "services/singleton.h"
#include "ui/ui_effect_hooks.h"

namespace Qorbin {

using engine::GameObject;
using engine::Scene;
using engine::Tweens;

namespace {

constexpr float kPi = 3.14159265f;

// Effects use their own draws so that they never shift the game's random sequence.
engine::Random& EffectRandom() {
    // One generator serves all the bursts, each drawing on from where the last one stopped; the
    // fixed seed makes the series of draws the same in each run.
    static engine::Random random(0xC0FFEE);
    return random;
}

}  // namespace

// ---- UiBurst ----

void UiBurst::Start() {
    // An effect whose Play was called before its first frame is not thrown a second time.
    if (!played_) Play();
}

void UiBurst::Play() {
    played_ = true;
    Scene& s = scene();
    GameObject* root = &gameObject();
    engine::Random& random = EffectRandom();
    float longest = 0;
    if (ring) {
        // The picture is 2 * size wide and grows to a scale of maxDistance / size, so its
        // half-width ends at maxDistance, where the farthest particles stop. With size 46 and
        // maxDistance 150 it is 92 wide, ends at a scale of about 3.26 and so measures 300 across.
        auto* rt = Look::Make(s, "ring", root, {0.5f, 0.5f}, {0, 0}, {size * 2, size * 2});
        engine::Image* image = Look::Picture(rt, "Sprites/UI/ring", color.WithAlpha(0.8f));
        GameObject* o = &rt->gameObject();
        o->transform().SetLocalScale(0.3f);
        Tweens::Scale(o, maxDistance / size, lifetime).SetEase(engine::Ease::OutCubic);
        engine::UiTweens::Fade(image, 0, lifetime).SetEase(engine::Ease::InQuad);
        // A root that stays would collect spent pictures, so each gets its own timer; otherwise
        // they go with the root.
        if (!destroyWhenDone) s.Destroy(o, lifetime + 0.05f);
        longest = lifetime;
    }
    // With a count of 8 the places lie 45 degrees apart and the shift is at most 0.35 of that,
    // 15.75 degrees either way, so two neighbours keep at least 13.5 degrees between them. A count
    // of 0 throws no particles, though the ring can still play.
    for (int i = 0; i < count; ++i) {
        auto* rt = Look::Make(s, "particle", root, {0.5f, 0.5f}, {0, 0}, {size, size});
        engine::Image* image = Look::Picture(rt, sprite, color);
        GameObject* o = &rt->gameObject();
        // Evenly round the centre, each a little off its place, so no two bursts look alike.
        const float angle = (float(i) + random.Range(-0.35f, 0.35f)) * 2 * kPi / float(std::max(count, 1));
        const float distance = random.Range(minDistance, maxDistance);
        const float life = lifetime * random.Range(0.75f, 1.0f);
        // The root must outlast its slowest picture, as destroying it earlier would cut that one
        // off in mid-fade.
        longest = std::max(longest, life);
        const float start = random.Range(0.6f, 1.0f);
        o->transform().SetLocalScale(start);
        // A local offset from the root's centre, so the burst follows an object that moves while
        // it plays.
        engine::Vec3 end{std::cos(angle) * distance, std::sin(angle) * distance, 0};
        Tweens::LocalMove(o, end, life).SetEase(engine::Ease::OutCubic);
        Tweens::Scale(o, start * 0.2f, life).SetEase(engine::Ease::InQuad);
        const float turn = random.Range(-spin, spin);  // drawn either way: the burst's randomness stays the same
        if (!engine::TweenManager::ReducedMotion()) Tweens::LocalRotate(o, turn, life);
        engine::UiTweens::Fade(image, 0, life).SetEase(engine::Ease::InQuad);
        if (!destroyWhenDone) s.Destroy(o, life + 0.05f);
    }
    // The extra 0.05 s lets the last tweens reach their end before their objects go.
    if (destroyWhenDone) s.Destroy(root, longest + 0.05f);
}

// ---- ParticleContainer ----

ParticleContainer* ParticleContainer::instance() { return Util::FindInstance(inst_, ""); }

void ParticleContainer::Awake() {
    inst_ = this;
    // The hooks are shared and can be called after this container is gone; the handle then gives
    // null and the call does nothing, where a raw pointer would dangle.
    engine::Handle<ParticleContainer> self = this;
    UIEffectHooks& hooks = UIEffectHooks::Get();
    hooks.claimWithCooldown = [self](engine::Transform& target) {
        if (ParticleContainer* pc = self.Get()) pc->SpawnClaimParticleWithCooldown(target);
    };
    hooks.glowLetterUI = [self](GameObject* parent) -> GameObject* {
        ParticleContainer* pc = self.Get();
        return pc ? pc->Spawn(pc->glowLetterUIParticle, parent) : nullptr;
    };
}

void ParticleContainer::OnDestroy() {
    // A container that has been replaced must leave the hooks alone, since they already belong to
    // the newer one.
    if (inst_.Get() != this) return;
    inst_.Reset();
    UIEffectHooks& hooks = UIEffectHooks::Get();
    hooks.claimWithCooldown = nullptr;
    hooks.glowLetterUI = nullptr;
}

// Runs on the scene clock's frame time and ends on the first frame that reaches cooldown: at 0.1 s
// a frame, 0.25 s is over on the third.
void ParticleContainer::Update() {
    if (!counting) return;
    delay += scene().clock().deltaTime();
    if (delay >= cooldown) {
        counting = false;
        delay = 0;
    }
}

GameObject* ParticleContainer::Spawn(const std::string& templatePath, GameObject* parent) {
    Scene& s = scene();
    if (templatePath.empty() || !s.HasTemplate(templatePath)) {
        Util::LogOnce("ParticleContainer: no effect template \"" + templatePath + "\"");
        return nullptr;
    }
    return s.Instantiate(templatePath, parent);
}

void ParticleContainer::SpawnClaimParticleWithCooldown(engine::Transform& target) {
    if (counting) return;
    GameObject* effect = Spawn(rewardClaimedParticle, &target.gameObject());
    // The cool-down starts only once an effect exists, so a missing template does not hold back
    // the next request.
    if (!effect) return;
    effect->transform().SetPosition(target.position());
    // An upper limit on the effect's life: the burst registered below removes its own root after
    // at most 0.6 s, but another template under this path may not.
    scene().Destroy(effect, claimEffectLife);
    counting = true;
    delay = 0;
}

// ---- templates ----

namespace {

// `look` runs on each new copy before its Start, which matters because Play reads the fields just
// once.
void RegisterUiBurst(Scene& scene, const std::string& path, std::function<void(UiBurst&)> look) {
    scene.RegisterTemplate(path, [look](Scene& s, GameObject* parent) {
        auto* rt = engine::RectTransform::Create(s, "effect", parent);
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* burst = rt->gameObject().AddBehaviour<UiBurst>();
        look(*burst);
        return &rt->gameObject();
    });
}

// World effects start when their first frame comes, where the spawner put them.
class PlayWhenPlaced : public engine::Behaviour {
protected:
    void Start() override {
        if (auto* burst = gameObject().GetBehaviour<engine::ParticleBurst>()) burst->Play();
    }
};

// The factory keeps only the `sprite` pointer, so it must stay valid as long as the template does;
// the callers pass string literals. `look` runs after the shared settings and may override them.
void RegisterWorldBurst(Scene& scene, const std::string& path, const char* sprite,
                        std::function<void(engine::ParticleSettings&)> look) {
    scene.RegisterTemplate(path, [sprite, look](Scene& s, GameObject* parent) {
        GameObject* root = s.CreateObject("effect", parent);
        auto* burst = root->AddBehaviour<engine::ParticleBurst>();
        if (engine::Resources::Current().Exists(sprite)) burst->sprite = engine::Sprite::Load(sprite);
        burst->sortingOrder = 30;
        burst->settings.destroyObjectWhenDone = true;
        burst->settings.maxAngularSpeed = 240;
        look(burst->settings);
        root->AddBehaviour<PlayWhenPlaced>();
        return root;
    });
}

}  // namespace

void ParticleContainer::RegisterTemplates(Scene& scene) {
    // Paths come from a fresh object's defaults, so a path changed on a living container needs a
    // template registered under its new name.
    const ParticleContainer d;  // the default paths
    // A reward arrives: gold sparkles and a widening ring round the counter.
    RegisterUiBurst(scene, d.rewardClaimedParticle, [](UiBurst& b) {
        b.sprite = "Sprites/Effects/sparkle";
        b.color = Look::kGold;
        b.count = 9;
        b.size = 46;
        b.minDistance = 70;
        b.maxDistance = 150;
        b.ring = true;
    });
    // An interface element lights up: a soft cream glint that stays close.
    RegisterUiBurst(scene, d.glowLetterUIParticle, [](UiBurst& b) {
        b.sprite = "Sprites/Effects/coin_glint";
        b.color = Look::kCreamLight;
        b.count = 6;
        b.size = 54;
        b.minDistance = 30;
        b.maxDistance = 90;
        b.lifetime = 0.8f;
    });
    RegisterWorldBurst(scene, d.glowTileParticle, "Sprites/Effects/sparkle", [](engine::ParticleSettings& p) {
        p.count = 8;
        p.startColor = Look::kGold;
        p.startSize = 0.3f;
        p.minSpeed = 0.5f;
        p.maxSpeed = 1.4f;
        p.minLifetime = 0.4f;
        p.maxLifetime = 0.7f;
        p.spawnRadius = 0.3f;
    });
    RegisterWorldBurst(scene, d.confettiParticle, "Sprites/Effects/star_small", [](engine::ParticleSettings& p) {
        p.count = 40;
        p.startColor = Look::kBerryLight;
        p.startSize = 0.28f;
        p.minSpeed = 3;
        p.maxSpeed = 7;
        p.minAngle = 45;
        p.maxAngle = 135;
        p.gravity = 6;
        p.minLifetime = 1.2f;
        p.maxLifetime = 2.0f;
        p.endScale = 0.6f;
    });
    // Scale sets the number, size and speed of the crumbs, while gravity and lifetime stay the
    // same. At 1.8 the count is 12 * 1.8 = 21.6, cut to 21, with a size of 0.54 and speeds from
    // 2.7 to 6.3.
    auto splash = [](float scale) {
        return [scale](engine::ParticleSettings& p) {
            p.count = int(12 * scale);
            p.startColor = Look::kChocolate;
            p.startSize = 0.3f * scale;
            p.minSpeed = 1.5f * scale;
            p.maxSpeed = 3.5f * scale;
            p.gravity = 5;
            p.minLifetime = 0.4f;
            p.maxLifetime = 0.8f;
            p.endScale = 0.4f;
        };
    };
    RegisterWorldBurst(scene, d.chocolateSplashSmall, "Sprites/Effects/crumb", splash(1.0f));
    RegisterWorldBurst(scene, d.chocolateSplashLarge, "Sprites/Effects/crumb", splash(1.8f));
}

}  // namespace Qorbin
