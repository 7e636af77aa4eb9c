/*
 * Checks how anchors, pivots, offsets and parent transforms turn into rects on the screen. Tables
 * pair several screen sizes with several layouts, and expected values are worked out in canvas
 * units and then scaled to pixels. Later tests stay on the fixture's 1080 x 2340 screen, where the
 * scale is 1, and cover nesting, scale, rotation, direct transform moves and a camera canvas.
 * Screen space has its origin at the bottom left with y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

void ExpectVecNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct ScreenCase {
    Vec2 screen;
    float scale;       // screen px per canvas unit
    Vec2 canvasUnits;  // canvas size
};

// The reference is 1080 x 2340. In these rows the height ratio is never larger than the width
// ratio and sets the scale, so the canvas stays 2340 units high and gets wider: 1080 / (1920 /
// 2340) = 1316.25.
const ScreenCase kScreens[] = {
    {{1080, 2340}, 1.0f, {1080, 2340}},
    {{1080, 1920}, 1920.0f / 2340.0f, {1316.25f, 2340}},
    {{1536, 2048}, 2048.0f / 2340.0f, {1755.0f, 2340}},
};

TEST_F(UiFixture, CanvasFitsTheReferenceOnEveryScreen) {
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(::testing::Message() << s.screen.x << "x" << s.screen.y);
        // Build replaces the scene and the canvas, so pointers from the previous round are no
        // longer valid and objects have to be created again.
        Build(s.screen);
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-4f);
        EXPECT_NEAR(canvas->canvasSize().x, s.canvasUnits.x, 0.05f);
        EXPECT_NEAR(canvas->canvasSize().y, s.canvasUnits.y, 0.05f);
        ExpectRectNear(canvas->gameObject().GetBehaviour<RectTransform>()->GetScreenRect(),
                       {0, 0, s.screen.x, s.screen.y}, 0.05f);
    }
}

// Rects in canvas units as a function of the canvas size (w, h).
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // canvas size as arguments.
    Rect (*expected)(float w, float h);
};

// With stretched anchors sizeDelta is added to the parent's size. In the first row the width is w
// - 60 and the pivot sits at w / 2 - 10, so the left edge is w / 2 - 10 - (w - 60) / 2 = 20. With
// both anchors on one point, sizeDelta is the size itself.
const LayoutCase kLayouts[] = {
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-60, -80},
     [](float w, float h) { return Rect{20, 30, w - 60, h - 80}; }},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100},
     [](float w, float h) { return Rect{w - 210, h - 120, 200, 100}; }},
    {"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 150},
     [](float w, float) { return Rect{w / 2 - 150, 100, 300, 150}; }},
    {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-100, 200},
     [](float w, float h) { return Rect{50, h - 240, w - 100, 200}; }},
    {"centre, pivot lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50},
     [](float w, float h) { return Rect{w / 2 + 10, h / 2 + 20, 100, 50}; }},
};

TEST_F(UiFixture, RectsFollowAnchorsAndPivotsOnEveryScreen) {
    for (const ScreenCase& s : kScreens) {
        for (const LayoutCase& c : kLayouts) {
            SCOPED_TRACE(::testing::Message() << s.screen.x << "x" << s.screen.y << " " << c.name);
            Build(s.screen);
            RectTransform* rt = RectTransform::Create(*scene, "r", root());
            rt->SetAnchors(c.anchorMin, c.anchorMax);
            rt->SetPivot(c.pivot);
            rt->SetSizeDelta(c.sizeDelta);
            rt->SetAnchoredPosition(c.anchoredPosition);
            Rect e = c.expected(s.canvasUnits.x, s.canvasUnits.y);
            // The expected rect is in canvas units, so position and size are both multiplied by
            // the scale. The anchored position below is read back in canvas units and is not
            // scaled.
            ExpectRectNear(rt->GetScreenRect(), {e.x * s.scale, e.y * s.scale, e.width * s.scale, e.height * s.scale},
                           0.05f);
            ExpectVecNear(rt->anchoredPosition(), c.anchoredPosition);
        }
    }
}

TEST_F(UiFixture, OffsetsAndSizeDeltaDescribeTheSameRect) {
    RectTransform* rt = RectTransform::Create(*scene, "r", root());
    // An off-centre pivot shows that the offsets measure edges against the anchors and do not
    // depend on where the pivot is.
    rt->SetPivot({0.25f, 0.75f});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({20, 30});
    rt->SetOffsetMax({-40, -50});
    // The right edge is 1080 - 40 = 1040 and the left is 20, giving 1020 = 1080 - 60; the height
    // follows the same way from 30 and -50.
    ExpectRectNear(rt->GetScreenRect(), {20, 30, 1080 - 60, 2340 - 80});
    ExpectVecNear(rt->offsetMin(), {20, 30});
    ExpectVecNear(rt->offsetMax(), {-40, -50});
    rt->Stretch();  // what a loaded dialog does: both offsets zero fills the canvas
    ExpectRectNear(rt->GetScreenRect(), {0, 0, 1080, 2340});
}

TEST_F(UiFixture, ChildRectComesFromTheParentRectAndItsPivot) {
    RectTransform* panel = RectTransform::Create(*scene, "panel", root());
    panel->Place({0, 1}, {0, 1}, {100, -100}, {400, 300});  // top-left corner of the canvas
    RectTransform* child = RectTransform::Create(*scene, "child", &panel->gameObject());
    // The anchors span half the parent in each direction, and with a size delta of zero the child
    // is exactly that span: 200 x 150 inside 400 x 300, starting at x = 100 + 200.
    child->SetAnchors({0.5f, 0}, {1, 0.5f});  // lower-right quarter
    child->SetSizeDelta({0, 0});
    ExpectRectNear(panel->GetScreenRect(), {100, 2340 - 400, 400, 300});
    ExpectRectNear(child->GetScreenRect(), {300, 2340 - 400, 200, 150});

    // Growing the parent keeps the child's anchoring: it stays the lower-right quarter.
    panel->SetSizeDelta({600, 300});
    // The panel's pivot is its left edge, so it grows to the right only. The child starts at 100 +
    // 600 / 2 = 400 and is now 300 wide.
    ExpectRectNear(child->GetScreenRect(), {400, 2340 - 400, 300, 150});
}

TEST_F(UiFixture, TransformScaleAndRotationCarryTheChildren) {
    RectTransform* dialog = RectTransform::Create(*scene, "dialog", root());
    dialog->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    RectTransform* button = RectTransform::Create(*scene, "button", &dialog->gameObject());
    button->Place({1, 1}, {1, 1}, {0, 0}, {100, 100});  // the dialog's top-right corner
    const Vec2 c{540, 1170};

    dialog->transform().SetLocalScale(0.5f);
    // Scaling works around the dialog's centred pivot: its corner moves from (+400, +300) to
    // (+200, +150), and the button, now 50 px wide, ends there.
    ExpectRectNear(button->GetScreenRect(), {c.x + 150, c.y + 100, 50, 50});

    dialog->transform().SetLocalScale(0.0f);  // a scale-in animation at its start
    ExpectRectNear(button->GetScreenRect(), {c.x, c.y, 0, 0});
    // The point is exactly where everything has collapsed to, yet a rect without size must not
    // count as hit.
    EXPECT_FALSE(button->ContainsScreenPoint(c));

    dialog->transform().SetLocalScale(1.0f);
    dialog->transform().SetLocalRotation(90);  // counter-clockwise: top-right goes to top-left
    // A quarter turn maps (x, y) to (-y, x). The button's span of 300 to 400 by 200 to 300 from
    // the centre becomes -300 to -200 by 300 to 400.
    ExpectRectNear(button->GetScreenRect(), {c.x - 300, c.y + 300, 100, 100});
    auto corners = button->GetWorldCorners();  // overlay canvas: world is screen px
    // Corners keep their place in the rect's own frame, so index 2 turns with the button and lands
    // at the top left, at (-300, +400) from the centre.
    EXPECT_NEAR(corners[2].x, c.x - 300, 0.01f);  // the button's own top-right corner
    EXPECT_NEAR(corners[2].y, c.y + 400, 0.01f);
}

TEST_F(UiFixture, DirectMovesOfTheTransformBecomeTheAnchoredPosition) {
    RectTransform* rt = RectTransform::Create(*scene, "r", root());
    rt->Place({1, 0}, {0.5f, 0.5f}, {-100, 100}, {50, 50});
    // The anchor is the canvas's lower-right corner (1080, 0), and adding (-100, 100) gives (980,
    // 100).
    ExpectVecNear(rt->transform().position().xy(), {980, 100});  // world = screen px

    rt->transform().SetPosition({900, 300, 0});  // a move tween on the world position
    // The anchored position is derived back from the new world position: 900 - 1080 = -180, and
    // 300 - 0 = 300.
    ExpectVecNear(rt->anchoredPosition(), {-180, 300});

    // Reparenting with the world placement kept keeps the same spot on screen.
    RectTransform* other = RectTransform::Create(*scene, "other", root());
    other->Place({0, 0}, {0, 0}, {0, 0}, {200, 200});
    rt->gameObject().SetParent(&other->gameObject());
    // The centre is still (900, 300), so half the size of 50 taken off gives (875, 275), although
    // the anchors now refer to a much smaller parent.
    ExpectRectNear(rt->GetScreenRect(), {875, 275, 50, 50});
}

TEST_F(UiFixture, CameraCanvasPutsUiInWorldUnitsAtTheSameScreenPlace) {
    GameObject* camObject = scene->CreateObject("Main Camera");
    camObject->transform().SetPosition({1, 2, -10});
    Camera* cam = camObject->AddBehaviour<Camera>();
    // Half the visible height in world units, so the view reaches 5 up from the camera and 5 *
    // 1080 / 2340, about 2.31, to the side.
    cam->orthographicSize = 5;
    cam->SetScreenSize({1080, 2340});
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(cam);

    RectTransform* corner = RectTransform::Create(*scene, "corner", root());
    corner->Place({1, 1}, {1, 1}, {0, 0}, {100, 100});
    ExpectRectNear(corner->GetScreenRect(), {980, 2240, 100, 100}, 0.05f);
    Vec2 topRight = corner->GetWorldCorners()[2];
    // The camera is at (1, 2), so the view's top-right corner is about (3.31, 7) in world units,
    // while the screen rect above is the same as on an overlay canvas.
    ExpectVecNear(topRight, {1 + 5 * 1080.0f / 2340.0f, 2 + 5}, 1e-4f);
    // The pivot is the rect's top-right corner, so the transform's position has to project to the
    // corner of the screen.
    ExpectVecNear(cam->WorldToScreenPoint(corner->transform().position()).xy(), {1080, 2340}, 0.05f);
}

}  // namespace
}  // namespace engine::testing
