// Where a lesson's card and arrow go, on made-up screens: the card keeps to the
// middle and narrows past a button beside it; the arrow stays on the screen and off
// the card, and points at its button whichever side it has to come from.

#include <cmath>

#include <gtest/gtest.h>

#include "tutorial/tutorial_layout.h"

namespace Qorbin::TutorialLayout {
namespace {

const Rect kScreen{0, 0, 1080, 2340};

bool OnScreen(const Rect& r) { return r.x >= 0 && r.y >= 0 && r.xMax() <= kScreen.width && r.yMax() <= kScreen.height; }

TEST(TutorialLayout, FreeBandsAreTheGapsBetweenTheObstaclesHeights) {
    const std::vector<Rect> bands = FreeBands(kScreen, {{100, 1000, 300, 400}, {500, 1200, 300, 400}, {0, 0, 50, 300}});
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0], (Rect{0, 300, 1080, 700}));
    EXPECT_EQ(bands[1], (Rect{0, 1600, 1080, 740}));
    // The nearest roomy band wins over the tallest; without a roomy one, the tallest.
    EXPECT_EQ(PickBand(bands, 600, 100.0f), bands[0]);
    EXPECT_EQ(PickBand(bands, 720, 100.0f), bands[1]);
    EXPECT_EQ(PickBand(bands, 800, 100.0f), bands[1]);
    EXPECT_FALSE(PickBand({}, 0, std::nullopt));
}

TEST(TutorialLayout, ACardKeepsToTheMiddleAndNarrowsPastAButtonBesideIt) {
    struct Case {
        const char* what;
        std::optional<Rect> button;
        float width;  // expected
    };
    for (const Case& c : {Case{"no button", std::nullopt, 820}, Case{"a button below", Rect{895, 100, 150, 150}, 820},
                          Case{"a button beside", Rect{895, 1100, 150, 150}, 2 * (895 - 540 - 30)}}) {
        SCOPED_TRACE(c.what);
        const Rect card = CentredCard(kScreen, {0, 900, 1080, 500}, {820, 320}, 240, 30, c.button, 950.0f);
        EXPECT_FLOAT_EQ(card.center().x, 540);
        EXPECT_FLOAT_EQ(card.width, c.width);
        // Pulled towards 950 as far as the band and its margin allow.
        EXPECT_FLOAT_EQ(card.y, 930);
        if (c.button) {
            EXPECT_FALSE(Overlap(Grow(card, 29), *c.button));
        }
    }
}

TEST(TutorialLayout, TheArrowPointsAtItsButtonFromTheFreeSide) {
    const Vec2 size{170, 120};
    struct Case {
        const char* what;
        Rect button;
        Rect card;
    };
    for (const Case& c : {Case{"card above-left", {895, 300, 150, 150}, {130, 900, 820, 320}},
                          Case{"card beside, the right edge", {895, 1100, 150, 150}, {215, 1030, 650, 300}},
                          Case{"in the top corner", {895, 2180, 150, 150}, {130, 1500, 820, 320}},
                          Case{"card over the button's left", {600, 1100, 150, 150}, {0, 1000, 560, 700}}}) {
        SCOPED_TRACE(c.what);
        const Pointer p = PointAt(c.button, c.card.center(), kScreen, Grow(c.card, 30), size, 52);
        const Rect box = ArrowBounds(p.centre, p.direction, size);
        EXPECT_TRUE(OnScreen(box));
        EXPECT_FALSE(Overlap(box, Grow(c.card, 30)));
        EXPECT_FALSE(c.button.Contains(p.tip()));
        const Vec2 toCentre = c.button.center() - p.tip();
        EXPECT_NEAR(Vec2::Dot(p.direction, toCentre) / toCentre.Length(), 1, 1e-4);
        EXPECT_NEAR(p.direction.Length(), 1, 1e-4);
    }
}

}  // namespace
}  // namespace Qorbin::TutorialLayout
