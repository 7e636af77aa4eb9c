// World/local conversion through rotated and scaled parents, and re-parenting
// that keeps or resets the world placement.

#include <gtest/gtest.h>

#include "recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// An absolute tolerance, needed because rotation by sine and cosine leaves small rounding errors
// even at a quarter turn.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

class Transforms : public SceneTest {
protected:
    // The uneven scale and the turn are deliberate: with equal factors or no turn, applying them
    // in the wrong order would give the same results.
    void SetUp() override {
        // A board at (10, 5, 1), turned a quarter left and stretched (2, 3).
        board = scene.CreateObject("board");
        board->transform().SetLocalPosition({10, 5, 1});
        board->transform().SetLocalRotation(90);
        board->transform().SetLocalScale(Vec3{2, 3, 1});
        tile = scene.CreateObject("tile", board);
    }
    GameObject* board = nullptr;
    GameObject* tile = nullptr;
};

// Take local (-2, 0.5): scaled it is (-4, 1.5), turned (-1.5, -4), and with the offset (8.5, 1).
// The inverse must undo these steps in reverse order.
TEST_F(Transforms, ChildPlacementGoesThroughParentScaleThenRotation) {
    struct Case {
        Vec3 local, world;
    };
    // Scale first ((x, y) -> (2x, 3y)), then the quarter turn ((x, y) -> (-y, x)), then the offset.
    const Case cases[] = {
        {{0, 0, 0}, {10, 5, 1}},
        {{1, 0, 0}, {10, 7, 1}},
        {{0, 1, 0}, {7, 5, 1}},
        {{1, 1, 2}, {7, 7, 3}},
        {{-2, 0.5f, 0}, {8.5f, 1, 1}},
    };
    for (const Case& c : cases) {
        tile->transform().SetLocalPosition(c.local);
        ExpectNear(tile->transform().position(), c.world, "position");
        ExpectNear(board->transform().TransformPoint(c.local), c.world, "TransformPoint");
        ExpectNear(board->transform().InverseTransformPoint(c.world), c.local, "InverseTransformPoint");
    }
    // Rotations add up, 90 + 15 = 105.
    tile->transform().SetLocalRotation(15);
    tile->transform().SetLocalScale(Vec3{1, 2, 1});
    EXPECT_NEAR(tile->transform().rotation(), 105, kEps);
    // A vector ignores the board's offset. (0, 4) turned back a quarter is (4, 0), and divided by
    // the scale (2, 3) it is (2, 0).
    const engine::Vec2 drag = board->transform().InverseTransformVector({0, 4});  // up is local +x
    EXPECT_NEAR(drag.x, 2, kEps);
    EXPECT_NEAR(drag.y, 0, kEps);
    // The world scale is the product per axis, (2 * 1, 3 * 2, 1 * 1); the tile's own turn of 15
    // degrees doesn't enter into it.
    ExpectNear(tile->transform().lossyScale(), {2, 6, 1});
}

// Uneven scales combined with turns shear the space, which no single position, rotation and scale
// can express. The conversions therefore have to hold through the whole chain of parents.
TEST_F(Transforms, PointsRoundTripThroughADeepChain) {
    GameObject* canvas = scene.CreateObject("canvas");
    canvas->transform().SetLocalPosition({-4, 2, 0});
    canvas->transform().SetLocalRotation(30);
    canvas->transform().SetLocalScale(0.5f);
    // With false the board keeps its local values, so the canvas's turn and half scale now act on
    // everything below it.
    board->SetParent(canvas, false);
    tile->transform().SetLocalPosition({0.3f, -1.2f, 0});
    tile->transform().SetLocalRotation(-75);
    // A negative scale mirrors the y axis, so the inverse also has to cope with a flipped parent.
    tile->transform().SetLocalScale(Vec3{1, -1, 1});
    GameObject* letter = scene.CreateObject("letter", tile);

    const Transform& t = letter->transform();
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 0}, Vec3{-3.5f, 0.25f, 4}, Vec3{100, -50, 0}}) {
        ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p, "local round trip");
        ExpectNear(t.TransformPoint(t.InverseTransformPoint(p)), p, "world round trip");
        // SetPosition takes a world position; reading it back checks the conversion into the
        // parent's space, here through three ancestors.
        letter->transform().SetPosition(p);
        ExpectNear(t.position(), p, "SetPosition");
    }
    letter->transform().SetRotation(12);
    EXPECT_NEAR(t.rotation(), 12, kEps);
}

// The child's local values stay put while its world position follows: (1, 0) scales to (2, 0), and
// the quarter turn gives (0, 2). At 180 degrees it is (-2, 0), so a world position kept from the
// earlier read would fail.
TEST_F(Transforms, MovingTheParentMovesTheChildInTheWorld) {
    tile->transform().SetLocalPosition({1, 0, 0});
    board->transform().SetLocalPosition({0, 0, 0});
    ExpectNear(tile->transform().position(), {0, 2, 0});
    board->transform().SetLocalRotation(180);
    ExpectNear(tile->transform().position(), {-2, 0, 0});
}

// The parameter is the worldPositionStays flag passed to SetParent.
class Reparenting : public Transforms, public ::testing::WithParamInterface<bool> {};

TEST_P(Reparenting, KeepsTheWorldPlacementOrTheLocalValues) {
    const bool worldPositionStays = GetParam();
    GameObject* ball = scene.CreateObject("ball");
    ball->transform().SetLocalPosition({3, 4, 0.5f});
    ball->transform().SetLocalRotation(20);
    ball->transform().SetLocalScale(2);

    ball->SetParent(board, worldPositionStays);
    ASSERT_EQ(ball->parent(), board);
    const Transform& t = ball->transform();
    if (worldPositionStays) {
        ExpectNear(t.position(), {3, 4, 0.5f});
        EXPECT_NEAR(t.rotation(), 20, kEps);
        // To keep a world scale of 2 under (2, 3, 1), the local scale has to become (1, 2/3, 2).
        ExpectNear(t.lossyScale(), {2, 2, 2});
        ExpectNear(t.localPosition(), board->transform().InverseTransformPoint({3, 4, 0.5f}));
        // The local turn makes up for the board's: 20 - 90 = -70. In the other branch the angles
        // add up instead, 20 + 90 = 110.
        EXPECT_NEAR(t.localRotation(), -70, kEps);
    } else {
        ExpectNear(t.localPosition(), {3, 4, 0.5f});
        EXPECT_NEAR(t.localRotation(), 20, kEps);
        ExpectNear(t.localScale(), {2, 2, 2});
        // In numbers, (3, 4) scales to (6, 12), turns to (-12, 6) and lands at (-2, 11).
        ExpectNear(t.position(), board->transform().TransformPoint({3, 4, 0.5f}));
        EXPECT_NEAR(t.rotation(), 110, kEps);
    }

    // And back out to the root: the same rule applies the other way.
    const Vec3 worldBefore = t.position();
    // Both positions are copied before the move, because t refers to the live transform and
    // changes with it.
    const Vec3 localBefore = t.localPosition();
    ball->SetParent(nullptr, worldPositionStays);
    // A root's local and world positions are the same, so one check covers both modes.
    ExpectNear(t.position(), worldPositionStays ? worldBefore : localBefore);
}

INSTANTIATE_TEST_SUITE_P(WorldPositionStays, Reparenting, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Keep" : "Reset"; });

}  // namespace
}  // namespace coretest
