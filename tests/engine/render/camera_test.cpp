/*
 * Checks that an orthographic camera converts between screen and world coordinates consistently,
 * and which camera Camera::main picks. The conversion test runs over several screen shapes, view
 * sizes and camera positions, comparing the two point conversions with hand-computed corners, with
 * each other and with the matrix. Screen coordinates start at the bottom left, and z is the depth
 * measured from the camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// The orthographic size is half the visible height in world units; the width follows from the
// screen's aspect.
struct CameraCase {
    Vec2 screen;
    float orthographicSize;
    Vec3 position;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {
protected:
    Clock clock;
    Scene scene{clock};
};

}  // namespace

TEST_P(CameraTest, ScreenAndWorldPointsRoundTripAndCornersMatchTheView) {
    const CameraCase& c = GetParam();
    Camera* cam = scene.CreateObject("Main Camera")->AddBehaviour<Camera>();
    cam->orthographicSize = c.orthographicSize;
    cam->SetScreenSize(c.screen);
    cam->transform().SetPosition(c.position);
    ASSERT_EQ(Camera::main(), cam);

    // For the first case this is 5 * 1080 / 2340, about 2.31 units either side of the camera.
    float halfW = c.orthographicSize * c.screen.x / c.screen.y;
    EXPECT_FLOAT_EQ(cam->aspect(), c.screen.x / c.screen.y);
    // The centre of the screen is the camera; the top-right corner is one half-extent away.
    Vec3 centre = cam->ScreenToWorldPoint({c.screen.x / 2, c.screen.y / 2, 10});
    EXPECT_NEAR(centre.x, c.position.x, 1e-4);
    EXPECT_NEAR(centre.y, c.position.y, 1e-4);
    // Depth is added to the camera's z: a camera at -10 with depth 10 lands on the z = 0 plane.
    EXPECT_NEAR(centre.z, c.position.z + 10, 1e-4);
    Vec3 topRight = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
    EXPECT_NEAR(topRight.x, c.position.x + halfW, 1e-3);
    EXPECT_NEAR(topRight.y, c.position.y + c.orthographicSize, 1e-3);
    Vec3 bottomLeft = cam->WorldToScreenPoint({c.position.x - halfW, c.position.y - c.orthographicSize, 0});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-2);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-2);

    // Includes points beyond the screen and a negative depth: the conversions must not clamp, or
    // these would not come back unchanged.
    const Vec3 screens[] = {{0, 0, 0}, {123.5f, 987.25f, 3}, {c.screen.x + 100, c.screen.y + 100, -2}, {-50, 40, 0}};
    for (Vec3 s : screens) {
        Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-2) << s.x << "," << s.y;
        EXPECT_NEAR(back.y, s.y, 1e-2) << s.x << "," << s.y;
        EXPECT_NEAR(back.z, s.z, 1e-4);
    }
    // Same map as the world pass draws with.
    Vec2 viaMatrix = cam->WorldToScreenMatrix().Apply({1.5f, -2.0f});
    // The z of 0 has no effect on x and y in an orthographic view, so the 2D matrix and the point
    // conversion can be compared directly.
    Vec3 viaPoint = cam->WorldToScreenPoint({1.5f, -2.0f, 0});
    EXPECT_NEAR(viaMatrix.x, viaPoint.x, 1e-2);
    EXPECT_NEAR(viaMatrix.y, viaPoint.y, 1e-2);
}

// Portrait and landscape shapes with off-centre cameras, so swapped axes or a forgotten camera
// offset cannot cancel out.
INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(CameraCase{{1080, 2340}, 5, {0, 0, -10}},
                                           CameraCase{{1080, 2340}, 7.5f, {3, -4, -10}},
                                           CameraCase{{1920, 1080}, 5, {-2, 1, -10}},
                                           CameraCase{{768, 1024}, 3, {0.5f, 0.25f, -5}}));

TEST(CameraMain, IsTheFirstEnabledCameraAndFollowsDisabling) {
    Clock clock;
    Scene scene(clock);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = scene.CreateObject("a")->AddBehaviour<Camera>();
    Camera* b = scene.CreateObject("b")->AddBehaviour<Camera>();
    EXPECT_EQ(Camera::main(), a);
    // Deactivating the object is enough for the next camera in creation order to take over,
    // without a scene step.
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    scene.Destroy(&b->gameObject());
    // The destroyed camera is looked for only after a step has let the removal take effect; a is
    // still inactive, so no camera remains.
    scene.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}
