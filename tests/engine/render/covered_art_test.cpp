// What the world pass leaves out: art under an opaque picture over the whole
// screen and sprites wholly off the screen are neither drawn nor rasterized.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "render_test_util.h"

using namespace engine;

namespace {

constexpr int kW = 100, kH = 200;  // 10 px a world unit: the view is 10 x 20 units

// Counts its turns in the world pass and paints nothing, so pixel checks see only the sprites.
class CountingRenderer : public WorldRenderer {
public:
    int draws = 0;
    void Draw(Renderer&, const Camera&) override { ++draws; }
};

// Builds a scene with one camera at the origin of x and y, looking at x -5 to 5 and y -10 to 10.
// The current Resources and the sprite cache are global, so TearDown clears both before the
// members they came from are destroyed.
class CoveredArt : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetCurrent(&resources);
        video = Video::CreateHeadless({.width = kW, .height = kH});
        ASSERT_TRUE(video);
        GameObject* cam = scene.CreateObject("camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddBehaviour<Camera>();
        // This is half the view's height: 20 units over 200 pixels gives 10 pixels a unit.
        camera->orthographicSize = 10;
        // CoversScreen is asked in the first test before any frame is drawn, so the camera is
        // given its screen size by hand.
        camera->SetScreenSize({float(kW), float(kH)});
    }
    void TearDown() override {
        Sprite::ClearCache();
        Resources::SetCurrent(nullptr);
    }
    SpriteRenderer* AddSprite(const char* path, Vec2 size, Vec3 at = {0, 0, 0}, int order = 0) {
        GameObject* o = scene.CreateObject(path);
        o->transform().SetPosition(at);
        auto* s = o->AddBehaviour<SpriteRenderer>();
        s->SetSprite(path);
        s->size = size;
        s->sortingOrder = order;
        return s;
    }
    // Runs the world pass alone, with no step of the scene, so changes to a sprite between two
    // calls are what makes their results differ.
    void DrawFrame() {
        video->renderer().Clear(Color::White());
        RenderPipeline::Get().DrawWorld(video->renderer(), camera);
    }
    Resources resources{{engine::testing::RenderFixtures()}};
    Clock clock;
    Scene scene{clock};
    std::unique_ptr<Video> video;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CoveredArt, OnlyAnOpaquePictureAtFullAlphaOverTheWholeViewCovers) {
    struct Case {
        const char* what;
        const char* sprite;
        Vec2 size;
        Vec3 at{0, 0, 0};
        float alpha = 1;
        BlendMode blend = BlendMode::Alpha;
        float turn = 0;
        bool covers;
    };
    // At 5 degrees a cover needs half sizes of at least 5 cos 5 + 10 sin 5 = 5.85 by 10 cos 5 + 5
    // sin 5 = 10.40. The 16 x 26 sprite has 8 by 13 and covers; the 10.5 x 20.5 one has 5.25 by
    // 10.25 and leaves corners open. The sprite lowered by 0.2 ends at y = 9.8, two pixels under
    // the top.
    const Case cases[] = {
        {"opaque, past the view on every side", "Sprites/block", {12, 22}, {}, 1, BlendMode::Alpha, 0, true},
        {"exactly the view", "Sprites/block", {10, 20}, {}, 1, BlendMode::Alpha, 0, true},
        {"two pixels short at the top", "Sprites/block", {10, 20}, {0, -0.2f, 0}, 1, BlendMode::Alpha, 0, false},
        {"a see-through middle", "Sprites/window", {12, 22}, {}, 1, BlendMode::Alpha, 0, false},
        {"half alpha", "Sprites/block", {12, 22}, {}, 0.5f, BlendMode::Alpha, 0, false},
        {"added, not laid over", "Sprites/block", {12, 22}, {}, 1, BlendMode::Additive, 0, false},
        {"turned a little, still over all of it", "Sprites/block", {16, 26}, {}, 1, BlendMode::Alpha, 5, true},
        {"turned so a corner shows", "Sprites/block", {10.5f, 20.5f}, {}, 1, BlendMode::Alpha, 5, false},
        {"beside the view", "Sprites/block", {12, 22}, {20, 0, 0}, 1, BlendMode::Alpha, 0, false},
    };
    for (const Case& c : cases) {
        SpriteRenderer* s = AddSprite(c.sprite, c.size, c.at);
        s->color.a = c.alpha;
        s->blend = c.blend;
        s->transform().SetLocalRotation(c.turn);
        EXPECT_EQ(s->CoversScreen(video->renderer(), *camera), c.covers) << c.what;
        scene.Destroy(&s->gameObject());
        // The step lets the destruction take effect before the next case adds its sprite.
        scene.Step();
    }
}

TEST_F(CoveredArt, WhatACoverHidesIsNeitherDrawnNorRasterized) {
    // Everything here sits at z = 0, so sortingOrder alone decides: wall -10, behind -5, cover 0,
    // front 5.
    auto* wall = AddSprite("Sprites/halves", {12, 22}, {0, 0, 0}, -10);  // the screen's backdrop
    auto* behind = scene.CreateObject("behind")->AddBehaviour<CountingRenderer>();
    behind->sortingOrder = -5;
    auto* cover = AddSprite("Sprites/block", {12, 22}, {0, 0, 0}, 0);
    auto* front = scene.CreateObject("front")->AddBehaviour<CountingRenderer>();
    front->sortingOrder = 5;
    scene.Step();
    DrawFrame();
    EXPECT_EQ(behind->draws, 0);
    EXPECT_EQ(front->draws, 1);
    EXPECT_EQ(wall->sprite->cachedSizeCount(), 0u) << "the hidden backdrop is not even rasterized";
    // The centre pixel has the block's colour, so the cover itself was drawn and not skipped with
    // what it hides.
    EXPECT_EQ(video->ReadPixel(50, 100), Color::Hex(0x3060C0));

    // Faded, the cover hides nothing any more.
    cover->color.a = 0.5f;
    DrawFrame();
    // The counter runs on across frames: still 0 after the covered frame, it reaches 1 here.
    EXPECT_EQ(behind->draws, 1);
    EXPECT_EQ(wall->sprite->cachedSizeCount(), 1u);
}

TEST_F(CoveredArt, ASpriteWhollyOffTheScreenIsNotRasterized) {
    // Its left edge is at 10.5 - 5 = 5.5, half a unit (5 pixels) beyond the view's right edge at
    // 5.
    auto* next = AddSprite("Sprites/halves", {10, 20}, {10.5f, 0, 0});  // the next area, waiting beside the view
    scene.Step();
    DrawFrame();
    EXPECT_EQ(next->sprite->cachedSizeCount(), 0u);
    EXPECT_EQ(video->renderer().drawCalls(), 0);
    // The left edge is now at 9 - 5 = 4, so a strip one unit (10 pixels) wide is in view, which is
    // enough to need the picture.
    next->transform().SetPosition({9, 0, 0});  // sliding in: one column of it shows
    DrawFrame();
    EXPECT_EQ(next->sprite->cachedSizeCount(), 1u);
    EXPECT_EQ(video->renderer().drawCalls(), 1);
}
