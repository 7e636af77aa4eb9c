/*
 * Checks how sprites become textures: a drawn size is rounded up to a bucket, the picture for that
 * bucket is made once, and it is kept or let go by budget and recent use. The tests ask TextureFor
 * for a size and then look at the returned pointer, the count of cached sizes or the pixels on a
 * headless screen. Frames are stepped with Renderer::Clear, so its calls matter even where nothing
 * is drawn. The sprite cache, its texture budget and the current Resources are shared by the whole
 * process, so a test that changes them has to put them back.
 */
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

// Points the process-wide Resources at the fixtures for one test.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetCurrent(&resources);
        Log::ClearRecent();
    }
    void TearDown() override {
        // Without this a later test would get sprites already loaded, and checks on first-load
        // logging or cached size counts would depend on test order.
        Sprite::ClearCache();
        // The member dies with the fixture, so the global pointer must be dropped first.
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
    // The longer side picks the bucket, which is why the width of this 2:1 picture equals
    // BucketFor.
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

// Walks sides from 1 to 5000 in 7% steps. A bucket may not be smaller than the side, nor more than
// about a fifth larger: side 100 must land between 100 and 121. Past 4096 the cap replaces the
// lower bound, and tiny sides may use the minimum of 8.
TEST(SpriteBuckets, GrowInSmallStepsAndStayBounded) {
    int previous = 0;
    for (float side = 1; side < 5000; side *= 1.07f) {
        int b = Sprite::BucketFor({side, side * 0.5f});
        EXPECT_GE(b, std::min(side, 4096.0f) - 1e-3f) << side;
        EXPECT_LE(b, std::max(8.0f, side * 1.2f + 1)) << side;
        // A growing sprite must never fall back to a smaller picture.
        EXPECT_GE(b, previous);
        previous = b;
    }
    // An empty size still gets a usable bucket, not a zero-sized picture.
    EXPECT_EQ(Sprite::BucketFor({0, 0}), 8);
    EXPECT_EQ(Sprite::BucketFor({1e9f, 1}), 4096);
}

TEST_F(SpriteTest, MissingSpriteLogsOnceAndDrawsAPlaceholder) {
    auto video = Video::CreateHeadless({.width = 100, .height = 100});
    ASSERT_TRUE(video);
    auto sprite = Sprite::Load("Sprites/nothing_here");
    EXPECT_TRUE(sprite->missing());
    EXPECT_TRUE(Log::RecentContains("Sprite not found: Sprites/nothing_here"));
    // Emptied so that the check below sees only what the second Load logs.
    Log::ClearRecent();
    EXPECT_EQ(Sprite::Load("Sprites/nothing_here"), sprite);
    EXPECT_FALSE(Log::RecentContains("Sprite not found"));
    // A missing sprite has no texture at any size, so the placeholder seen below has to be drawn
    // without one.
    EXPECT_EQ(sprite->TextureFor(video->renderer(), {50, 50}), nullptr);

    Clock clock;
    Scene scene(clock);
    Camera* cam = scene.CreateObject("cam")->AddBehaviour<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Hex(0x000000);
    auto* sr = scene.CreateObject("ghost")->AddBehaviour<SpriteRenderer>();
    sr->sprite = sprite;  // natural size of the placeholder: 100 x 100 px = 1 unit
    // The camera shows 10 units over 100 px, so 6 units cover 60 px and the middle pixel lies well
    // inside.
    sr->size = {6, 6};
    scene.Step();
    RenderPipeline::Get().Render(video->renderer());
    Color c = video->ReadPixel(50, 50);
    // The background is black, so any brightness here comes from the placeholder.
    EXPECT_GT(c.r, 0.3f) << "something visible is drawn";
    EXPECT_NEAR(c.r, c.g, 0.02f) << "a neutral grey";
    EXPECT_NEAR(c.g, c.b, 0.02f);
}

// With a null video the natural size is still known, but no picture is made or counted.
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

TEST_F(SpriteTest, SizesPastTheBudgetGoWhenNotDrawnLatelyAndTheOnesDrawnStay) {
    auto video = Video::CreateHeadless({.width = 400, .height = 400});
    ASSERT_TRUE(video);
    Renderer& r = video->renderer();
    // The budget outlives the test, so it is saved here and restored at the end.
    const std::size_t budget = Sprite::TextureBudget();
    Sprite::SetTextureBudget(std::size_t(100) * 50 * 4);  // one 100 x 50 picture
    auto block = Sprite::Load("Sprites/block");  // 40 x 20
    auto halves = Sprite::Load("Sprites/halves");
    // The byte total covers all sprites, so later checks measure against this baseline.
    const std::size_t before = Sprite::TextureBytes();

    // A scaling tween: a new bucket every frame, while `halves` is drawn every frame.
    r.Clear(Color::White());
    const Texture* steady = halves->TextureFor(r, {80, 40});
    // The last size alone, 200 x 100 at 4 bytes a pixel, is 80000 bytes against a budget of 20000.
    // The cache therefore goes over its budget here, and only recent use protects a picture.
    for (float w : {40.0f, 60.0f, 90.0f, 140.0f, 200.0f}) {
        r.Clear(Color::White());
        ASSERT_TRUE(block->TextureFor(r, {w, w / 2}));
        EXPECT_EQ(halves->TextureFor(r, {80, 40}), steady) << w << ": drawn every frame, never made again";
    }
    EXPECT_GT(block->cachedSizeCount(), 1u) << "the last two frames' sizes are all kept";
    // Frames later, without the tween: the sizes it passed go; its last one stays a while
    // (a picture hidden between two uses is not made again), and `halves` stays.
    for (int frame = 0; frame < 3; ++frame) {
        r.Clear(Color::White());
        EXPECT_EQ(halves->TextureFor(r, {80, 40}), steady);
    }
    EXPECT_EQ(block->cachedSizeCount(), 1u);
    for (int frame = 0; frame < 400; ++frame) {
        r.Clear(Color::White());
        EXPECT_EQ(halves->TextureFor(r, {80, 40}), steady);
    }
    EXPECT_EQ(block->cachedSizeCount(), 0u) << "hidden for seconds, over the budget: let go";
    EXPECT_EQ(halves->cachedSizeCount(), 1u);
    // With no size of `block` left, the growth must be exactly the one picture of `halves`.
    EXPECT_EQ(Sprite::TextureBytes() - before, std::size_t(steady->width()) * steady->height() * 4);
    // A size let go is made again when it is drawn again.
    r.Clear(Color::White());
    EXPECT_TRUE(block->TextureFor(r, {40, 20}));
    Sprite::SetTextureBudget(budget);
}

TEST_F(SpriteTest, ABigSizeGoesOnceAnotherSizeOfItIsDrawnWithinTheBudgetToo) {
    // A background through a camera zoom: each size it passes is MBs beside the one in use.
    auto video = Video::CreateHeadless({.width = 1200, .height = 1200});
    ASSERT_TRUE(video);
    Renderer& r = video->renderer();
    auto block = Sprite::Load("Sprites/block");  // 40 x 20
    auto halves = Sprite::Load("Sprites/halves");
    // Keeps this test apart from the budget one: with 8 MB to spare, a size that goes cannot have
    // gone for lack of room.
    ASSERT_LT(Sprite::TextureBytes() + (std::size_t(8) << 20), Sprite::TextureBudget()) << "far within the budget";
    r.Clear(Color::White());
    // 1100 x 550 at 4 bytes a pixel is about 2.4 MB, while the 80 x 40 picture below is about 13
    // kB.
    ASSERT_TRUE(block->TextureFor(r, {1100, 550}));  // over 1 MB
    ASSERT_TRUE(halves->TextureFor(r, {40, 20}));
    ASSERT_TRUE(halves->TextureFor(r, {80, 40}));    // small: a few kB
    for (int frame = 0; frame < 3; ++frame) {
        r.Clear(Color::White());
        ASSERT_TRUE(block->TextureFor(r, {800, 400}));
        // The 40 x 20 size of `halves` is not drawn in these frames either, so only its smallness
        // sets it apart from the big one.
        ASSERT_TRUE(halves->TextureFor(r, {80, 40}));
    }
    EXPECT_EQ(block->cachedSizeCount(), 1u) << "the big size passed is let go";
    EXPECT_EQ(halves->cachedSizeCount(), 2u) << "a small one stays while within the budget";
    r.Clear(Color::White());
    EXPECT_TRUE(block->TextureFor(r, {1100, 550})) << "and is made again when drawn again";
}

TEST_F(SpriteTest, TheFirstFrameGathersItsPicturesAndDrawsThemAsOneByOne) {
    // The same scene drawn by the pipeline as a first frame (pictures gathered, made
    // on worker threads) and as a later frame of another renderer (made as drawn).
    auto draw = [&](bool first) {
        // A new video for each run, so its renderer has no frames behind it.
        auto video = Video::CreateHeadless({.width = 160, .height = 120});
        EXPECT_TRUE(video);
        Clock clock;
        Scene scene(clock);
        auto* camera = scene.CreateObject("Main Camera")->AddBehaviour<Camera>();
        camera->orthographicSize = 6;  // 10 px per unit
        camera->backgroundColor = Color::Hex(0x204020);
        const char* names[] = {"Sprites/block", "Sprites/halves", "Sprites/badge"};
        for (int i = 0; i < 3; ++i) {
            auto* s = scene.CreateObject(names[i])->AddBehaviour<SpriteRenderer>();
            s->SetSprite(names[i]);
            s->size = {4.4f, 2.2f};
            s->sortingOrder = i;
            // Centres are 5 units, or 50 px, apart and each picture is 44 px wide, so they stand
            // side by side without overlapping.
            s->transform().SetPosition({-5.0f + 5 * i, 1.0f * i, 0});
        }
        scene.Step();
        Renderer& r = video->renderer();
        // This Clear counts as a frame, so the pipeline's render is no longer the renderer's first
        // and takes the path without gathering.
        if (!first) r.Clear(Color::Hex(0x000000));
        RenderPipeline::Get().Render(r);
        EXPECT_FALSE(r.gathering());
        std::vector<Color> px;
        for (int y = 0; y < 120; y += 3)
            for (int x = 0; x < 160; x += 3) px.push_back(video->ReadPixel(x, y));
        // The second run must make its pictures itself; with the cache kept it would reuse those
        // of the first and compare nothing.
        Sprite::ClearCache();
        return px;
    };
    std::vector<Color> gathered = draw(true), oneByOne = draw(false);
    ASSERT_EQ(gathered.size(), oneByOne.size());
    // `painted` guards `differ`: two frames showing only the background would also be equal.
    int differ = 0, painted = 0;
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        differ += !(gathered[i] == oneByOne[i]);
        painted += !(oneByOne[i] == Color::Hex(0x204020));
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(painted, 60) << "the pictures were drawn";
}

// While gathering, TextureFor returns null and notes the size wanted; FinishGathering then makes
// the noted pictures and returns how many. Gathering is switched off before finishing, so that
// later calls return real textures.
TEST_F(SpriteTest, GatheringNotesPicturesWithoutDrawingAndMakesEachOnce) {
    auto video = Video::CreateHeadless({.width = 100, .height = 100});
    ASSERT_TRUE(video);
    Renderer& r = video->renderer();
    auto block = Sprite::Load("Sprites/block");
    r.Clear(Color::White());
    r.SetGathering(true);
    Sprite::BeginGathering();
    EXPECT_EQ(block->TextureFor(r, {40, 20}), nullptr);
    EXPECT_EQ(block->TextureFor(r, {40, 20}), nullptr);  // noted once
    EXPECT_EQ(block->TextureFor(r, {160, 80}), nullptr);
    r.FillRect({0, 0, 100, 100}, Color::Hex(0x000000));  // nothing reaches the screen
    EXPECT_EQ(r.drawCalls(), 0);
    r.SetGathering(false);
    // Three requests fall into two buckets, as 40 x 20 was asked for twice.
    EXPECT_EQ(Sprite::FinishGathering(r), 2u);
    EXPECT_EQ(block->cachedSizeCount(), 2u);
    const Texture* small = block->TextureFor(r, {40, 20});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), Sprite::BucketFor({40, 20}));
    EXPECT_EQ(Sprite::FinishGathering(r), 0u) << "nothing left to make";
    // Still white from the Clear, so the black rectangle filled while gathering was dropped, not
    // put off until later.
    EXPECT_EQ(video->ReadPixel(50, 50), Color::White());
}
