/*
 * Starts the element's animations, steps simulated frames, and checks how long each lasts and
 * which position, scale, colour and material values it leaves behind. The fixture places named
 * anchor objects in the scene, which the swipes use as targets, then builds one image with a
 * button and an animator. A table runs most motions to their end, rebuilding the fixture for each
 * row. The separate tests look at what happens on the way: a second call during a running motion,
 * taps while growing, a temporary glow, and anchors that are gone.
 */
#include <functional>
#include <string>

#include "engine/render/material.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "ui/ui_element_animator.h"
#include "ui_test_fixture.h"

namespace Qorbin::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using Side = UIElementAnimator::ScreenPosType;

// Screen anchor points in world pixels; the element starts at the screen centre (540, 1170).
constexpr float kLeftIn = 100, kLeftOut = -300, kRightIn = 980, kRightOut = 1400, kTopIn = 2200, kTopOut = 2600;
constexpr Vec2 kStart{540, 1170};

class AnimatorTest : public UiTest {
public:  // the case table's lambdas reach in
    void SetUp() override {
        UiTest::SetUp();
        // The In points lie on the screen and the Out points beyond its edge. Nothing is placed
        // for the bottom, where the swipes move a fixed 400 from the start instead.
        Anchor("LeftInPos", {kLeftIn, 1170});
        Anchor("LeftOutPos", {kLeftOut, 1170});
        Anchor("RightInPos", {kRightIn, 1170});
        Anchor("RightOutPos", {kRightOut, 1170});
        Anchor("TopInPos", {540, kTopIn});
        Anchor("TopOutPos", {540, kTopOut});
        image = MakeImage("element");
        element = &image->gameObject();
        button = element->AddBehaviour<engine::Button>();
        animator = element->AddBehaviour<UIElementAnimator>();
        Frame();  // Start records the start placement
    }
    void Anchor(const char* name, Vec2 world) {
        scene->CreateObject(name)->transform().SetPosition({world.x, world.y, 0});
    }
    Vec3 Pos() const { return element->transform().position(); }

    engine::Image* image = nullptr;
    engine::GameObject* element = nullptr;
    engine::Button* button = nullptr;
    UIElementAnimator* animator = nullptr;
};

struct MotionCase {
    const char* name;
    Side side;
    float seconds;  // the returned sequence's duration
    // Gets the fixture as an argument because each row rebuilds it: the element and animator
    // pointers that existed when the table was made are no longer valid when a row runs.
    std::function<engine::Sequence(AnimatorTest&)> start;
    std::function<void(AnimatorTest&)> expectEnd;
};

