/*
 * Runs tweens on a sprite's colour and on a material value by stepping a scene by hand, then
 * completes one early and destroys the renderer under another, checking the values or the
 * manager's active count after each.
 */
#include "engine/render/render_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

using namespace engine;

TEST(RenderTweens, FadeColourAndMaterialValuesRunOnTheSceneClock) {
    Clock clock;
    Scene scene(clock);
    TweenManager tweens(&scene);
    auto* sr = scene.CreateObject("crumb")->AddBehaviour<SpriteRenderer>();
    auto mat = std::make_shared<Material>("Squish");
    sr->material = mat;
    RenderTweens::Fade(sr, 0, 0.5f).SetEase(Ease::Linear);
    RenderTweens::MaterialFloat(mat, "_SquishFade", 1, 0.25f, sr).SetEase(Ease::Linear);
    scene.Step(0.0f);  // tweens start on the next step
    // Fifteen steps of 1/60 s make 0.25 s: half of the 0.5 s fade, so alpha is near 0.5, and the
    // whole 0.25 s of the material tween, so its value has arrived at 1.
    for (int i = 0; i < 15; ++i) scene.Step(1.0f / 60);
    EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(sr->color.r, 1) << "a fade leaves the colour";
    EXPECT_FLOAT_EQ(mat->GetFloat("_SquishFade"), 1);

    RenderTweens::Color(sr, Color(0, 0, 1, 1), 0.2f);
    Tweens::CompleteTweensOf(sr);
    EXPECT_EQ(sr->color, Color(0, 0, 1, 1));

    // Destroying the renderer stops its tweens without touching it.
    RenderTweens::Fade(sr, 0, 1);
    scene.Destroy(&sr->gameObject());
    for (int i = 0; i < 5; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}
