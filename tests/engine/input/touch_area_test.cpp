/*
 * Places circle and box touch areas in a scene and checks which one a point or a segment hits.
 * Point queries rank overlapping areas by sortingOrder, then nearest z, then latest in the
 * hierarchy, and skip what is disabled or inactive. The shape tests call an area directly to pin
 * its geometry under scale, offset and edge radius. Areas are built through the fixture's scene,
 * which has to outlive the raw pointers the tests hold.
 */
#include "engine/input/touch_area.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"

namespace engine {
namespace {

class TouchAreaTest : public ::testing::Test {
protected:
    // Creates an object with one area of type T. The position is local, so under a parent the
    // world centre also depends on the parent's position and scale.
    template <class T>
    T* Area(const char* name, Vec3 position, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetLocalPosition(position);
        return o->AddBehaviour<T>();
    }
    // Declared before the scene, which is constructed from it; members are destroyed in reverse,
    // so the clock also outlives the scene.
    Clock clock;
    Scene scene{clock};
};

TEST_F(TouchAreaTest, TopMostIsNearestZThenLatestInHierarchy) {
    auto* back = Area<CircleTouchArea>("back", {0, 0, 5});
    auto* front = Area<CircleTouchArea>("front", {0, 0, 1});
    auto* later = Area<CircleTouchArea>("later", {0, 0, 5});
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {0.1f, 0}), front);
    auto all = TouchAreas::OverlapPointAll(scene, {0.1f, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], front);
    // Both areas have z 5, so the tie goes to the one created last.
    EXPECT_EQ(all[1], later);
    EXPECT_EQ(all[2], back);
    // A higher sortingOrder outranks depth: back now wins at z 5 although front is at z 1.
    back->sortingOrder = 1;
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {0.1f, 0}), back);
}

TEST_F(TouchAreaTest, DisabledAreasAndInactiveObjectsAreSkipped) {
    auto* below = Area<CircleTouchArea>("below", {0, 0, 2});
    auto* top = Area<CircleTouchArea>("top", {0, 0, 0});
    auto* hidden = Area<CircleTouchArea>("hidden", {0, 0, -1});
    // At z -1 this would be the topmost hit, so finding top instead proves that the inactive
    // object was skipped.
    hidden->gameObject().SetActive(false);
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {0, 0}), top);
    top->SetEnabled(false);
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {0, 0}), below);
    below->SetEnabled(false);
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {0, 0}), nullptr);
    EXPECT_TRUE(TouchAreas::OverlapPointAll(scene, {0, 0}).empty());
}

