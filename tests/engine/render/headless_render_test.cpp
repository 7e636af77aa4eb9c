/*
 * Draws into a video without a window and checks the result by reading single pixels back, by
 * counting draw calls, and by the number and byte size of the pictures that sprites keep in their
 * cache. Some tests call the Renderer directly; others go through a Scene and the shared
 * RenderPipeline, or draw a UI Image by hand. Screen coordinates start at the bottom left, while
 * PNG rows and window pixels start at the top. The current Resources, the sprite cache and the
 * pipeline's passes are global, so whatever a test sets there has to be undone before its locals
 * or fixture go away.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "render_test_util.h"

using namespace engine;
using engine::testing::PngPixel;
using engine::testing::TempDir;

namespace {

::testing::AssertionResult Near(Color got, Color want, float tol = 0.02f) {
    // Each channel, alpha included, must be within the tolerance by itself; 0.02 is about 5 steps
    // of 255, which leaves room for rounding and blending.
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol &&
        std::fabs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << "," << want.a
                                         << ")";
}

// Gives each test a fresh 120 x 260 screen and the fixture art. TearDown empties the sprite cache,
// so that no test counts pictures rasterized by another, and clears the current Resources, which
// would otherwise point at a destroyed member.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetCurrent(&resources);
        video = Video::CreateHeadless({.width = 120, .height = 260});
        ASSERT_TRUE(video);
    }
    void TearDown() override {
        Sprite::ClearCache();
        Resources::SetCurrent(nullptr);
    }
    Resources resources{{engine::testing::RenderFixtures()}};
    std::unique_ptr<Video> video;
};

}  // namespace

TEST_F(HeadlessTest, ScreenshotIsAPngOfTheLogicalSizeWithRectsAtBottomLeftCoordinates) {
    Renderer& r = video->renderer();
    EXPECT_TRUE(r.drawsPixels());
    r.Clear(Color::Hex(0x101010));
    // A Rect is x, y, width, height, so this fills y 20 to 60: the probe at y 40 is inside and the
    // one at y 70 above it.
    r.FillRect({10, 20, 30, 40}, Color::Hex(0xFF8000));  // lower-left area
    r.PushClip({60, 0, 60, 260});
    // The rect spans x 40 to 120, so the probe at x 50 lies inside it but outside the clip and
    // must keep the background.
    r.FillRect({40, 200, 80, 40}, Color::Hex(0x00C0FF));  // the clip keeps only x >= 60
    r.PopClip();
    // Drawn after PopClip, so the line crosses the whole width; 4 pixels thick around y 250, it
    // covers y 248 to 252.
    r.DrawLine({0, 250}, {120, 250}, 4, Color::Hex(0xFFFFFF));

    EXPECT_TRUE(Near(video->ReadPixel(25, 40), Color::Hex(0xFF8000)));
    EXPECT_TRUE(Near(video->ReadPixel(25, 70), Color::Hex(0x101010))) << "above the rect";
    EXPECT_TRUE(Near(video->ReadPixel(50, 220), Color::Hex(0x101010))) << "clipped away";
    EXPECT_TRUE(Near(video->ReadPixel(80, 220), Color::Hex(0x00C0FF)));
    EXPECT_TRUE(Near(video->ReadPixel(60, 250), Color::White()));

    TempDir dir;
    std::string png = dir / "frame.png";
    ASSERT_TRUE(video->Screenshot(png));
    ASSERT_TRUE(std::filesystem::exists(png));
    uint8_t px[4];
    int w = 0, h = 0;
    // Screen y 40 from the bottom is PNG row 260 - 1 - 40 from the top.
    ASSERT_TRUE(PngPixel(png, 25, 260 - 1 - 40, px, &w, &h));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 260);
    EXPECT_NEAR(px[0], 0xFF, 2);
    EXPECT_NEAR(px[1], 0x80, 2);
    EXPECT_NEAR(px[2], 0x00, 2);
    // Screenshot does not create missing directories; it reports the failure by returning false.
    EXPECT_FALSE(video->Screenshot(dir / "no/such/dir/x.png"));
}

TEST_F(HeadlessTest, WorldPassDrawsSpritesByCameraInSortingOrder) {
    Clock clock;
    Scene scene(clock);
    Camera* cam = scene.CreateObject("Main Camera")->AddBehaviour<Camera>();
    cam->orthographicSize = 13;  // 260 px high: 10 px per unit
    cam->backgroundColor = Color::Hex(0x000000);

    // A green badge over a blue block: the badge has the higher sortingOrder
    // though it comes first in the hierarchy and is nearer the back.
    auto* badge = scene.CreateObject("badge")->AddBehaviour<SpriteRenderer>();
    badge->SetSprite("Sprites/badge");
    badge->size = {4, 4};
    badge->sortingOrder = 2;
    badge->transform().SetPosition({0, 0, 5});
    auto* block = scene.CreateObject("block")->AddBehaviour<SpriteRenderer>();
    block->SetSprite("Sprites/block");
    block->sortingOrder = 1;
    block->transform().SetPosition({1, 0, 0});  // natural 40x20 px = 0.4 x 0.2 units...
    block->transform().SetLocalScale(20);       // ...scaled to 8 x 4 units
    auto* line = scene.CreateObject("line")->AddBehaviour<LineRenderer>();
    // At 10 pixels a unit around (60, 130), y = -10 is screen y 30 and x -6 to 6 is the full 0 to
    // 120.
    line->SetPosition(0, {-6, -10, 0});
    line->SetPosition(1, {6, -10, 0});
    line->SetWidth(1);
    line->SetColor(Color::Hex(0xFF0000));
    scene.Step();

    auto order = RenderPipeline::SortedWorldRenderers();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], line);  // sortingOrder 0
    // With the line first and the badge last of three, the block must be in the middle.
    EXPECT_EQ(order.back(), badge);

    RenderPipeline::Get().Render(video->renderer());
    // Camera at the origin: world (0,0) is screen (60,130).
    EXPECT_TRUE(Near(video->ReadPixel(60, 130), Color::Hex(0x20A040))) << "badge on top";
    // The block spans x -3 to 5 in the world, 30 to 110 on screen, and the badge 40 to 80, so x 95
    // shows only the block.
    EXPECT_TRUE(Near(video->ReadPixel(95, 130), Color::Hex(0x3060C0))) << "block beside it";
    EXPECT_TRUE(Near(video->ReadPixel(60, 30), Color::Hex(0xFF0000))) << "line at y = -10";
    EXPECT_TRUE(Near(video->ReadPixel(5, 200), Color::Hex(0x000000))) << "background";
    EXPECT_GT(video->renderer().drawCalls(), 0);

    // Moving the camera moves the world the other way.
    cam->transform().SetPosition({3.5f, 0, -10});
    RenderPipeline::Get().Render(video->renderer());
    EXPECT_TRUE(Near(video->ReadPixel(60, 130), Color::Hex(0x3060C0)));
}

// No scene or camera exists here: Render runs the overlay passes without them. A higher order
// draws later and so ends up on top.
TEST_F(HeadlessTest, OverlayPassesDrawAfterTheWorldInOrder) {
    struct Fill : RenderPass {
        Color color;
        explicit Fill(Color c) : color(c) {}
        void Draw(Renderer& r) override {
            r.PushClip({0, 0, 60, 260});  // left half; the pipeline drops the clip after the pass
            r.FillRect({0, 0, 120, 260}, color);
        }
    };
    Fill later(Color::Hex(0x00FF00)), earlier(Color::Hex(0xFF0000));
    RenderPipeline& p = RenderPipeline::Get();
    // The later pass is added first, so the result shows that the number decides, not the order of
    // adding.
    p.AddPass(&later, 20);
    p.AddPass(&earlier, 10);
    p.Render(video->renderer());
    EXPECT_TRUE(Near(video->ReadPixel(10, 10), Color::Hex(0x00FF00)));
    EXPECT_FALSE(video->renderer().hasClip());
    p.RemovePass(&later);
    p.Render(video->renderer());
    // Red appears once the green pass is gone, which shows that the earlier pass was drawing
    // underneath.
    EXPECT_TRUE(Near(video->ReadPixel(10, 10), Color::Hex(0xFF0000)));
    // The pipeline outlives this test and was given the addresses of two locals, so both passes
    // must be removed before they go out of scope.
    p.RemovePass(&earlier);
}

TEST(NullVideo, DrawsNothingAndKeepsTheLogicalSize) {
    auto video = Video::CreateNull({.width = 720, .height = 1280});
    // ScreenSize is static and follows the video that exists; after the reset below it falls back
    // to 1080 x 2340.
    EXPECT_EQ(Video::ScreenSize(), Vec2(720, 1280));
    Renderer& r = video->renderer();
    EXPECT_FALSE(r.drawsPixels());
    r.Clear(Color::White());
    r.FillRect({0, 0, 10, 10}, Color::White());
    EXPECT_FALSE(video->Screenshot("/tmp/never.png"));
    // The top row of the window is the top of the screen: 1280 - 0 = 1280.
    EXPECT_EQ(video->WindowToScreen({10, 0}), Vec2(10, 1280)) << "top-left window pixel to bottom-left screen";
    video.reset();
    EXPECT_EQ(Video::ScreenSize(), Vec2(1080, 2340));
}

// The software renderer used to crash on one big textured triangle; a full-screen
// background on a phone-sized screen is the everyday case.
TEST(HeadlessBigQuad, FullScreenSpriteDrawsOnAPhoneSizedScreen) {
    Resources resources{{engine::testing::RenderFixtures()}};
    Resources::SetCurrent(&resources);
    {
        // The video ends with this block, before the cache is cleared, the reverse of the order in
        // the fixture's TearDown.
        auto video = Video::CreateHeadless({.width = 1080, .height = 2340});
        ASSERT_TRUE(video);
        auto sprite = Sprite::Load("Sprites/block");
        Renderer& r = video->renderer();
        r.Clear(Color::Hex(0x000000));
        Quad q;
        q.rect = {0, 0, 1080, 2340};
        r.DrawSprite(*sprite, q);
        EXPECT_TRUE(Near(video->ReadPixel(540, 1170), Color::Hex(0x3060C0), 0.05f));
        // Probes five pixels from the top-left corner as well as the centre, so a quad only partly
        // filled would be noticed.
        EXPECT_TRUE(Near(video->ReadPixel(5, 2335), Color::Hex(0x3060C0), 0.05f));
    }
    Sprite::ClearCache();
    Resources::SetCurrent(nullptr);
}

// Plain quads take the renderer's fast copy path; flips and tints must survive it.
TEST_F(HeadlessTest, FlippedAndTintedSpritesKeepTheirLookOnTheFastPath) {
    // The art is red on the left and blue on the right, so a probe at x 5 and one at x 35 tell
    // which way round it was drawn.
    auto sprite = Sprite::Load("Sprites/halves");
    Renderer& r = video->renderer();
    r.Clear(Color::Hex(0x000000));
    Quad plain;
    plain.rect = {0, 0, 40, 20};
    r.DrawSprite(*sprite, plain);
    Quad flipped = plain;
    flipped.rect = {0, 100, 40, 20};
    flipped.flipX = true;
    r.DrawSprite(*sprite, flipped);
    Quad tinted = plain;
    tinted.rect = {0, 200, 40, 20};
    tinted.tint = Color(1, 1, 1, 0.5f);
    r.DrawSprite(*sprite, tinted);

    EXPECT_TRUE(Near(video->ReadPixel(5, 10), Color::Hex(0xC03020), 0.05f));
    EXPECT_TRUE(Near(video->ReadPixel(35, 10), Color::Hex(0x2040C0), 0.05f));
    EXPECT_TRUE(Near(video->ReadPixel(5, 110), Color::Hex(0x2040C0), 0.05f)) << "mirrored";
    EXPECT_TRUE(Near(video->ReadPixel(35, 110), Color::Hex(0xC03020), 0.05f)) << "mirrored";
    // Dividing by 510 is dividing by 255 and halving: 0xC0 is 192, and 192 / 510 = 0.376. The
    // pixel's own alpha stays 1 because the background is opaque.
    EXPECT_TRUE(Near(video->ReadPixel(5, 210), Color(0xC0 / 510.0f, 0x30 / 510.0f, 0x20 / 510.0f, 1), 0.05f))
        << "half alpha over black";
}

// A glow its material fades to nothing after the alpha check is not drawn at all;
// a draw that still shows (one corner, or a multiply that ignores alpha) is.
TEST_F(HeadlessTest, ADrawWhoseCornersAreAllTransparentIsSkipped) {
    Renderer& r = video->renderer();
    auto fade = std::make_shared<Material>("Flare");
    float kept = 0;
    // Leaves the first corner with the alpha in kept and clears the others. kept is captured by
    // reference, so each case changes the effect by assigning to it.
    fade->SetEffect([&kept](const Material&, std::span<Vertex> v, const Rect&) {
        for (std::size_t i = 0; i < v.size(); ++i) v[i].color.a = i == 0 ? kept : 0;
    });
    struct Case {
        float firstCornerAlpha;
        BlendMode blend;
        int drawn;
    };
    // Zero alpha makes Alpha and Additive add nothing, so the draw can be dropped. Multiply and
    // None change the target whatever the alpha, so they must still be drawn.
    for (Case c : {Case{0, BlendMode::Alpha, 0}, Case{0, BlendMode::Additive, 0}, Case{0.5f, BlendMode::Alpha, 1},
                   Case{0, BlendMode::Multiply, 1}, Case{0, BlendMode::None, 1}}) {
        r.Clear(Color::White());
        kept = c.firstCornerAlpha;
        Quad q;
        q.rect = {0, 0, 50, 50};
        // The tint is opaque, so the quad is not rejected for its tint; it turns transparent only
        // when the material's effect runs.
        q.tint = Color::Hex(0xFF0000);
        q.blend = c.blend;
        q.material = fade.get();
        r.DrawQuad(q);
        // The count is compared afresh for each case, which relies on Clear at the top of the loop
        // starting it from zero.
        EXPECT_EQ(r.drawCalls(), c.drawn) << int(c.blend) << " " << c.firstCornerAlpha;
    }
}

// A backdrop stretched over the screen from a small square of one colour costs no
// picture of the screen's size; a nine-slice panel is rasterized at the scale its
// borders show at, not at the size it covers.
TEST_F(HeadlessTest, FlatArtIsASolidQuadAndNineSlicesRasterizeAtTheirBorderScale) {
    Renderer& r = video->renderer();
    r.Clear(Color::White());
    auto block = Sprite::Load("Sprites/block");  // 40 x 20 of #3060C0
    auto halves = Sprite::Load("Sprites/halves");  // red and blue halves
    Quad q;
    // Reaches far past the 120 x 260 screen on every side, so a picture made at the drawn size
    // would be 2000 x 2000.
    q.rect = {-500, -500, 2000, 2000};
    q.tint = Color(1, 1, 1, 0.5f);
    r.DrawSprite(*block, q);
    EXPECT_EQ(block->cachedSizeCount(), 0u) << "drawn without a picture";
    // Half the white background plus half the block's colour: for red, 0.5 + 0.5 * 48 / 255 =
    // 0.594.
    EXPECT_TRUE(Near(video->ReadPixel(60, 130), Color(0.5f + 0.5f * 0x30 / 255.0f, 0.5f + 0.5f * 0x60 / 255.0f,
                                                     0.5f + 0.5f * 0xC0 / 255.0f, 1), 0.03f));
    r.DrawSprite(*halves, q);
    EXPECT_EQ(halves->cachedSizeCount(), 1u) << "art of more than one colour is still rasterized";

    Clock clock;
    Scene scene(clock);
    RectTransform* rt = RectTransform::Create(scene, "panel", nullptr);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 260);
    Image* panel = rt->gameObject().AddBehaviour<Image>();
    panel->SetSprite("Sprites/halves");
    panel->type = Image::Type::Sliced;
    panel->border = {4, 4, 4, 4};
    // The cache is emptied before the byte count is read, so the difference below is the cost of
    // the panel's picture alone.
    Sprite::ClearCache();
    const std::size_t before = Sprite::TextureBytes();
    r.Clear(Color::White());
    // Places the panel's centre on the screen's centre at scale 1, so its 120 x 260 fills the
    // screen exactly.
    panel->Draw(r, Affine2D::TRS({60, 130}, 0, {1, 1}), 1);
    ASSERT_EQ(panel->spriteObject()->cachedSizeCount(), 1u);
    const int side = Sprite::BucketFor({40, 20});  // its own size: the borders show 1:1
    // The art is twice as wide as high, so the picture is side by side / 2, with 4 bytes a pixel.
    EXPECT_EQ(Sprite::TextureBytes() - before, std::size_t(side * (side / 2) * 4)) << "not 520 x 260";
    // x 2 and x 117 fall in the 4-pixel left and right borders, which must keep the colours of the
    // art's two ends.
    EXPECT_TRUE(Near(video->ReadPixel(2, 130), Color::Hex(0xC03020)));
    EXPECT_TRUE(Near(video->ReadPixel(117, 130), Color::Hex(0x2040C0)));
}

// A nine-slice drawn at a place and scale between pixels: its cells meet edge to
// edge, with no line of the background showing between two of them.
TEST_F(HeadlessTest, NineSliceCellsMeetWithoutAGapAtAnyScale) {
    Renderer& r = video->renderer();
    Clock clock;
    Scene scene(clock);
    RectTransform* rt = RectTransform::Create(scene, "panel", nullptr);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 220);
    Image* panel = rt->gameObject().AddBehaviour<Image>();
    panel->SetSprite("Sprites/halves");
    panel->type = Image::Type::Sliced;
    panel->border = {6, 6, 6, 6};
    // Pure green is far from both colours of the art: their green is at most 0x40, about 0.25
    // against 1.
    const Color background = Color::Hex(0x00FF00);
    for (float scale : {1.0f, 0.93f, 0.871f, 1.137f}) {
        SCOPED_TRACE(scale);
        r.Clear(background);
        // The fractional centre puts the cell edges between pixels at every scale, even at 1.
        const Vec2 centre{60.37f, 130.61f};
        panel->Draw(r, Affine2D::TRS(centre, 0, {scale, scale}), 1);
        // Keeps only pixels well inside the panel, as its outer edge may blend with the
        // background. At scale 0.93 the panel spans x 13.87 to 106.87, so x0 is 14 + 1 = 15 and x1
        // is 106 - 1 = 105. Even at 1.137 it stays on the screen, which ReadPixel needs to be of
        // use here.
        const int x0 = int(std::ceil(centre.x - 50 * scale)) + 1, x1 = int(std::floor(centre.x + 50 * scale)) - 1;
        const int y0 = int(std::ceil(centre.y - 110 * scale)) + 1, y1 = int(std::floor(centre.y + 110 * scale)) - 1;
        int gaps = 0;
        for (int y = y0; y <= y1; ++y) {
            // A success from Near counts as 1. The wide tolerance also catches a gap whose green
            // is partly blended with the cells beside it.
            for (int x = x0; x <= x1; ++x) gaps += Near(video->ReadPixel(x, y), background, 0.3f);
        }
        EXPECT_EQ(gaps, 0) << "background pixels inside the panel";
    }
}