TEST_F(AnimatorTest, EveryMotionLastsItsTimeAndEndsWhereItShould) {
    const float tol = 0.01f;
    // A swipe towards the element's own side ends at that side's Out point, a swipe away from it
    // at the In point: SwipeRight ends at 1400 for Right but at 100 for Left. Where a side gives
    // no vertical anchor the move is relative: SwipeUp with Bottom goes from 1170 to 1570,
    // SwipeDown with Right from 1170 to 770.
    const MotionCase cases[] = {
        {"SwipeRight right", Side::Right, 0.5f, [](auto& t) { return t.animator->SwipeRight(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().x, kRightOut, tol); }},
        {"SwipeRight left", Side::Left, 0.5f, [](auto& t) { return t.animator->SwipeRight(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().x, kLeftIn, tol); }},
        {"SwipeLeft right", Side::Right, 0.5f, [](auto& t) { return t.animator->SwipeLeft(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().x, kRightIn, tol); }},
        {"SwipeLeft left", Side::Left, 0.5f, [](auto& t) { return t.animator->SwipeLeft(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().x, kLeftOut, tol); }},
        {"SwipeUp top", Side::Top, 0.5f, [](auto& t) { return t.animator->SwipeUp(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().y, kTopOut, tol); }},
        {"SwipeUp bottom", Side::Bottom, 0.5f, [](auto& t) { return t.animator->SwipeUp(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().y, kStart.y + 400, tol); }},
        {"SwipeDown top", Side::Top, 0.5f, [](auto& t) { return t.animator->SwipeDown(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().y, kTopIn, tol); }},
        {"SwipeDown right", Side::Right, 0.5f, [](auto& t) { return t.animator->SwipeDown(); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().y, kStart.y - 400, tol); }},
        {"BounceSpawn", Side::Right, 0.6f,
         [](auto& t) {
             // Starts from an odd scale and tint, so ending at 1 and white shows that the motion
             // sets both itself.
             t.element->transform().SetLocalScale(0.2f);
             t.image->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
             return t.animator->BounceSpawn(false);
         },
         [&](auto& t) {
             EXPECT_NEAR(t.element->transform().localScale().x, 1, 1e-4f);
             EXPECT_EQ(t.image->color(), engine::Color::White());
             EXPECT_TRUE(t.button->interactable());
         }},
        {"ScaleDownAndFadeOut", Side::Right, 0.2f, [](auto& t) { return t.animator->ScaleDownAndFadeOut(); },
         [&](auto& t) {
             EXPECT_NEAR(t.element->transform().localScale().x, 0, 1e-4f);
             EXPECT_NEAR(t.image->alpha(), 0, 1e-4f);
             // The flag outlasts the motion, and HitAnimation does nothing once the element has
             // faded this way.
             EXPECT_TRUE(t.animator->faded);
         }},
        {"GoDownAndFadeOut", Side::Right, 1.0f,
         [](auto& t) {
             // A tint other than white, so the check at the end can tell a restored colour from a
             // default one.
             t.image->SetColor({1, 0.5f, 0.5f, 1});
             return t.animator->GoDownAndFadeOut();
         },
         [&](auto& t) {
             // The element ends switched off but with its colour, alpha and height put back, ready
             // to be shown again.
             EXPECT_FALSE(t.element->activeSelf());
             EXPECT_EQ(t.image->color(), engine::Color(1, 0.5f, 0.5f, 1));
             EXPECT_NEAR(t.Pos().y, kStart.y, tol);
         }},
        {"FlyUpwards", Side::Right, 1.0f, [](auto& t) { return t.animator->FlyUpwards(t.image, 0.4f); },
         [&](auto& t) {
             EXPECT_NEAR(t.Pos().y, kStart.y + 300, tol);
             EXPECT_NEAR(t.image->alpha(), 0, 1e-4f);
         }},
        {"FlyToTarget", Side::Right, 0.4f,
         [](auto& t) {
             // Made here and not in the test body, because the scene is replaced for every row.
             engine::GameObject* target = t.scene->CreateObject("target");
             target->transform().SetPosition({200, 700, 0});
             return t.animator->FlyToTarget(&target->transform());
         },
         [&](auto& t) {
             EXPECT_NEAR(t.Pos().x, 200, tol);
             EXPECT_NEAR(t.Pos().y, 700, tol);
         }},
        {"JumpToPosition", Side::Right, 0.5f, [](auto& t) { return t.animator->JumpToPosition({200, 300}, 50); },
         [&](auto& t) {
             EXPECT_NEAR(t.Pos().x, 200, tol);
             EXPECT_NEAR(t.Pos().y, 300, tol);
         }},
        {"JumpSequence", Side::Right, 1.6f, [](auto& t) { return t.animator->JumpSequence(); },
         [&](auto& t) {
             EXPECT_NEAR(t.Pos().y, kStart.y, tol);
             EXPECT_NEAR(t.image->GetMaterialFloat("_SquishFade", -1), 0, 1e-4f);
         }},
        {"SquishInOutTwice", Side::Right, 0.75f, [](auto& t) { return t.animator->SquishInOutTwice(0.5f); },
         [&](auto& t) { EXPECT_NEAR(t.image->GetMaterialFloat("_SquishFade", -1), 0, 1e-4f); }},
        {"ScaleUpModifier", Side::Right, 0.5f, [](auto& t) { return t.animator->ScaleUpModifier(2); },
         [&](auto& t) { EXPECT_NEAR(t.element->transform().localScale().y, 2, 1e-4f); }},
        {"ScaleUpSpawn", Side::Right, 0.3f, [](auto& t) { return t.animator->ScaleUpSpawn(); },
         [&](auto& t) { EXPECT_NEAR(t.element->transform().localScale().x, 1, 1e-4f); }},
        {"PunchRotation", Side::Right, 0.3f, [](auto& t) { return t.animator->PunchRotation(&t.element->transform()); },
         [&](auto& t) { EXPECT_NEAR(t.element->transform().localRotation(), 0, 1e-3f); }},
        {"MoveTowardsX", Side::Right, 0.3f, [](auto& t) { return t.animator->MoveTowardsX(250); },
         [&](auto& t) { EXPECT_NEAR(t.Pos().x, 250, tol); }},
        {"ItemHit", Side::Right, 0.0f, [](auto& t) { return t.animator->ItemHit(); },
         [&](auto& t) { EXPECT_NEAR(t.element->transform().localScale().x, 1, 1e-4f); }},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp once and will call TearDown at the end, so
        // tearing down first keeps the calls in pairs and gives each row a fresh element.
        TearDown();
        SetUp();
        // Must be set before the motion starts, since the swipes choose their target by it.
        animator->screenPosType = c.side;
        engine::Sequence seq = c.start(*this);
        EXPECT_NEAR(seq.Duration(), c.seconds, 1e-4f);
        Run(c.seconds - 0.05f);
        // ItemHit returns a sequence of zero length, so there is no moment shortly before its end
        // at which to look.
        if (c.seconds > 0.1f) {
            EXPECT_TRUE(engine::Tweens::IsTweening(element)) << "ended early";
        }
        Run(0.45f);  // past the end (and past ItemHit's separate 0.4 s punch)
        EXPECT_FALSE(engine::Tweens::IsTweening(element));
        c.expectEnd(*this);
    }
}

