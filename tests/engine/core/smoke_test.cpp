/*
 * Builds a two-object scene without the shared fixture and checks that a child found by name knows
 * its parent.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"

TEST(CoreSmoke, BuildsAScene) {
    engine::Clock clock;
    engine::Scene scene(clock);
    auto* a = scene.CreateObject("a");
    scene.CreateObject("b", a);
    EXPECT_EQ(scene.Find("b")->parent(), a);
}
