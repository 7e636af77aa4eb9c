/*
 * Builds the short motions of a UI element as tween sequences and hands most of them back to the
 * caller. Slides turn an anchor into a world coordinate and fall back on the element's own
 * coordinate when there is no anchor. NewSequence makes the element the target, which lets
 * FinishRunning settle whatever still runs before a slide or shake reads its starting values.
 * Start records the scale and position that GoDownAndFadeOut puts back at its end. Callbacks that
 * fire later hold handles and test them, because the element may be gone by then.
 */
#include "ui/ui_element_animator.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "services/singleton.h"
#include "ui/ui_effect_hooks.h"

namespace Qorbin {

using engine::Ease;
using engine::GameObject;
using engine::Handle;
using engine::Sequence;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideLocalDistance = 400;
constexpr float kShakeStep = 0.05f;
// Six steps of 0.05 s make a shake of 0.3 s. The last offset must stay 0, or the element would
// rest beside its base.
constexpr float kShakeOffsets[] = {20, -20, 20, -20, 20, 0};
}  // namespace

// One set shared by all elements. UIManager::Awake fills it, and any handle left empty falls
// through to the name lookup in AnchorPosition.
UIElementAnimator::ScreenAnchors& UIElementAnimator::screenAnchors() {
    static ScreenAnchors anchors;
    return anchors;
}

// Only x and y are kept, so a later return leaves the current z alone. Whatever scale and position
// the element has when this runs becomes its home state.
void UIElementAnimator::Start() {
    Vec3 scale = transform().localScale();
    Vec3 pos = transform().position();
    startScale = {scale.x, scale.y};
    startPos = {pos.x, pos.y};
}

// Completing puts the element at its end values, which matters for motions by a distance. A bottom
// element caught at local y 150 on its way from 0 to 400 jumps to 400, and the next SwipeUp then
// aims at 800.
void UIElementAnimator::FinishRunning() {
    vibrateSequnce.Complete();
    Tweens::CompleteTweensOf(&gameObject());
}

Sequence UIElementAnimator::NewSequence() { return Tweens::NewSequence().SetTarget(&gameObject()); }

std::optional<Vec3> UIElementAnimator::AnchorPosition(Anchor anchor) const {
    // The names, the handles below and the Anchor enum must keep the same order, since the enum
    // value indexes both arrays: RightInPos is 3 and picks kNames[3] and handles[3].
    static constexpr const char* kNames[] = {"LeftOutPos", "LeftInPos", "RightOutPos", "RightInPos", "TopOutPos",
                                             "TopInPos"};
    const ScreenAnchors& set = screenAnchors();
    const Handle<GameObject>* handles[] = {&set.LeftOutPos, &set.LeftInPos, &set.RightOutPos,
                                           &set.RightInPos, &set.TopOutPos, &set.TopInPos};
    const int i = int(anchor);
    GameObject* object = handles[i]->Get();
    if (!object) object = scene().Find(kNames[i]);
    if (!object) {
        Util::LogOnce(std::string("UIElementAnimator: no anchor point ") + kNames[i] + "; the element stays put");
        return std::nullopt;
    }
    return object->transform().position();
}

float UIElementAnimator::AnchorX(Anchor anchor) const {
    std::optional<Vec3> p = AnchorPosition(anchor);
    // Falling back on the element's own x gives a slide that goes nowhere but still takes its
    // time, so sequences built around it keep their length.
    return p ? p->x : transform().position().x;
}

float UIElementAnimator::AnchorY(Anchor anchor) const {
    std::optional<Vec3> p = AnchorPosition(anchor);
    return p ? p->y : transform().position().y;
}

// ---- slides ----

Sequence UIElementAnimator::SwipeRight() {
    FinishRunning();
    // Moving right is inwards for a Left element and outwards otherwise. Top and Bottom elements
    // take the right-hand anchors here too.
    float x = AnchorX(screenPosType == ScreenPosType::Left ? Anchor::LeftInPos : Anchor::RightOutPos);
    return NewSequence().Append(Tweens::MoveX(&gameObject(), x, kSlideSeconds));
}

