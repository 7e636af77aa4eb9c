// The SDL device's static-layer cache: frames drawn through it must be the
// frames drawn without it, pixel for pixel, however the layer changes.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/storage/temp_dir.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

// Width and height differ, so a swap of the two would show. At this size a frame is 90 * 160 * 4 =
// 57600 bytes.
constexpr int kW = 90, kH = 160;

// A soft gradient with partly transparent pixels, so blending shows in the result.
std::vector<uint8_t> Picture(int w, int h, uint8_t seed) {
    std::vector<uint8_t> px(std::size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[std::size_t((y * w + x) * 4)];
            // The casts keep only the low eight bits, so the ramps wrap instead of clamping: with
            // seed 90, x = 29 gives 29 * 7 + 90 = 293, stored as 37. Alpha below stays within 128
            // to 255, so no pixel is fully transparent.
            p[0] = uint8_t(x * 7 + seed), p[1] = uint8_t(y * 5 + seed * 3), p[2] = uint8_t(seed * 11 + x * y);
            p[3] = uint8_t(128 + (x + y + seed) % 128);
        }
    return px;
}

// What one frame draws: a background (full screen), a board of tiles under a
// clip, and a moving piece on top.
struct FrameSpec {
    int background = 0;   // which background texture
    Color tile = Color::Hex(0xC08040);
    float pieceX = 10;
};

// One headless device with its own textures, so a cached and an uncached screen share nothing. The
// textures are declared after the video and are therefore released before it.
struct Screen {
    std::unique_ptr<Video> video;
    std::vector<std::shared_ptr<Texture>> backgrounds;
    std::shared_ptr<Texture> tile;

