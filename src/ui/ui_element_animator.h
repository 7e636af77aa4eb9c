#pragma once
// The short motions every screen and popup uses on a UI element: slides to the
// screen edges, bounces, punches, flights and fades. Each returns its sequence
// (aimed at the element, so finishing or killing the element's tweens covers
// it) unless it says otherwise. Times are seconds; "default curve" is the tween
// engine's default (OutQuad).
//
// Slides, shakes and punches first finish, at once, every running animation of
// the element (its shake included) instead of stacking on it; so SwipeUp twice
// on a bottom element moves it 800 units.
//
// The anchor points (LeftInPos, LeftOutPos, RightInPos, RightOutPos, TopInPos,
// TopOutPos) belong to the screen controller and are read when a motion starts:
// the handles in screenAnchors() when set, else the scene objects of those names.

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Qorbin {

class UIElementAnimator : public engine::Behaviour {
public:
    // The screen edge the element belongs to: it decides which way is in and out.
    enum class ScreenPosType { Right = 0, Left = 1, Top = 2, Bottom = 3 };

    struct ScreenAnchors {
        engine::Handle<engine::GameObject> LeftOutPos, LeftInPos, RightOutPos, RightInPos, TopOutPos, TopInPos;
    };
    // The screen controller's anchor points (empty handles: found by name).
    static ScreenAnchors& screenAnchors();

    // ---- settings ----
    ScreenPosType screenPosType = ScreenPosType::Right;
    engine::Handle<engine::GameObject> permanentParticle;  // optional effect switched on and off

    // ---- state ----
    engine::Vec2 startScale{1, 1};  // local scale, recorded before the first frame
    engine::Vec2 startPos;          // world position, recorded before the first frame
    engine::Sequence jumpSequence;  // the current JumpSequence
    engine::Sequence vibrateSequnce;  // the current shake
    bool faded = false;             // set by ScaleDownAndFadeOut; HitAnimation then does nothing

    // ---- slides (0.5 s, default curve) ----
    // World x to LeftInPos.x for a Left element, else to RightOutPos.x.
    engine::Sequence SwipeRight();
    // World x to LeftOutPos.x for a Left element, else to RightInPos.x.
    engine::Sequence SwipeLeft();
    // Top: world y to TopOutPos.y; other sides: local y + 400.
    engine::Sequence SwipeUp();
    // Top: world y to TopInPos.y; other sides: local y - 400.
    engine::Sequence SwipeDown();

    // ---- appearing and going ----
    // Opaque white image, button not clickable; scale to 1 in 0.6 s OutBack, then
    // clickable again. With the particle: a glow copy at the element 0.4 s in, gone 1 s later.
    engine::Sequence BounceSpawn(bool spawnWithParticle);
    // Scale to 0 in 0.2 s with the sprite's or image's alpha to 0 alongside; sets faded.
    engine::Sequence ScaleDownAndFadeOut();
    // Image alpha to 0 and world y - 300 in 1 s; then colour, startPos and
    // startScale back and the element deactivated.
    engine::Sequence GoDownAndFadeOut();
    // World y + 300 in 1 s; alongside, after fadeDelay, `image` fades to 0 in (1 - fadeDelay).
    engine::Sequence FlyUpwards(engine::Image* image, float fadeDelay);
    // To the target's world position (read now) in 0.4 s, InCubic.
    engine::Sequence FlyToTarget(engine::Transform* target);
    // One jump of height jumpPower to targetPosition (world) in 0.5 s.
    engine::Sequence JumpToPosition(engine::Vec2 targetPosition, float jumpPower);
    // y + 30 in 0.4 s OutQuad, y - 30 in 0.25 s InQuad, 0.2 s later SquishInOutTwice(0.5); kept in jumpSequence.
    engine::Sequence JumpSequence();
    // The image's own material copy, "_SquishFade" 0 -> 1 -> 0 in delay x 0.5 each, 0 -> 0.5 -> 0 in delay x 0.25 each.
    engine::Sequence SquishInOutTwice(float delay);
    // Scale to the current scale x factor in 0.5 s, InSine.
    engine::Sequence ScaleUpModifier(int factor);
    // Scale set to 0.3, then to 1 in 0.3 s, OutBack.
    engine::Sequence ScaleUpSpawn();

    // ---- hits and shakes ----
    // An empty sequence; the scale is punched by 0.3 for 0.4 s (10, elasticity 1) on its own.
    engine::Sequence ItemHit();
    // Finishes running animations; unless faded, the claim effect and a scale punch of 0.3 for 0.4 s.
    void HitAnimation();
    // Finishes running animations; a scale punch of 0.2 for 0.2 s, 1 vibration, elasticity 0.1.
    void PunchScale();
    // The transform's rotation punched by 20 degrees for 0.3 s (10, elasticity 1).
    engine::Sequence PunchRotation(engine::Transform* target);
    // World x to `x` in 0.3 s, OutCubic.
    engine::Sequence MoveTowardsX(float x);
    // Finishes running animations and the last shake; x through +20, -20, +20,
    // -20, +20 and back, 0.05 s a step: local x around 0, or world x around LeftInPos.x.
    void VibrateAnimation(bool isLocalMove);

    // ---- plain changes ----
    void ReturnToStartPosition();               // world position back to startPos
    void TogglePermanentParticle(bool show);    // shows or hides permanentParticle if any
    static void KillAllSequences();             // stops every running animation of the game
    void FadeIn() {}                            // does nothing

    // Finishes, at once, every running animation of the element and its shake.
    void FinishRunning();

protected:
    void Start() override;

private:
    enum class Anchor { LeftOutPos, LeftInPos, RightOutPos, RightInPos, TopOutPos, TopInPos };
    // The anchor's world position, or nothing (logged once) when the scene has none.
    std::optional<engine::Vec3> AnchorPosition(Anchor anchor) const;
    // The anchor's x (y), or the element's own when there is no anchor.
    float AnchorX(Anchor anchor) const;
    float AnchorY(Anchor anchor) const;
    // An empty sequence aimed at the element.
    engine::Sequence NewSequence();
};

}  // namespace Qorbin