Sequence UIElementAnimator::SwipeLeft() {
    FinishRunning();
    float x = AnchorX(screenPosType == ScreenPosType::Left ? Anchor::LeftOutPos : Anchor::RightInPos);
    return NewSequence().Append(Tweens::MoveX(&gameObject(), x, kSlideSeconds));
}

Sequence UIElementAnimator::SwipeUp() {
    FinishRunning();
    if (screenPosType == ScreenPosType::Top) {
        return NewSequence().Append(Tweens::MoveY(&gameObject(), AnchorY(Anchor::TopOutPos), kSlideSeconds));
    }
    // Must be read after FinishRunning, or an interrupted slide would make the distance count from
    // a halfway point.
    float y = transform().localPosition().y + kSlideLocalDistance;
    return NewSequence().Append(Tweens::LocalMoveY(&gameObject(), y, kSlideSeconds));
}

// The inverse of SwipeUp: inwards for a Top element, outwards for a Bottom one. A bottom element
// at local y 100 ends at -300.
Sequence UIElementAnimator::SwipeDown() {
    FinishRunning();
    if (screenPosType == ScreenPosType::Top) {
        return NewSequence().Append(Tweens::MoveY(&gameObject(), AnchorY(Anchor::TopInPos), kSlideSeconds));
    }
    float y = transform().localPosition().y - kSlideLocalDistance;
    return NewSequence().Append(Tweens::LocalMoveY(&gameObject(), y, kSlideSeconds));
}

// ---- appearing and going ----

Sequence UIElementAnimator::BounceSpawn(bool spawnWithParticle) {
    // Setting full white also brings back the alpha that ScaleDownAndFadeOut took to 0; without it
    // the element would grow unseen.
    if (auto* image = gameObject().GetBehaviour<engine::Image>()) image->SetColor(engine::Color::White());
    Handle<engine::Button> button(gameObject().GetBehaviour<engine::Button>());
    if (button) button->SetInteractable(false);
    Sequence seq = NewSequence();
    // The scale starts from its current value, so an element shrunk to 0 grows from nothing. The
    // button comes back in a callback after the tween, which keeps taps out during the bounce.
    seq.Append(Tweens::Scale(&gameObject(), 1.0f, 0.6f).SetEase(Ease::OutBack)).AppendCallback([button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(true);
    });
    if (spawnWithParticle) {
        Handle<GameObject> self(&gameObject());
        // At 0.4 s the glow falls inside the 0.6 s scale tween, so it does not lengthen the
        // sequence. The element's parent and position are read when the callback fires, not when
        // the sequence is built.
        seq.InsertCallback(0.4f, [self] {
            GameObject* element = self.Get();
            if (!element) return;
            const auto& glow = UIEffectHooks::Get().glowLetterUI;
            if (!glow) {
                Util::LogOnce("UIElementAnimator: no particle container; the bounce glow is skipped");
                return;
            }
            if (GameObject* copy = glow(element->parent())) {
                copy->transform().SetPosition(element->transform().position());
                element->scene().Destroy(copy, 1.0f);
            }
        });
    }
    return seq;
}

Sequence UIElementAnimator::ScaleDownAndFadeOut() {
    Sequence seq = NewSequence();
    seq.Append(Tweens::Scale(&gameObject(), 0.0f, 0.2f));
    // A sprite takes precedence over an image; with neither, the element just shrinks. Join starts
    // the fade together with the scale tween.
    if (auto* sprite = gameObject().GetBehaviour<engine::SpriteRenderer>()) {
        seq.Join(engine::RenderTweens::Fade(sprite, 0, 0.2f));
    } else if (auto* image = gameObject().GetBehaviour<engine::Image>()) {
        seq.Join(engine::UiTweens::Fade(image, 0, 0.2f));
    }
    // Set at the call, not when the fade ends, so a hit during the 0.2 s is already ignored.
    // UIManager::Bounce clears it again.
    faded = true;
    return seq;
}