TEST_F(AnimatorTest, SquishWorksOnTheElementsOwnMaterial) {
    // A material that other elements could be using too. The squish has to give the image its own
    // copy before writing to it, or they would all be squeezed together.
    auto shared = std::make_shared<engine::Material>("Squish");
    image->SetMaterial(shared);
    animator->SquishInOutTwice(0.5f);
    for (int i = 0; i < 15; ++i) Frame();  // 0.25 s: the top of the first squish
    EXPECT_NE(image->material(), shared);
    EXPECT_NEAR(image->GetMaterialFloat("_SquishFade"), 1, 1e-3f);
    EXPECT_FALSE(shared->HasFloat("_SquishFade"));
}

TEST_F(AnimatorTest, SlidesFinishTheRunningOneFirst) {
    animator->screenPosType = Side::Bottom;
    animator->SwipeUp();
    Run(0.1f);
    // The second call first completes the running swipe, 1170 to 1570, and then adds its own 400,
    // ending at 1970. Starting from the place reached after 0.1 s would end lower.
    animator->SwipeUp();
    Run(0.6f);
    EXPECT_NEAR(Pos().y, kStart.y + 800, 0.01f);

    animator->screenPosType = Side::Right;
    animator->SwipeLeft();
    Run(0.1f);
    // This swipe has a fixed target, so repeating it ends at the same 980 and not farther left.
    animator->SwipeLeft();
    Run(0.6f);
    EXPECT_NEAR(Pos().x, kRightIn, 0.01f);
}

