/*
 * Drives the shared Input object through simulated frames: pointer, key and text events go in, the
 * queries are read, and EndFrame closes the frame. Presses, releases and typed text are visible
 * until that EndFrame, while held state lasts until a release. Because the object is a singleton,
 * the fixture resets it on both sides of a test.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // The multi-touch test leaves multiTouchEnabled set, and the test after it counts on the
    // option being off, so Reset has to restore settings as well as pointer and key state.
    void SetUp() override { in.Reset(); }
    void TearDown() override { in.Reset(); }
    Input& in = Input::Get();
};

TEST_F(InputTest, PressAndReleaseBetweenFramesAreBothSeen) {
    in.PointerDown({10, 20});
    in.PointerUp();
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_TRUE(in.GetMouseButton());  // the tap was down during this frame
    EXPECT_EQ(in.mousePosition(), Vec2(10, 20));
    in.EndFrame();
    EXPECT_FALSE(in.GetMouseButtonDown());
    EXPECT_FALSE(in.GetMouseButtonUp());
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.mousePosition(), Vec2(10, 20));  // last known position stays
}

TEST_F(InputTest, HeldPersistsAcrossFramesUntilRelease) {
    in.PointerDown({1, 1});
    in.EndFrame();
    in.PointerMove({5, 6});
    EXPECT_FALSE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_EQ(in.mousePosition(), Vec2(5, 6));
    ASSERT_EQ(in.touchCount(), 1);
    // The phase describes this frame's movement: Moved now, then Stationary once EndFrame has
    // passed with no further move.
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Moved);
    in.EndFrame();
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Stationary);
    in.PointerUp();
    EXPECT_TRUE(in.GetMouseButtonUp());
    // Unlike the tap in the first test, this press began in an earlier frame, so the held state
    // drops at once. The touch itself stays readable as Ended until EndFrame removes it.
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Ended);
    in.EndFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
    in.KeyDown(Key::R);
    in.TextTyped("a");
    // One character made of two UTF-8 bytes; it is appended whole, so the frame's text is three
    // bytes long.
    in.TextTyped("\xc3\xa9");
    EXPECT_TRUE(in.GetKeyDown(Key::R));
    EXPECT_FALSE(in.GetKeyDown(Key::D));
    EXPECT_EQ(in.inputString(), "a\xc3\xa9");
    in.EndFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::R));
    EXPECT_TRUE(in.GetKey(Key::R));
    EXPECT_EQ(in.inputString(), "");
    in.KeyDown(Key::R);  // pressed again without a release (the script driver does this)
    EXPECT_TRUE(in.GetKeyDown(Key::R));
    in.KeyUp(Key::R);
    EXPECT_FALSE(in.GetKey(Key::R));
}

TEST_F(InputTest, MultiTouchOffCountsOnlyTheFirstFinger) {
    struct Case {
        bool multiTouch;
        int expectedTouches;
    };
    for (Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.multiTouch);
        in.Reset();
        in.multiTouchEnabled = c.multiTouch;
        in.PointerDown({1, 1}, 1);
        in.PointerDown({50, 50}, 2);
        // Moving the second finger must leave mousePosition at (1, 1), whether that finger is
        // tracked or ignored.
        in.PointerMove({60, 60}, 2);
        EXPECT_EQ(in.touchCount(), c.expectedTouches);
        EXPECT_EQ(in.mousePosition(), Vec2(1, 1));  // the first finger stays primary
        in.EndFrame();
        // The second finger lifting never releases the primary pointer.
        in.PointerUp(2);
        EXPECT_FALSE(in.GetMouseButtonUp());
        EXPECT_TRUE(in.GetMouseButton());
        in.EndFrame();
        EXPECT_EQ(in.touchCount(), 1);
    }
}

TEST_F(InputTest, IgnoredFingerStaysIgnoredAfterThePrimaryLifts) {
    in.PointerDown({1, 1}, 1);
    in.PointerDown({50, 50}, 2);  // ignored: multi-touch is off
    in.EndFrame();
    in.PointerUp(1);
    in.EndFrame();
    // A move from the ignored finger must not promote it to primary, even with no touch left. It
    // takes a fresh PointerDown, as finger 3 does below.
    in.PointerMove({70, 70}, 2);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetMouseButton());
    in.PointerDown({80, 80}, 3);
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_EQ(in.mousePosition(), Vec2(80, 80));
}

}  // namespace
}  // namespace engine