Sequence UIElementAnimator::GoDownAndFadeOut() {
    Handle<engine::Image> image(gameObject().GetBehaviour<engine::Image>());
    // Read before the fade begins, because the closing callback needs the colour with its original
    // alpha.
    engine::Color color = image ? image->color() : engine::Color::White();
    Sequence seq = NewSequence();
    if (image) seq.Append(engine::UiTweens::Fade(image.Get(), 0, 1.0f));
    seq.Join(Tweens::MoveY(&gameObject(), transform().position().y - 300, 1.0f));
    Handle<UIElementAnimator> self(this);
    seq.AppendCallback([self, image, color] {
        UIElementAnimator* a = self.Get();
        if (!a) return;
        if (engine::Image* i = image.Get()) i->SetColor(color);
        // Colour, position and scale go back before the element is deactivated, so activating it
        // again shows it in its starting state.
        a->ReturnToStartPosition();
        a->transform().SetLocalScale({a->startScale.x, a->startScale.y, a->transform().localScale().z});
        a->gameObject().SetActive(false);
    });
    return seq;
}

Sequence UIElementAnimator::FlyUpwards(engine::Image* image, float fadeDelay) {
    // The clamp keeps the fade's length from going negative and makes it end with the move: a
    // delay of 0.3 fades from 0.3 s to 1.0 s.
    fadeDelay = engine::Clamp01(fadeDelay);
    Sequence seq = NewSequence();
    seq.Append(Tweens::MoveY(&gameObject(), transform().position().y + 300, 1.0f));
    if (image) seq.Insert(fadeDelay, engine::UiTweens::Fade(image, 0, 1.0f - fadeDelay));
    return seq;
}

Sequence UIElementAnimator::FlyToTarget(engine::Transform* target) {
    Sequence seq = NewSequence();
    // The target's position is taken once, so a target that moves during the flight is not
    // followed. A null target gives an empty sequence.
    if (target) seq.Append(Tweens::Move(&gameObject(), target->position(), 0.4f).SetEase(Ease::InCubic));
    return seq;
}

Sequence UIElementAnimator::JumpToPosition(Vec2 targetPosition, float jumpPower) {
    Vec3 end{targetPosition.x, targetPosition.y, transform().position().z};
    return NewSequence().Append(Tweens::Jump(&gameObject(), end, jumpPower, 1, 0.5f));
}

Sequence UIElementAnimator::JumpSequence() {
    Sequence seq = NewSequence();
    // Both moves are relative and cancel out, so the element lands where it took off. With the
    // pause and a squish of 0.75 s the whole sequence lasts 1.6 s.
    seq.Append(Tweens::MoveY(&gameObject(), 30, 0.4f).SetRelative().SetEase(Ease::OutQuad));
    seq.Append(Tweens::MoveY(&gameObject(), -30, 0.25f).SetRelative().SetEase(Ease::InQuad));
    seq.AppendInterval(0.2f);
    seq.Append(SquishInOutTwice(0.5f));
    jumpSequence = seq;
    return seq;
}

// The four parts add up to 1.5 times `delay`. The material is swapped and reset at the call, so
// inside JumpSequence that happens when the jump starts, not when the squish plays.
Sequence UIElementAnimator::SquishInOutTwice(float delay) {
    static constexpr const char* kSquish = "_SquishFade";
    Sequence seq = NewSequence();
    engine::Image* image = gameObject().GetBehaviour<engine::Image>();
    if (!image) return seq;
    // Its own copy, so squishing one element leaves the others sharing the material alone.
    image->SetMaterial(image->material() ? image->material()->Instance() : std::make_shared<engine::Material>());
    image->SetMaterialFloat(kSquish, 0);
    seq.Append(engine::UiTweens::MaterialFloat(image, kSquish, 1, delay * 0.5f));
    seq.Append(engine::UiTweens::MaterialFloat(image, kSquish, 0, delay * 0.5f));
    seq.Append(engine::UiTweens::MaterialFloat(image, kSquish, 0.5f, delay * 0.25f));
    seq.Append(engine::UiTweens::MaterialFloat(image, kSquish, 0, delay * 0.25f));
    return seq;
}

