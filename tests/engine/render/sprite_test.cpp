#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "render_test_util.h"

using namespace engine;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetCurrent(&resources);
        Log::ClearRecent();
    }
    void TearDown() override {
        Sprite::ClearCache();
        Resources::SetCurrent(nullptr);
    }
    Resources resources{{engine::testing::RenderFixtures()}};
};

}  // namespace

TEST_F(SpriteTest, SvgIsRasterizedOncePerSizeBucket) {
    auto video = Video::CreateHeadless({.width = 200, .height = 200});
    ASSERT_TRUE(video);
    auto sprite = Sprite::Load("Sprites/block");
    ASSERT_FALSE(sprite->missing());
    EXPECT_TRUE(sprite->isVector());
    EXPECT_EQ(sprite->naturalSize(), Vec2(40, 20));
    EXPECT_FLOAT_EQ(sprite->aspect(), 2);
    EXPECT_EQ(sprite->name(), "block");
    EXPECT_EQ(Sprite::Load("Sprites/block"), sprite) << "shared per path";

    Renderer& r = video->renderer();
    const Texture* small = sprite->TextureFor(r, {40, 20});
    const Texture* big = sprite->TextureFor(r, {160, 80});
    ASSERT_TRUE(small && big);
    EXPECT_EQ(sprite->cachedSizeCount(), 2u);
    EXPECT_NE(small, big);
    EXPECT_EQ(small->width(), Sprite::BucketFor({40, 20}));
    EXPECT_GE(big->width(), 160) << "rasterized at least as large as drawn";
    EXPECT_EQ(big->height() * 2, big->width()) << "aspect kept";
    // A frame later at nearly the same size: the cached picture, no new one.
    EXPECT_EQ(sprite->TextureFor(r, {159, 79.5f}), big);
    EXPECT_EQ(sprite->cachedSizeCount(), 2u);
    // A stretched draw rasterizes for its most stretched side.
    EXPECT_GE(sprite->TextureFor(r, {40, 60})->height(), 60);
}

TEST(SpriteBuckets, GrowInSmallStepsAndStayBounded) {
    int previous = 0;
    for (float side = 1; side < 5000; side *= 1.07f) {
        int b = Sprite::BucketFor({side, side * 0.5f});
        EXPECT_GE(b, std::min(side, 4096.0f) - 1e-3f) << side;
        EXPECT_LE(b, std::max(8.0f, side * 1.2f + 1)) << side;
        EXPECT_GE(b, previous);
        previous = b;
    }
    EXPECT_EQ(Sprite::BucketFor({0, 0}), 8);
    EXPECT_EQ(Sprite::BucketFor({1e9f, 1}), 4096);
}

TEST_F(SpriteTest, MissingSpriteLogsOnceAndDrawsAPlaceholder) {
    auto video = Video::CreateHeadless({.width = 100, .height = 100});
    ASSERT_TRUE(video);
    auto sprite = Sprite::Load("Sprites/nothing_here");
    EXPECT_TRUE(sprite->missing());
    EXPECT_TRUE(Log::RecentContains("Sprite not found: Sprites/nothing_here"));
    Log::ClearRecent();
    EXPECT_EQ(Sprite::Load("Sprites/nothing_here"), sprite);
    EXPECT_FALSE(Log::RecentContains("Sprite not found"));
    EXPECT_EQ(sprite->TextureFor(video->renderer(), {50, 50}), nullptr);

    Clock clock;
    Scene scene(clock);
    Camera* cam = scene.CreateObject("cam")->AddBehaviour<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Hex(0x000000);
    auto* sr = scene.CreateObject("ghost")->AddBehaviour<SpriteRenderer>();
    sr->sprite = sprite;  // natural size of the placeholder: 100 x 100 px = 1 unit
    sr->size = {6, 6};
    scene.Step();
    RenderPipeline::Get().Render(video->renderer());
    Color c = video->ReadPixel(50, 50);
    EXPECT_GT(c.r, 0.3f) << "something visible is drawn";
    EXPECT_NEAR(c.r, c.g, 0.02f) << "a neutral grey";
    EXPECT_NEAR(c.g, c.b, 0.02f);
}

TEST_F(SpriteTest, NullRendererNeverRasterizes) {
    auto video = Video::CreateNull();
    auto sprite = Sprite::Load("Sprites/badge");
    EXPECT_EQ(sprite->naturalSize(), Vec2(32, 32));
    EXPECT_EQ(sprite->TextureFor(video->renderer(), {64, 64}), nullptr);
    EXPECT_EQ(sprite->cachedSizeCount(), 0u);
    Quad q;
    q.rect = {0, 0, 64, 64};
    video->renderer().DrawSprite(*sprite, q);  // no crash, nothing drawn
}
