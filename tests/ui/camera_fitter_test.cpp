// The board's room on a screen: the free rectangle between the top bar and the
// wheel that shows a board biggest, around decorations on the wall.

#include "ui/camera_fitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qorbin {
namespace {

using engine::Rect;

bool Meets(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

TEST(CameraFitterRoom, TheRoomShowingTheBoardBiggestKeepsClearOfEveryDecoration) {
    const engine::Vec2 screen{1080, 1920};
    const Rect leftLamp{70, 245, 120, 170}, rightLamp{890, 245, 120, 170};
    struct Case {
        std::string what;
        engine::Vec2 board;
        std::vector<Rect> decorations;
        Rect expected;
    } cases[] = {
        {"a bare wall: all of it", {4, 3}, {}, {36, 210, 1008, 690}},
        // Lamps at both sides: a wide board goes under them, a tall one between them.
        {"wide board, lamps", {8, 3}, {leftLamp, rightLamp}, {36, 439, 1008, 461}},
        {"tall board, lamps", {3, 8}, {leftLamp, rightLamp}, {214, 210, 652, 690}},
        // One clock at the right: the run around the middle is as wide on both sides.
        {"clock at one side", {3, 8}, {{855, 245, 150, 150}}, {249, 210, 582, 690}},
        // Across the middle (a garland): under it only.
        {"garland", {4, 4}, {{0, 190, 1080, 200}}, {36, 414, 1008, 486}},
        // Down by the wheel: not in the board's band at all.
        {"below the room", {4, 4}, {{40, 1500, 170, 230}}, {36, 210, 1008, 690}},
    };
    for (const Case& c : cases) {
        const Rect r = CameraFitter::ClearRoom(c.board, screen, 210, 900, 36, c.decorations, 24);
        EXPECT_NEAR(r.x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 0.5f) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 0.5f) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 0.5f) << c.what;
        for (const Rect& d : c.decorations) EXPECT_FALSE(Meets(r, d)) << c.what;
        // Centred on the screen, so the board sits in the middle.
        EXPECT_NEAR(r.x + r.width / 2, screen.x / 2, 0.5f) << c.what;
    }
}

TEST(CameraFitterRoom, TheScaleFillsTheRoomsTighterSideUpToTheCap) {
    struct Case {
        engine::Vec2 board;
        Rect room;
        float cap, expected;
    } cases[] = {
        {{4, 2}, {0, 0, 800, 800}, 1000, 200},  // width decides
        {{2, 4}, {0, 0, 800, 800}, 1000, 200},  // height decides
        {{1, 1}, {0, 0, 800, 600}, 150, 150},   // a small board stops at the cap
        {{0, 0}, {0, 0, 800, 600}, 150, 150},   // nothing to fit: the cap
        {{4, 4}, {0, 0, 0, 600}, 150, 0},       // no room: nothing
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CameraFitter::FitScale(c.board, c.room, c.cap), c.expected)
            << c.board.x << "x" << c.board.y << " in " << c.room.width << "x" << c.room.height;
    }
}

}  // namespace
}  // namespace Qorbin