Sequence UIElementAnimator::ScaleUpModifier(int factor) {
    // Multiplies the scale as it is now, z included, so a second call after the first has ended
    // compounds: 1, 2, 4 for a factor of 2.
    Vec3 end = transform().localScale() * float(factor);
    return NewSequence().Append(Tweens::Scale(&gameObject(), end, 0.5f).SetEase(Ease::InSine));
}

Sequence UIElementAnimator::ScaleUpSpawn() {
    transform().SetLocalScale(0.3f);
    return NewSequence().Append(Tweens::Scale(&gameObject(), 1.0f, 0.3f).SetEase(Ease::OutBack));
}

// ---- hits and shakes ----

Sequence UIElementAnimator::ItemHit() {
    // The punch is not part of the returned sequence, so waiting for that sequence does not wait
    // for the punch.
    Tweens::PunchScale(&gameObject(), {0.3f, 0.3f, 0}, 0.4f, 10, 1);
    return NewSequence();
}

void UIElementAnimator::HitAnimation() {
    // Runs before the faded test, so a hit on a faded element still completes its running motions.
    FinishRunning();
    if (faded) return;
    if (const auto& claim = UIEffectHooks::Get().claimWithCooldown) {
        claim(transform());
    } else {
        Util::LogOnce("UIElementAnimator: no particle container; the claim effect is skipped");
    }
    Tweens::PunchScale(&gameObject(), {0.3f, 0.3f, 0}, 0.4f, 10, 1);
}

void UIElementAnimator::PunchScale() {
    FinishRunning();
    Tweens::PunchScale(&gameObject(), {0.2f, 0.2f, 0}, 0.2f, 1, 0.1f);
}

Sequence UIElementAnimator::PunchRotation(engine::Transform* target) {
    if (!target) return NewSequence();
    GameObject* object = &target->gameObject();
    // Aimed at the punched object, so FinishRunning on this element does not cover it unless the
    // two are the same object.
    return Tweens::NewSequence().SetTarget(object).Append(Tweens::PunchRotation(object, 20, 0.3f, 10, 1));
}

Sequence UIElementAnimator::MoveTowardsX(float x) {
    return NewSequence().Append(Tweens::MoveX(&gameObject(), x, 0.3f).SetEase(Ease::OutCubic));
}

void UIElementAnimator::VibrateAnimation(bool isLocalMove) {
    FinishRunning();
    Sequence seq = NewSequence();
    // With LeftInPos at x 100 the world shake goes 120, 80, 120, 80, 120, 100. The local one ends
    // at 0, so it suits elements that rest at local x 0.
    const float base = isLocalMove ? 0 : AnchorX(Anchor::LeftInPos);
    // Under reduced motion the shake keeps its time and stays put.
    const float reach = engine::TweenManager::ReducedMotion() ? 0 : 1;
    for (float offset : kShakeOffsets) {
        seq.Append(isLocalMove ? Tweens::LocalMoveX(&gameObject(), reach * offset, kShakeStep)
                               : Tweens::MoveX(&gameObject(), base + reach * offset, kShakeStep));
    }
    // Kept so that FinishRunning can complete the shake before the next motion.
    vibrateSequnce = seq;
}

// ---- plain changes ----

void UIElementAnimator::ReturnToStartPosition() {
    transform().SetPosition({startPos.x, startPos.y, transform().position().z});
}

void UIElementAnimator::TogglePermanentParticle(bool show) {
    if (GameObject* particle = permanentParticle.Get()) particle->SetActive(show);
}

void UIElementAnimator::KillAllSequences() { Tweens::KillAll(); }

}  // namespace Qorbin
