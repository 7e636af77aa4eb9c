/*
 * Checks the easing functions as plain maths, with no scene or clock. One loop runs over the enum
 * values below kEaseCount for the rules shared by the curves, a table pins single points, and the
 * overshooting curves are sampled for shape. The names are then fed back through the parser.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2), 1.0f);
        // Just short of the end the value must already be near 1, so a curve that gets there only
        // through the clamp at t = 1 fails.
        float v = EaseValue(e, 0.999f);
        EXPECT_NEAR(v, 1.0f, 0.05f) << "no jump at the end";
    }
}

// The expected values come from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
// InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1 / 3.0f, 0.5f},  {Ease::InExpo, 0.5f, 0.03125f},  {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 1 / 2.75f, 1},  {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
    }
}

TEST(Ease, OutBackOvershootsThenSettlesAtOne) {
    for (float overshoot : {kEaseDefault, 5.0f}) {
        float peak = 0;
        for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f, overshoot));
        EXPECT_GT(peak, 1.05f);
        EXPECT_EQ(EaseValue(Ease::OutBack, 1, overshoot), 1.0f);
    }
    // A larger overshoot swings further; InBack dips below zero first.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f, 5), EaseValue(Ease::OutBack, 0.6f));
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Ease, ParsesEveryNameCaseInsensitively) {
    for (int i = 0; i < kEaseCount; ++i) {
        EXPECT_EQ(ParseEase(EaseName(Ease(i))), Ease(i));
    }
    EXPECT_EQ(ParseEase("outback"), Ease::OutBack);
    EXPECT_EQ(ParseEase("INOUTSINE"), Ease::InOutSine);
    EXPECT_FALSE(ParseEase("OutBackk").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace engine