    // The video is tested for null here so that a failed creation reaches the test's ASSERT_TRUE
    // instead of crashing in the constructor.
    explicit Screen(bool cache) : video(Video::CreateHeadless({.width = kW, .height = kH})) {
        if (video) video->renderer().device().SetLayerCache(cache);
    }
    void MakeBackground(int index, uint8_t seed) {
        // Growing keeps the textures already made; an index skipped over stays null and must be
        // made before a frame draws it.
        if (int(backgrounds.size()) <= index) backgrounds.resize(std::size_t(index + 1));
        backgrounds[std::size_t(index)].reset();  // freed first: the new one may get the old one's address
        auto px = Picture(kW / 3, kH / 3, seed);
        backgrounds[std::size_t(index)] = video->renderer().CreateTexture(kW / 3, kH / 3, px.data());
    }
    void Draw(const FrameSpec& f) {
        Renderer& r = video->renderer();
        // Made at the first draw and kept, so every later frame names the same texture and differs
        // only by what its FrameSpec changes.
        if (!tile) {
            auto px = Picture(8, 8, 40);
            tile = r.CreateTexture(8, 8, px.data());
        }
        r.Clear(Color::Hex(0x302018));
        Quad bg;
        bg.texture = backgrounds[std::size_t(f.background)].get();
        bg.rect = {0, 0, float(kW), float(kH)};
        r.DrawQuad(bg);
        // The clip spans x 5 to 75. The first tile (0 to 20) is cut on its left and the last (70
        // to 90) on its right, so a layer that lost the clip would show.
        r.PushClip({5, 20, 70, 100});
        for (int i = 0; i < 6; ++i) {
            Quad t;
            t.texture = tile.get();
            // Tiles are 20 wide but step 14 across and 9 down, so neighbours overlap and their
            // translucent pixels depend on the draw order.
            t.rect = {float(i * 14), float(30 + i * 9), 20, 20};
            t.tint = f.tile;
            r.DrawQuad(t);
        }
        r.PopClip();
        // Drawn last, so moving the piece leaves all the draws before it unchanged. At 0.7 alpha,
        // what lies below shows through.
        r.FillRect({f.pieceX, 100, 18, 18}, Color::Hex(0x40A0FF).WithAlpha(0.7f));
    }
    // Reads the frame back through a PNG file as tightly packed RGBA bytes. A file that does not
    // load fails the test and gives an empty vector.
    std::vector<uint8_t> Pixels(const std::string& png) {
        EXPECT_TRUE(video->Screenshot(png));
        SDL_Surface* loaded = IMG_Load(png.c_str());
        EXPECT_TRUE(loaded);
        if (!loaded) return {};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::vector<uint8_t> out;
        for (int y = 0; y < s->h; ++y) {
            // Rows are found by pitch, which may include padding, and only the w * 4 bytes of real
            // pixels are copied.
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        SDL_FreeSurface(s);
        return out;
    }
};

TEST(LayerCache, EveryFrameMatchesTheUncachedDrawingThroughChangesToTheLayer) {
    Screen cached(true), plain(false);
    ASSERT_TRUE(cached.video && plain.video);
    // Both screens get the same seeds, so any difference between their frames comes from the
    // cache. The two backgrounds have different seeds, so showing a stale one would be seen.
    for (Screen* s : {&cached, &plain}) s->MakeBackground(0, 1), s->MakeBackground(1, 90);

    struct Step {
        const char* what;
        FrameSpec frame;
        bool fromCache = false;  // drawn from the cached layer (frames began alike long enough before it)
        int newBackground = -1;  // remake this background texture (new pixels) before drawing
    };
    const Color other = Color::Hex(0x60C040);
    const FrameSpec moved{.pieceX = 50}, recoloured{.tile = other, .pieceX = 50},
        elsewhere{.background = 1, .tile = other, .pieceX = 50};
    // The order matters, as each expected hit depends on the frames before it: four alike frames
    // in a row give miss, miss, miss, hit. Remaking a texture starts that count again although the
    // FrameSpec stays the same. A step added in the middle can change what later steps expect.
    const Step steps[] = {
        {"first", {}},
        {"the same again", {}},
        {"the same: not repeated enough yet to be drawn", {}},
        {"the same: repeated, the layer is drawn and used", {}, true},
        {"the same", {}, true},
        {"the piece on top moves", {.pieceX = 30}},
        {"it moves again: the layer below it has to repeat first", moved},
        {"the same: the layer below the piece is used", moved, true},
        {"a tile in the layer changes colour", recoloured},
        {"the same: the background's layer has to repeat first", recoloured},
        {"the same: the background's layer is used", recoloured, true},
        {"the same: the whole frame's layer starts from the background's", recoloured, true},
        {"a tile changes back: the background's own layer under the board holds", moved, true},
        {"the same", moved, true},
        {"another background", elsewhere},
        {"the same", elsewhere},
        {"the same", elsewhere},
        {"the same", elsewhere, true},
        {"the background's picture is remade", elsewhere, false, 1},
        {"the same", elsewhere},
        {"the same", elsewhere},
        {"the same", elsewhere, true},
        {"back to the first frame", {}},
    };
    TempDir dir;
    int hitsBefore = 0;
    for (const Step& step : steps) {
        for (Screen* s : {&cached, &plain}) {
            // Seed 200 differs from the 90 this background began with, so a layer kept from the
            // old picture would fail the comparison.
            if (step.newBackground >= 0) s->MakeBackground(step.newBackground, 200);
            s->Draw(step.frame);
        }
        std::vector<uint8_t> a = cached.Pixels(dir / "cached.png"), b = plain.Pixels(dir / "plain.png");
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(a == b) << step.what;
        // The steady stretches come from the cache, or this test proves nothing.
        int hits = cached.video->renderer().device().layerCacheHits();
        EXPECT_EQ(hits > hitsBefore, step.fromCache) << step.what;
        // The counter adds up over the device's life, so each step is judged by its growth since
        // the step before.
        hitsBefore = hits;
    }
    // Shows that the reference frames were really drawn without the cache.
    EXPECT_EQ(plain.video->renderer().device().layerCacheHits(), 0);
}

}  // namespace
