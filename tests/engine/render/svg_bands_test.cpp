// A big picture rasterized in bands by several workers must come out as the same
// picture rasterized whole: same size, and the same pixels but for rounding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/render/sdl/image_loader.h"
#include "engine/storage/temp_dir.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

// A view box away from the origin, a gradient, strokes and shapes across every band edge.
constexpr const char* kDrawn =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="10 -20 300 650" width="150" height="325">)svg"
    R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F3E2C0"/>)svg"
    R"svg(<stop offset="1" stop-color="#7A3B1E"/></linearGradient></defs>)svg"
    R"svg(<rect x="10" y="-20" width="300" height="650" fill="url(#g)"/>)svg"
    R"svg(<circle cx="160" cy="300" r="140" fill="none" stroke="#B0405A" stroke-width="9"/>)svg"
    R"svg(<path d="M20 0 L300 610 L40 500 Z" fill="#C08040" fill-opacity="0.6"/></svg>)svg";

TEST(SvgBands, BandsMakeThePictureTheWholeRasterizationMakes) {
    TempDir dir;
    const std::string drawn = dir / "drawn.svg";
    std::ofstream(drawn) << kDrawn;
    const std::string assets = CRUMBELLE_ASSETS_DIR;
    const struct {
        std::string file;
        int width, height;  // as a sprite asks: one side given
    } cases[] = {
        {assets + "/Sprites/UI/background_level.svg", 0, 2436},
        {assets + "/Sprites/Areas/area1.svg", 0, 2436},
        {assets + "/Sprites/Wheel/wheel_plate.svg", 862, 0},
        {drawn, 0, 977},
        {drawn, 301, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
        image::Pixels whole;
        std::string error;
        ASSERT_TRUE(image::Decode(c.file, c.width, c.height, whole, error)) << error;
        int w = 0, h = 0;
        ASSERT_TRUE(image::SvgDecodedSize(c.file, c.width, c.height, w, h));
        EXPECT_EQ(w, whole.width);
        EXPECT_EQ(h, whole.height);
        for (int bands : {1, 2, 7}) {
            std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
            for (int k = 0; k < bands; ++k) {
                const int top = h * k / bands, bottom = h * (k + 1) / bands;
                ASSERT_TRUE(image::DecodeSvgRows(c.file, c.width, c.height, top, bottom - top,
                                                 rgba.data() + std::size_t(top) * w * 4, std::size_t(w) * 4, error))
                    << error;
            }
            // A band starts its edges afresh where the whole picture has stepped them down
            // from the top in fixed point: a long steep edge may sit a tenth of a pixel
            // apart. A band out of place by a row would differ along every edge and gradient.
            std::size_t visible = 0;  // pixels with a channel more than 8 off
            double total = 0;
            for (std::size_t p = 0; p < rgba.size(); p += 4) {
                int d = 0;
                for (int ch = 0; ch < 4; ++ch) d = std::max(d, std::abs(int(rgba[p + ch]) - int(whole.rgba[p + ch])));
                visible += d > 8;
                total += d;
            }
            const std::size_t pixels = std::size_t(w) * h;
            EXPECT_LE(visible, pixels / 500) << bands << " bands";
            EXPECT_LT(total / double(pixels), 0.05) << bands << " bands";
        }
    }
}

TEST(SvgBands, ARootThatCannotBeBandedIsRefused) {
    const char* roots[] = {
        R"(<svg viewBox="0 0 64 32">)",                                                   // no plain size
        R"(<svg width="64" height="32" viewBox="0 0 64 64">)",                             // another shape
        R"(<svg width="64" height="32" viewBox="0 0 64 32" preserveAspectRatio="none">)",  // stretched
    };
    TempDir dir;
    for (const char* root : roots) {
        const std::string file = dir / "picture.svg";
        std::ofstream(file) << root << R"(<rect x="1" y="1" width="8" height="6" fill="#C08040"/></svg>)";
        std::vector<uint8_t> rgba(64 * 64 * 4);
        std::string error;
        EXPECT_FALSE(image::DecodeSvgRows(file, 64, 0, 0, 8, rgba.data(), 64 * 4, error)) << root;
        EXPECT_FALSE(error.empty()) << root;
    }
}

}  // namespace
