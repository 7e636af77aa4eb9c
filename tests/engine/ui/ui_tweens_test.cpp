/*
 * Runs UI tweens against real scene frames and checks that values reach their targets and that
 * tweens are tied to their object. The fixture adds a tween manager to the UI scene, and stepping
 * frames is what moves the tweens forward.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class UiTweenFixture : public UiFixture {
protected:
    // The base has to build the scene first, because the manager is given its pointer. A later
    // Build call would replace the scene the manager was made for.
    void SetUp() override {
        UiFixture::SetUp();
        tweens = std::make_unique<TweenManager>(scene.get());
    }
    void TearDown() override {
        // The manager goes first, while its scene still exists.
        tweens.reset();
        UiFixture::TearDown();
    }
    void Run(float seconds) {
        // Counts 60 frames a second plus two spare ones, so Run(0.5f) steps 32 frames.
        for (int i = 0; i < int(seconds * 60) + 2; ++i) Frame();
    }
    std::unique_ptr<TweenManager> tweens;
};

TEST_F(UiTweenFixture, UiValuesReachTheirEnds) {
    Image* ring = MakeImage("ring", {0, 0}, {100, 100});
    RectTransform* rt = ring->gameObject().GetBehaviour<RectTransform>();
    CanvasGroup* group = root()->AddBehaviour<CanvasGroup>();
    UiTweens::AnchorPos(rt, {0, -400}, 0.5f);
    UiTweens::SizeDelta(rt, {300, 50}, 0.5f);
    UiTweens::FillAmount(ring, 0.25f, 0.5f);
    UiTweens::Fade(ring, 0.5f, 0.5f);
    UiTweens::Fade(group, 0, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().y, -400, 1e-3f);
    EXPECT_NEAR(rt->GetScreenRect().width, 300, 1e-3f);
    EXPECT_NEAR(ring->fillAmount(), 0.25f, 1e-4f);
    // The ring's own alpha is not changed by the group fading to 0 above it.
    EXPECT_NEAR(ring->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0, 1e-4f);
}

TEST_F(UiTweenFixture, TweensStopWithTheirObject) {
    Image* a = MakeImage("a", {0, 0}, {100, 100});
    RectTransform* rt = a->gameObject().GetBehaviour<RectTransform>();
    UiTweens::AnchorPosX(rt, 300, 1);
    EXPECT_TRUE(Tweens::IsTweening(&a->gameObject()));
    Run(0.25f);
    float x = rt->anchoredPosition().x;
    EXPECT_GT(x, 0);
    // Completing jumps to the end value and returns how many tweens were finished, here the single
    // move.
    EXPECT_EQ(Tweens::CompleteTweensOf(&a->gameObject()), 1);
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3f);

    UiTweens::Fade(a, 0, 1);
    // The fade has its full second left at this point, so it has to end with its object.
    scene->Destroy(&a->gameObject());
    Run(0.5f);  // nothing touches the destroyed image
}

}  // namespace
}  // namespace engine::testing
