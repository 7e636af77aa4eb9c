// An SVG's natural size read from its root element must be the size the
// rasterizer gives it, or every sprite would be laid out at the wrong aspect.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/sdl/image_loader.h"
#include "engine/storage/temp_dir.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

TEST(ImageSize, AnSvgHeaderGivesTheRasterizedSizeAndAnythingElseIsMeasured) {
    struct Case {
        const char* root;
        bool fromHeader;
    };
    // Plain numbers and px are read from the header; a missing size, cm or a percentage is left to
    // measuring. The stroke-width row guards against taking its 3 for the width, and the 40.5 by
    // 12.2 row makes the header reader and the rasterizer agree on rounding.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 96" width="128" height="96">)", true},
        {R"(<?xml version="1.0"?><svg width='40.5px' height="12.2" viewBox="0 0 40.5 12.2">)", true},
        {R"(<svg stroke-width="3" viewBox="0 0 30 20" height="20" width="30">)", true},
        {R"(<svg viewBox="0 0 64 32">)", false},
        {R"(<svg width="2cm" height="1cm" viewBox="0 0 20 10">)", false},
        {R"(<svg width="50%" height="20" viewBox="0 0 20 10">)", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string file = dir / "picture.svg";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read; the next case overwrites it.
        std::ofstream(file) << c.root << R"(<rect x="1" y="1" width="8" height="6" fill="#C08040"/></svg>)";
        int hw = 0, hh = 0;
        EXPECT_EQ(image::SvgHeaderSize(c.root, hw, hh), c.fromHeader) << c.root;
        int w = 0, h = 0;
        ASSERT_TRUE(image::NaturalSize(file, w, h)) << c.root;
        image::Pixels px;
        std::string error;
        ASSERT_TRUE(image::Decode(file, 0, 0, px, error)) << error;
        EXPECT_EQ(w, px.width) << c.root;
        EXPECT_EQ(h, px.height) << c.root;
        // The header values mean something only when the header was accepted.
        if (c.fromHeader) {
            EXPECT_EQ(std::make_pair(hw, hh), std::make_pair(w, h)) << c.root;
        }
    }
}

}  // namespace
