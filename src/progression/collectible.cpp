/*
 * Takes a reward item from its place on the screen to its counter. Place positions it and looks up
 * its target; Collect settles a running punch, lifts the item over the HUD and starts its
 * animation. FlyToTarget ends in a short shrink that hits the target, calls OnArrive and destroys
 * the object, in that order. Each kind says what arriving counts for, and the chef's cup rises and
 * fades by a sequence of its own. Callbacks hold handles, so an item destroyed early is left
 * alone.
 */
#include "progression/collectible.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "progression/particle_container.h"
#include "progression/progression_look.h"
#include "progression/reward_targets.h"
#include "services/singleton.h"
#include "ui/ui_counter.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::Ease;
using engine::GameObject;
using engine::Scene;
using engine::Sequence;
using engine::Tweens;

namespace {

constexpr float kFloatUp = 300;  // canvas units

float UnitScale(const GameObject& object) {
    const auto* rt = object.GetBehaviour<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

// ---- Collectible ----

void Collectible::Place(engine::Vec2 screenPos) {
    const engine::Vec3 p = transform().position();
    transform().SetPosition({screenPos.x, screenPos.y, p.z});
    AppearAnimation();
    SetTarget(FindTarget());
}

void Collectible::AppearAnimation() {
    // The punch is a fifth of the current scale, so items of different sizes bounce in proportion:
    // scale 0.5 gives 0.1.
    const float s = transform().localScale().x;
    Tweens::PunchScale(&gameObject(), {0.2f * s, 0.2f * s, 0}, 0.5f, 10, 1);
}

void Collectible::Collect() {
    collected_ = true;
    // A punch still running would leave the scale off when the flight scales it.
    Tweens::CompleteTweensOf(&gameObject());
    BringToFront();
    CollectAnimation();
}

void Collectible::BringToFront() {
    GameObject* self = &gameObject();
    GameObject* parent = self->parent();
    // Out of the layer under the HUD, to the top of its canvas: it flies over the counters.
    if (parent && parent->parent()) self->SetParent(parent->parent(), true);
    // Comes after the change of parent, because the order counts among the new parent's children.
    self->SetAsLastSibling();
}

void Collectible::FlyToTarget() {
    GameObject* self = &gameObject();
    const float s = transform().localScale().x;
    Sequence seq = Tweens::NewSequence();
    seq.SetTarget(self);
    seq.Append(Tweens::Scale(self, s * 1.2f, 0.2f));
    if (GameObject* to = target.Get()) {
        engine::Vec3 end = to->transform().position();
        // Keeps the item's own depth, so the flight changes only x and y.
        end.z = self->transform().position().z;
        seq.Append(Tweens::Move(self, end, 0.5f));
    } else {
        // Nowhere to go (no counter on the screen): it rises and fades where it is.
        seq.Append(Tweens::MoveY(self, transform().position().y + kFloatUp * UnitScale(*self), 0.5f));
        std::vector<engine::Image*> images;
        self->GetBehavioursInChildren<engine::Image>(images);
        for (engine::Image* image : images) seq.Join(engine::UiTweens::Fade(image, 0, 0.5f));
    }
    engine::Handle<Collectible> handle = this;
    seq.AppendCallback([handle] {
        if (Collectible* c = handle.Get()) c->Destroy();
    });
}

void Collectible::Destroy() { DestroyAnimation(); }

void Collectible::DestroyAnimation() {
    GameObject* self = &gameObject();
    engine::Handle<Collectible> handle = this;
    // After FlyToTarget the scale is already 1.2 times the first one, so this shrink ends at 0.96
    // of it.
    Tweens::Scale(self, transform().localScale().x * 0.8f, 0.2f).OnComplete([handle] {
        Collectible* c = handle.Get();
        if (!c) return;
        // The counter may have gone during the flight; the hit is then skipped, but the item still
        // arrives.
        if (GameObject* to = c->target.Get()) RewardTargets::Hit(to);
        c->OnArrive();
        c->scene().Destroy(&c->gameObject());
    });
}

// ---- Coin ----

GameObject* Coin_Collectible::FindTarget() { return RewardTargets::CoinCounter(); }

void Coin_Collectible::OnArrive() {
    // Makes a second call harmless, so one coin adds 1 at most here.
    if (arrived_) return;
    arrived_ = true;
    if (UIManager* ui = UIManager::instance()) ui->UpdateCoinCounter(1);
}

void Coin_Collectible::OnDestroy() {
    // A coin destroyed while still on its way gets no arrival callback, so its 1 is added here,
    // straight to the HUD counter. Setting arrived_ first keeps OnArrive from counting it again.
    if (!OnTheWay()) return;
    arrived_ = true;
    if (UICounter* coins = RewardTargets::HudCoinCounter()) coins->AddToCounter(1);
}

void Coin_Collectible::ActivateParticle() {
    GameObject* glint = appearParticle.Get();
    if (!glint) return;
    // The template leaves the glint inactive, so it has to be switched on before the burst plays.
    glint->SetActive(true);
    if (auto* burst = glint->GetBehaviour<UiBurst>()) burst->Play();
}

// ---- Bakery star ----

GameObject* BakeryStarCollectible::FindTarget() {
    // Place asks for the target, so starCounter has to be set before that call; otherwise
    // FlyToTarget takes its rise-and-fade branch.
    UICounter* counter = starCounter.Get();
    return counter ? &counter->gameObject() : nullptr;
}

void BakeryStarCollectible::OnArrive() {
    if (UICounter* counter = starCounter.Get()) counter->AddToCounter(1);
}

// ---- Zere'z Ozi item ----

void ChefsCupCollectible::CollectAnimation() {
    GameObject* self = &gameObject();
    const float s = transform().localScale().x;
    const float up = transform().position().y + kFloatUp * UnitScale(*self);
    Sequence seq = Tweens::NewSequence();
    seq.SetTarget(self);
    seq.AppendInterval(0.25f);
    seq.Append(Tweens::PunchRotation(self, 20, 0.3f, 10, 1));
    seq.Join(Tweens::MoveY(self, up, 1.0f));
    // Insert counts from the start of the sequence: the rise runs from 0.25 s to 1.25 s, so a fade
    // of 0.5 s from 0.75 s ends together with it. The shrink appended next follows the rise.
    if (engine::Image* picture = image.Get()) seq.Insert(0.75f, engine::UiTweens::Fade(picture, 0, 0.5f));
    seq.Append(Tweens::Scale(self, s * 0.8f, 0.2f));
    engine::Handle<ChefsCupCollectible> handle = this;
    seq.AppendCallback([handle] {
        ChefsCupCollectible* c = handle.Get();
        if (!c) return;
        // This sequence bypasses DestroyAnimation, so it must call OnArrive and destroy the object
        // itself; no counter is hit.
        c->OnArrive();
        c->scene().Destroy(&c->gameObject());
    });
}


// ---- templates ----

namespace {

// Kind needs an image member that can take the picture; ChefsCupCollectible fades that image
// later.
template <class Kind>
Kind* BuildCollectible(Scene& scene, GameObject* parent, const char* name, const std::string& sprite) {
    auto* rt = Look::Make(scene, name, parent, {0.5f, 0.5f}, {0, 0}, {Collectible::kSize, Collectible::kSize});
    auto* kind = rt->gameObject().AddBehaviour<Kind>();
    kind->image = Look::Picture(rt, sprite);
    return kind;
}

}  // namespace

void Collectible::RegisterTemplates(Scene& scene) {
    scene.RegisterTemplate("Collectibles/Coin", [](Scene& s, GameObject* parent) {
        auto* coin = BuildCollectible<Coin_Collectible>(s, parent, "coinCollectible", "Sprites/Rewards/coin_collectible");
        // The glint: a few sparkles off the rim when the coin lands on its tile.
        auto* glintRt = Look::Make(s, "appearParticle", &coin->gameObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* burst = glintRt->gameObject().AddBehaviour<UiBurst>();
        burst->sprite = "Sprites/Effects/coin_glint";
        burst->color = Look::kCreamLight;
        burst->count = 5;
        burst->size = 40;
        burst->minDistance = 50;
        burst->maxDistance = 95;
        burst->lifetime = 0.6f;
        // The burst object outlives its sparkles, so the coin's appearParticle stays valid and
        // ActivateParticle can play it again.
        burst->destroyWhenDone = false;
        glintRt->gameObject().SetActive(false);
        coin->appearParticle = &glintRt->gameObject();
        return &coin->gameObject();
    });
    scene.RegisterTemplate("Collectibles/ChefsCup", [](Scene& s, GameObject* parent) {
        return &BuildCollectible<ChefsCupCollectible>(s, parent, "chefsCupCollectible", "Sprites/Rewards/chefs_cup")
                    ->gameObject();
    });
    scene.RegisterTemplate("Collectibles/BakeryStar", [](Scene& s, GameObject* parent) {
        return &BuildCollectible<BakeryStarCollectible>(s, parent, "bakeryStarCollectible",
                                                        "Sprites/Rewards/bakery_star")
                    ->gameObject();
    });
}

}  // namespace Qorbin
