/*
 * Builds overlapping buttons, images, canvases and groups in the fixture's scene and checks which
 * of them a touch reaches. Click counters bound to the buttons show who received a tap, while
 * UiQuery answers the same question without any pointer input. The fixture's 1080 x 2340 screen
 * has a canvas scale of 1, so canvas units equal pixels and offsets can be added straight to the
 * screen centre. Counters are read after a frame has stepped the scene, because the pointer calls
 * alone do not run it.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

const Vec2 kCenter{540, 1170};

TEST_F(UiFixture, PressAndReleaseOnTheSameButtonClicks) {
    int clicks = 0;
    MakeButton("play", {0, 0}, {300, 120}, &clicks);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);

    // Down on the button, up beside it: no click.
    Input::Get().PointerDown(kCenter);
    // The press gets a frame of its own, so the moves and the release below arrive in a later one.
    Frame();
    // Five pixels up is still on the button, whose half height is 60; the next move, 400 px
    // sideways, is well past its half width of 150, so the release lands outside.
    Input::Get().PointerMove({kCenter.x, kCenter.y + 5});
    Input::Get().PointerMove({kCenter.x + 400, kCenter.y});
    Input::Get().PointerUp();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, FullScreenBlockerStopsClicksOnlyWhileActive) {
    int clicks = 0;
    MakeButton("play", {0, 0}, {300, 120}, &clicks);
    Image* blocker = MakeFullScreen("clickBlockImage");
    blocker->SetAlpha(0);  // invisible, still takes the touch

    Tap(kCenter);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UiQuery::Raycast(*scene, kCenter), &blocker->gameObject());
    // The button covers x 390 to 690 and y 1110 to 1230, so at (5, 5) only the blocker can be hit.
    // That makes this point a test of the blocker alone, here and after it is deactivated.
    EXPECT_TRUE(UiQuery::BlocksPoint(*scene, {5, 5}));

    blocker->gameObject().SetActive(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UiQuery::BlocksPoint(*scene, {5, 5}));
}

TEST_F(UiFixture, BlockerUnderneathDoesNotStopTheButton) {
    int clicks = 0;
    MakeFullScreen("background");
    MakeButton("play", {0, 0}, {300, 120}, &clicks);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, SiblingOrderDecidesTheTopMostHit) {
    int first = 0, second = 0;
    Button* a = MakeButton("a", {0, 0}, {300, 300}, &first);
    Button* b = MakeButton("b", {100, 0}, {300, 300}, &second);  // overlaps a's right part
    // The tap is at x = 640, inside both a (390 to 690) and b (490 to 790). Both have the same
    // parent, so the later sibling wins.
    Tap(kCenter + Vec2{100, 0});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    a->gameObject().SetAsLastSibling();
    Tap(kCenter + Vec2{100, 0});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // x = 740 is past a's right edge at 690 but inside b, so b is hit even though a is now the
    // last sibling.
    EXPECT_EQ(UiQuery::Raycast(*scene, kCenter + Vec2{200, 0}), &b->gameObject());  // only b there
}

TEST_F(UiFixture, HigherSortingOrderCanvasDrawsAndHitsOnTop) {
    int hud = 0, dialog = 0;
    MakeButton("hudButton", {0, 0}, {300, 300}, &hud);
    Canvas* dialogs = Canvas::Create(*scene, "CanvasDialogs");
    dialogs->sortingOrder = 10;
    // Created first in the hierarchy order would lose; the sorting order wins.
    dialogs->gameObject().SetSiblingIndex(0);
    // The dialog canvas is passed as the parent; without it the button would go under the
    // fixture's canvas and the sorting order would not be tested.
    MakeButton("ok", {0, 0}, {300, 300}, &dialog, &dialogs->gameObject());
    Tap(kCenter);
    EXPECT_EQ(dialog, 1);
    EXPECT_EQ(hud, 0);
}

TEST_F(UiFixture, NonInteractableButtonsIgnoreClicksButStillCoverWhatIsBelow) {
    int below = 0, clicks = 0;
    MakeButton("below", {0, 0}, {300, 120}, &below);
    Button* b = MakeButton("play", {0, 0}, {300, 120}, &clicks);
    b->SetInteractable(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 0);
    // A disabled button still consumes the tap, so it does not fall through to the button it
    // covers.
    EXPECT_EQ(below, 0);

    b->SetInteractable(true);
    // The button's own flag is on again by now, so the group on the canvas root is the only thing
    // that can switch it off. IsInteractable therefore has to combine the button's flag with the
    // groups above it.
    CanvasGroup* group = root()->AddBehaviour<CanvasGroup>();
    group->interactable = false;  // a whole panel switched off
    Tap(kCenter);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->IsInteractable());

    group->interactable = true;
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, CanvasGroupThatDoesNotBlockLetsTouchesThrough) {
    int below = 0, above = 0;
    MakeButton("below", {0, 0}, {300, 120}, &below);
    RectTransform* panel = RectTransform::Create(*scene, "panel", root());
    panel->Stretch();
    MakeButton("above", {0, 0}, {300, 120}, &above, &panel->gameObject());
    // The group sits on the panel, not on the button, so the setting has to reach the children.
    // The upper button is drawn last and would otherwise take the tap.
    panel->gameObject().AddBehaviour<CanvasGroup>()->blocksRaycasts = false;
    Tap(kCenter);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
}

TEST_F(UiFixture, DraggingAListTakesThePressAwayFromItsButton) {
    int clicks = 0;
    RectTransform* view = RectTransform::Create(*scene, "list", root());
    view->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    // The content object has no graphic, so where no row lies this image is what a touch can hit.
    // The second drag below starts on such a spot.
    view->gameObject().AddBehaviour<Image>();
    view->gameObject().AddBehaviour<RectMask>();
    ScrollView* scroll = view->gameObject().AddBehaviour<ScrollView>();
    // With inertia the content could glide on after the release, and the exact offset checked
    // below would not hold.
    scroll->inertia = false;
    RectTransform* content = RectTransform::Create(*scene, "content", &view->gameObject());
    content->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 1800});
    scroll->SetContent(content);
    RectTransform* row = MakeButton("row", {0, 0}, {600, 100}, &clicks, &content->gameObject())
                             ->gameObject().GetBehaviour<RectTransform>();
    // The viewport's top is at y = 1170 + 300 = 1470. The row starts 250 below it and is 100 tall,
    // so it spans 1120 to 1220 and its middle is exactly kCenter.
    row->Place({0.5f, 1}, {0.5f, 1}, {0, -250}, {600, 100});  // under the finger
    ASSERT_EQ(UiQuery::Raycast(*scene, kCenter), &row->gameObject());

    DragTo(kCenter, kCenter + Vec2{0, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.01f);

    // The row has moved up with the content to y = 1370, still below the viewport's top at 1470,
    // so a plain tap clicks it again.
    Tap(ScreenCenter(*row));
    EXPECT_EQ(clicks, 1);
    // Rows scrolled out of the viewport are clipped away from touches too.
    DragTo(kCenter, kCenter + Vec2{0, 400});
    // Both drags add up to 600, which puts the row's centre at 1170 + 600 = 1770, outside the mask
    // but still on the screen.
    EXPECT_GT(ScreenCenter(*row).y, 1470);
    Tap(ScreenCenter(*row));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DumpListsNamedObjectsInDrawOrderAndFindsTheTopMost) {
    int clicks = 0;
    MakeImage("panel", {0, 0}, {400, 400});
    Button* b = MakeButton("levelButton", {0, -500}, {300, 120}, nullptr);
    b->SetInteractable(false);
    MakeButton("levelButton", {0, 500}, {300, 120}, &clicks);  // same name, drawn later
    RectTransform::Create(*scene, "", root());                  // unnamed: not listed
    Image* hidden = MakeImage("hidden", {0, 0}, {10, 10});
    hidden->gameObject().SetActive(false);

    auto list = UiQuery::Describe(*scene);
    // The four entries are the canvas, the panel and the two buttons; the inactive image and the
    // unnamed object are left out.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, "Canvas");
    EXPECT_EQ(list[1].name, "panel");
    EXPECT_EQ(list[1].kind, "Image");
    EXPECT_FALSE(list[2].interactable);
    EXPECT_EQ(list[2].kind, "Button");
    EXPECT_TRUE(list[3].interactable);
    // The centre is at (540, 1170 + 500), so the lower-left corner is (540 - 150, 1670 - 60) =
    // (390, 1610).
    EXPECT_EQ(list[3].screenRect, (Rect{390, 1610, 300, 120}));

    // With two objects of the same name, Find returns the one drawn last, and the path form below
    // resolves the duplicate the same way.
    GameObject* found = UiQuery::Find(*scene, "levelButton");
    EXPECT_EQ(found, list[3].object);
    EXPECT_EQ(UiQuery::Find(*scene, "Canvas/levelButton"), found);
    EXPECT_EQ(UiQuery::Find(*scene, "hidden"), nullptr);
    Tap(found->GetBehaviour<RectTransform>()->GetScreenRect().center());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
