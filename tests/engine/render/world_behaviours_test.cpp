/*
 * Checks particle bursts, the draw order of world renderers and per-object material copies on
 * small scenes built in code. Each scene test makes its own Clock and Scene, adds objects with
 * behaviours, and moves time on through explicit Step calls, so particle counts and positions
 * follow from the step lengths. The draw-order tests ask RenderPipeline for its sorted list and
 * compare it pointer by pointer, without drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/video.h"

using namespace engine;

TEST(ParticleBurst, EmitsOnPlayMovesAndDestroysItsObjectWhenDone) {
    Clock clock;
    Scene scene(clock);
    GameObject* fx = scene.CreateObject("sparkle");
    fx->transform().SetPosition({2, 3, 0});
    auto* burst = fx->AddBehaviour<ParticleBurst>();
    burst->settings.count = 10;
    burst->settings.minLifetime = burst->settings.maxLifetime = 0.5f;
    burst->settings.minSpeed = burst->settings.maxSpeed = 2;
    burst->settings.minAngle = burst->settings.maxAngle = 90;  // straight up
    burst->settings.gravity = 4;
    burst->settings.destroyObjectWhenDone = true;
    scene.Step();
    EXPECT_TRUE(burst->particles().empty()) << "nothing before Play";
    EXPECT_FALSE(fx->destroyed()) << "an effect that never played is not done";

    burst->Play();
    ASSERT_EQ(burst->particles().size(), 10u);
    EXPECT_EQ(burst->particles()[0].position, Vec2(2, 3));
    // Stays inside the 0.5 s lifetime, so the particle is still there to measure.
    for (int i = 0; i < 6; ++i) scene.Step(0.05f);  // 0.3 s
    const auto& p = burst->particles()[0];
    // v = 2 - 4t; the integrated rise after 0.3 s in steps is close to 2*0.3 - 2*0.09.
    EXPECT_NEAR(p.position.y, 3 + 0.6f - 0.18f, 0.05f);
    EXPECT_NEAR(p.position.x, 2, 1e-4);

    // The handle turns false once its object is destroyed, which the raw fx pointer cannot show,
    // so fx is not used from here on. Six more steps would bring the total to 0.6 s, past the 0.5
    // s lifetime.
    Handle<GameObject> handle(fx);
    for (int i = 0; i < 6 && handle; ++i) scene.Step(0.05f);
    EXPECT_FALSE(handle) << "destroyed once the last particle died";
}

TEST(ParticleBurst, LoopsUntilStoppedAndKeepsTheGameRandomUntouched) {
    Clock clock;
    Scene scene(clock);
    // A copy of the shared generator's state. If the burst drew even one number from the shared
    // one, the two would give different numbers at the end.
    Random before = Random::Shared();
    auto* burst = scene.CreateObject("glow")->AddBehaviour<ParticleBurst>();
    burst->settings.count = 3;
    burst->settings.loop = true;
    burst->settings.loopInterval = 0.1f;
    burst->settings.minLifetime = burst->settings.maxLifetime = 1;
    burst->Play();
    // Play emits 3 and each 0.1 s step adds a burst of 3, so 3 + 3*3 = 12. The 1 s lifetime keeps
    // any from dying meanwhile.
    for (int i = 0; i < 3; ++i) scene.Step(0.1f);
    EXPECT_EQ(burst->particles().size(), 12u);
    burst->Stop();
    scene.Step(0.1f);
    EXPECT_EQ(burst->particles().size(), 12u) << "no new bursts after Stop";
    EXPECT_TRUE(burst->isPlaying()) << "live particles still play out";
    burst->Stop(true);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(before.NextU64(), Random::Shared().NextU64());
}

TEST(WorldPass, SortsByOrderThenFartherZThenHierarchy) {
    Clock clock;
    Scene scene(clock);
    auto add = [&](const char* name, int order, float z, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetLocalPosition({0, 0, z});
        auto* r = o->AddBehaviour<SpriteRenderer>();
        r->sortingOrder = order;
        return r;
    };
    auto* parent = add("parent", 0, 0);
    auto* child = add("child", 0, 0, &parent->gameObject());
    auto* back = add("back", 0, 3);
    auto* top = add("top", 5, 0);
    auto* sibling = add("sibling", 0, 0);
    auto* hidden = add("hidden", 9, 0);
    hidden->SetEnabled(false);
    scene.Step();
    // back has the same order as parent but z 3, so it is drawn first; parent, child and sibling
    // tie on both and follow the hierarchy. hidden would come last with order 9, but a disabled
    // renderer is left out.
    std::vector<WorldRenderer*> want{back, parent, child, sibling, top};
    EXPECT_EQ(RenderPipeline::SortedWorldRenderers(), want);
    // Moves sibling ahead of parent among the roots. It still follows back, because z is compared
    // before hierarchy, and no Step is needed for the new order to show.
    sibling->gameObject().SetSiblingIndex(0);
    want = {back, sibling, parent, child, top};
    EXPECT_EQ(RenderPipeline::SortedWorldRenderers(), want);
}

TEST(WorldPass, RenderersOfOneObjectKeepTheOrderTheyCameIn) {
    Clock clock;
    Scene scene(clock);
    GameObject* many = scene.CreateObject("many");
    GameObject* other = scene.CreateObject("other");
    std::vector<WorldRenderer*> want;
    // Enough of them that the sort is no insertion sort.
    for (int i = 0; i < 40; ++i) want.push_back(many->AddBehaviour<SpriteRenderer>());
    // The 40 before it tie on order, z and object, so just a sort that keeps ties in place gives
    // this list.
    want.push_back(other->AddBehaviour<SpriteRenderer>());
    scene.Step();
    EXPECT_EQ(RenderPipeline::SortedWorldRenderers(), want);
}

TEST(Material, CopiesAreIndependentAndTheEffectMovesVertices) {
    Material base("Squish");
    base.SetFloat("_SquishFade", 0.25f);
    // The effect gets the material it is applied through, not the one it was set on: the
    // instance's fade of 1 moves the vertex by 100, where base's 0.25 would give 25.
    base.SetEffect([](const Material& m, std::span<Vertex> v, const Rect&) {
        for (Vertex& p : v) p.position.y += 100 * m.GetFloat("_SquishFade");
    });
    auto mine = base.Instance();
    mine->SetFloat("_SquishFade", 1);
    EXPECT_FLOAT_EQ(base.GetFloat("_SquishFade"), 0.25f);
    EXPECT_FLOAT_EQ(mine->GetFloat("_SquishFade"), 1);
    // The fallback is returned without being stored, so HasFloat still says no afterwards.
    EXPECT_FLOAT_EQ(mine->GetFloat("_Missing", -1), -1);
    EXPECT_FALSE(mine->HasFloat("_Missing"));
    EXPECT_TRUE(mine->hasEffect());
    Vertex v[1] = {{{0, 0}, Color::White(), {}}};
    mine->Apply(v, {});
    EXPECT_FLOAT_EQ(v[0].position.y, 100);
}