TEST_F(TouchAreaTest, BoxEdgeRadiusRoundsTheGrownCorners) {
    auto* box = Area<BoxTouchArea>("cell", {10, 10, 0});
    box->size = {0.65f, 0.65f};
    box->edgeRadius = 0.1f;
    struct Case {
        Vec2 local;
        bool inside;
    };
    // The half size is 0.325 and the radius adds 0.1, so a side reaches 0.425: 0.42 is inside and
    // 0.44 is not. The point (0.42, 0.42) lies 0.095 past the core corner on both axes, about
    // 0.134 away, which is more than the 0.1 radius.
    const Case cases[] = {
        {{0, 0}, true},
        {{0.32f, 0.32f}, true},    // corner of the core box
        {{0.42f, 0}, true},        // grown side
        {{0, -0.42f}, true},
        {{0.42f, 0.42f}, false},   // corner of the grown square: cut by the rounding
        {{0.44f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.x << "," << c.local.y);
        EXPECT_EQ(box->OverlapPoint(Vec2(10, 10) + c.local), c.inside);
    }
}

TEST_F(TouchAreaTest, ScaledParentScalesTheAreaAndOffset) {
    GameObject* wheel = scene.CreateObject("wheel");
    wheel->transform().SetLocalPosition({100, 0, 0});
    wheel->transform().SetLocalScale(2);
    auto* ball = Area<CircleTouchArea>("ball", {1, 0, 0}, wheel);  // world centre (102, 0)
    ball->radius = 0.5f;                                           // world radius 1
    ball->offset = {0, 1};                                         // world centre (102, 2)
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {102, 2.9f}), ball);
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {102, 3.1f}), nullptr);
    // This point is about 0.71 from the centre without the offset and 1.58 from the shifted one,
    // so a miss shows that the offset really moved the circle.
    EXPECT_EQ(TouchAreas::OverlapPoint(scene, {101.5f, 0.5f}), nullptr);

    auto* box = Area<BoxTouchArea>("box", {-1, 0, 0}, wheel);  // world centre (98, 0)
    box->size = {1, 1};                                        // world 2 x 2
    EXPECT_TRUE(box->OverlapPoint({98.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({99.1f, 0}));
}

TEST_F(TouchAreaTest, SegmentsFindWhereTheyFirstEnterAShape) {
    auto* circle = Area<CircleTouchArea>("ball", {0, 0, 0});
    circle->radius = 1;
    auto* box = Area<BoxTouchArea>("cell", {10, 0, 0});
    box->size = {2, 2};
    box->edgeRadius = 0.5f;
    box->transform().SetLocalScale({2, 1, 1});  // world core x 8..12, y -1..1; the rounding 1 wide, 0.5 high
    auto boxPoint = [](float x, float y) { return Vec2(10 + 2 * x, y); };  // the box's local point in the world
    struct Case {
        const char* name;
        const TouchArea* area;
        Vec2 from, to;
        bool crosses;
        float enter;  // fraction along the segment
    };
    // The fraction is the distance to the first contact over the segment's length: from x -3 to 3
    // a unit circle is met at -1, so 2 / 6. At height 0.98 the half chord is about 0.199, giving
    // 0.5 - 0.199 / 6. At x 12.9 the box's rounding is 0.45 past the core in local units, so it
    // reaches sqrt(0.25 - 0.2025) above it. The two corner cuts pass about 0.64 and 0.42 from the
    // core corner, either side of the 0.5 radius.
    const Case cases[] = {
        {"through the middle", circle, {-3, 0}, {3, 0}, true, 2.0f / 6},
        {"backwards through it", circle, {3, 0}, {-3, 0}, true, 2.0f / 6},
        {"starting inside", circle, {0.5f, 0}, {5, 0}, true, 0},
        {"stopping short", circle, {-3, 0}, {-1.1f, 0}, false, 0},
        {"grazing outside", circle, {-3, 1.02f}, {3, 1.02f}, false, 0},
        {"grazing inside", circle, {-3, 0.98f}, {3, 0.98f}, true, 0.5f - std::sqrt(1 - 0.98f * 0.98f) / 6},
        {"a point inside", circle, {0.2f, 0.2f}, {0.2f, 0.2f}, true, 0},
        {"the box's grown side", box, {10, -3}, {10, 3}, true, 0.25f},
        {"into the grown side near the rounding", box, {12.9f, -3}, {12.9f, 3}, true, (3 - 1.0f - std::sqrt(0.0475f)) / 6},
        {"across the grown square's corner, outside the rounding", box, boxPoint(2.9f, 0), boxPoint(0, 2.9f), false, 0},
        {"across the rounding itself", box, boxPoint(2.6f, 0), boxPoint(0, 2.6f), true, 1.1129f / 2.6f},
    };
    for (const Case& c : cases) {
        // No valid fraction is -1, so a hit that failed to write enter would be caught by the
        // comparison below.
        float enter = -1, deepest = -1;
        EXPECT_EQ(c.area->CrossesSegment(c.from, c.to, enter, deepest), c.crosses) << c.name;
        if (!c.crosses) continue;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
        // The second result is also a fraction along the segment, and the point it names must lie
        // inside the shape, even when the segment is a single point.
        EXPECT_TRUE(c.area->OverlapPoint(c.from + (c.to - c.from) * deepest)) << c.name;
    }
}

TEST_F(TouchAreaTest, CurrentSceneQueryFindsTheArea) {
    auto* a = Area<CircleTouchArea>("a", {0, 0, 0});
    // No scene is passed here: constructing the fixture's scene has to be enough to make it the
    // current one.
    EXPECT_EQ(TouchAreas::OverlapPoint({0, 0}), a);
}

}  // namespace
}  // namespace engine