TEST_F(AnimatorTest, BounceSpawnOvershootsAndKeepsTheButtonDeadWhileGrowing) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    element->transform().SetLocalScale(0.0f);
    animator->BounceSpawn(false);
    float peak = 0;
    for (int i = 0; i < 34; ++i) {  // 0.55 s
        Frame();
        peak = std::max(peak, element->transform().localScale().x);
        // Pressed in every frame of the growth. The 34 frames end shortly before the 0.6 s motion
        // does, so none of these may count.
        button->Press();
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(peak, 1.02f);  // OutBack
    // Passes the end of the motion, after which the button answers again.
    Run(0.1f);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatorTest, BounceGlowIsPlacedAtTheElementAndGoesAfterASecond) {
    // The handle turns false once its object is destroyed, so the test can see the glow go without
    // keeping a stale pointer.
    engine::Handle<engine::GameObject> glow;
    UIEffectHooks::Get().glowLetterUI = [&](engine::GameObject* parent) {
        engine::GameObject* g = scene->CreateObject("glow", parent);
        glow = g;
        return g;
    };
    animator->BounceSpawn(true);
    // There is no glow at 0.35 s and one at 0.45 s. A life of one second ends by 1.45 s, and the
    // last check comes at 1.5 s.
    Run(0.35f);
    EXPECT_FALSE(glow);
    Run(0.1f);
    ASSERT_TRUE(glow);
    EXPECT_NEAR(glow->transform().position().x, kStart.x, 0.01f);
    Run(1.05f);
    EXPECT_FALSE(glow);
}

TEST_F(AnimatorTest, VibrationEndsWhereItBegan) {
    animator->VibrateAnimation(true);
    EXPECT_NEAR(animator->vibrateSequnce.Duration(), 0.3f, 1e-4f);
    // Less than half of the 0.3 s shake, so the element should be off its resting place of local x
    // 0.
    Run(0.12f);
    EXPECT_NE(element->transform().localPosition().x, 0);
    animator->VibrateAnimation(false);  // finishes the local shake at once, then shakes about LeftInPos
    // The second shake is centred on the anchor, so the element ends at x 100 and not at the 540
    // where the test began.
    Run(0.35f);
    EXPECT_NEAR(Pos().x, kLeftIn, 0.01f);
}

TEST_F(AnimatorTest, PunchesReturnToTheStartScale) {
    animator->PunchScale();
    // In the middle of the punch the scale differs from 1; at 0.25 s it must be back, so repeated
    // punches cannot add up.
    Run(0.1f);
    EXPECT_NE(element->transform().localScale().x, 1);
    Run(0.15f);
    EXPECT_NEAR(element->transform().localScale().x, 1, 1e-4f);

    int claims = 0;
    UIEffectHooks::Get().claimWithCooldown = [&](engine::Transform&) { ++claims; };
    animator->HitAnimation();
    // The claim is made inside the call, before a frame has run and while the punch is still to
    // play.
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(engine::Tweens::IsTweening(element));
    Run(0.45f);
    EXPECT_NEAR(element->transform().localScale().x, 1, 1e-4f);
}

TEST_F(AnimatorTest, HitAnimationAfterScaleDownAndFadeOutDoesNothing) {
    int claims = 0;
    UIEffectHooks::Get().claimWithCooldown = [&](engine::Transform&) { ++claims; };
    animator->ScaleDownAndFadeOut();
    // Goes past the 0.2 s fade, so the element is marked as faded before it is hit.
    Run(0.25f);
    animator->HitAnimation();
    // No claim and no new tween: a punch that returned to full scale would make the vanished
    // element visible again.
    EXPECT_EQ(claims, 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(element));
    EXPECT_NEAR(element->transform().localScale().x, 0, 1e-4f);
}

TEST_F(AnimatorTest, MissingAnchorsLeaveTheElementInPlace) {
    scene->Destroy(scene->Find("RightOutPos"));
    // Destruction is completed by the frame, so the anchor is really gone when the swipe looks for
    // it.
    Frame();
    animator->SwipeRight();
    // Longer than the 0.5 s a swipe takes, so a motion that had started would have shown by now.
    Run(0.55f);
    EXPECT_NEAR(Pos().x, kStart.x, 0.01f);
}

}  // namespace
}  // namespace Qorbin::testing
