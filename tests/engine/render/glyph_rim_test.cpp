#include "engine/render/glyph_rim.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(GlyphRim, StampsTheGlyphAroundTheCircleAndComposesOverlapsAsOverWould) {
    // One opaque pixel, four stamps two pixels away: right, up, left, down.
    const std::vector<uint8_t> dot{255};
    const int pad = RimPad(2);
    ASSERT_GE(pad, 2);
    std::vector<uint8_t> rim = StampedRim(dot, 1, 1, 2, 4, pad);
    const int side = 1 + 2 * pad;
    ASSERT_EQ(rim.size(), std::size_t(side * side));
    auto at = [&](int dx, int dyDown) { return int(rim[std::size_t((pad + dyDown) * side + pad + dx)]); };
    EXPECT_EQ(at(2, 0), 255) << "right";
    EXPECT_EQ(at(0, -2), 255) << "up is the row above (screen y up, rows down)";
    EXPECT_EQ(at(-2, 0), 255) << "left";
    EXPECT_EQ(at(0, 2), 255) << "down";
    EXPECT_EQ(at(0, 0), 0) << "the middle is the fill's, not the rim's";
    EXPECT_EQ(at(1, 1), 0);

    // Two half-covered stamps on one pixel (radius 0): 1 - (1 - 0.5)^2 = 0.75, not 1 and not 0.5.
    std::vector<uint8_t> two = StampedRim({128}, 1, 1, 0, 2, 1);
    ASSERT_EQ(two.size(), 9u);
    EXPECT_NEAR(two[4], 191, 1);
}

}  // namespace
