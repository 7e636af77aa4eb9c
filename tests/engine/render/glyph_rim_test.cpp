#include "engine/render/glyph_rim.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(GlyphRim, GrowsTheGlyphByTheRadiusWithAnAntiAliasedEdge) {
    // One opaque pixel grown by two: a filled disk, soft only at its edge.
    const int pad = RimPad(2);
    ASSERT_GE(pad, 2);
    std::vector<uint8_t> rim = GrownRim({255}, 1, 1, 2, pad);
    const int side = 1 + 2 * pad;
    ASSERT_EQ(rim.size(), std::size_t(side * side));
    auto at = [&](int dx, int dyDown) { return int(rim[std::size_t((pad + dyDown) * side + pad + dx)]); };
    for (auto [dx, dy] : {std::pair{0, 0}, {1, 1}, {2, 0}, {0, -2}, {-2, 0}, {0, 2}, {-1, 1}}) {
        EXPECT_EQ(at(dx, dy), 255) << dx << "," << dy << ": within the radius, no hole inside the ring";
    }
    EXPECT_NEAR(at(2, 2), 43, 2) << "the corner 2.83 px away is the edge's anti-aliasing";
    EXPECT_EQ(at(3, 0), 0);
    EXPECT_EQ(at(-3, -3), 0);
}

TEST(GlyphRim, PartlyCoveredPixelsPlaceTheEdgeWithinThem) {
    // A row ending in a pixel a quarter or three quarters covered: the rim one pixel
    // further out ends where the ink ends, a quarter or three quarters into its pixel.
    struct Case {
        uint8_t edge;
        int expected;
    };
    for (Case c : {Case{64, 64}, Case{192, 191}, Case{255, 255}}) {
        const std::vector<uint8_t> row{255, c.edge, 0, 0};
        const int pad = RimPad(1);
        std::vector<uint8_t> rim = GrownRim(row, 4, 1, 1, pad);
        const int w = 4 + 2 * pad;
        EXPECT_NEAR(int(rim[std::size_t(pad * w + pad + 2)]), c.expected, 2) << int(c.edge);
        EXPECT_EQ(int(rim[std::size_t(pad * w + pad + 3)]), 0) << int(c.edge);
    }
}

TEST(GlyphRim, AnEmptyOrShortMapGivesAnEmptyRim) {
    EXPECT_EQ(GrownRim({0, 0, 0, 0}, 2, 2, 3, RimPad(3)), std::vector<uint8_t>(std::size_t(10 * 10), 0));
    EXPECT_EQ(GrownRim({255}, 2, 2, 1, 1), std::vector<uint8_t>(16, 0)) << "a map shorter than w x h is not read";
}

}  // namespace
