/*
 * Exercises the UI controls and the event type they report through. The first tests call UiEvent
 * directly, including changes to its listeners while it is being raised. The others build controls
 * in a scene, send pointer input at screen points and compare the resulting state with values
 * worked out from the layout. Listeners collect what a control reports, so silent changes can be
 * told from announced ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// The middle of a control placed at offset zero: the 1000 wide slider spans x 40 to 1040, the 600
// high view y 870 to 1470.
const Vec2 kCenter{540, 1170};

TEST(UiEventTest, ListenersComeAndGoOneByOneOrAllAtOnce) {
    UiEvent<> e;
    std::vector<int> calls;
    ListenerId a = e.AddListener([&] { calls.push_back(1); });
    ListenerId b = e.AddListener([&] { calls.push_back(2); });
    e.AddListener([&] { calls.push_back(3); });
    EXPECT_NE(a, b);
    // An empty function is refused with id 0, and the calls below show that it was not added.
    EXPECT_EQ(e.AddListener({}), 0u);

    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    calls.clear();
    EXPECT_TRUE(e.RemoveListener(b));
    EXPECT_FALSE(e.RemoveListener(b));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    calls.clear();
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(e.RemoveListener(a));
}

// The first listener removes the second and adds a third while the event is being raised. A -7 in
// the list would mean the removed one still ran, a 107 that the new one ran too early.
TEST(UiEventTest, ChangesWhileRaisingTakeEffectSafely) {
    UiEvent<int> e;
    std::vector<int> calls;
    ListenerId second = 0;
    e.AddListener([&](int v) {
        calls.push_back(v);
        e.RemoveListener(second);                                    // removed: does not run now
        e.AddListener([&](int w) { calls.push_back(100 + w); });  // added: runs next time
    });
    second = e.AddListener([&](int v) { calls.push_back(-v); });
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<int>{7}));

    // A listener that clears the list (a star re-binding its button) survives its own removal.
    UiEvent<> clear;
    int ran = 0;
    clear.AddListener([&] {
        clear.RemoveAllListeners();
        // Uses a capture after the listener has been removed, so the event has to keep the running
        // function alive until it returns.
        ++ran;
    });
    clear.AddListener([&] { ++ran; });
    clear.Invoke();
    EXPECT_EQ(ran, 1);
}

// A pointer change shows in the tint after the next frame, whereas SetInteractable recolours the
// image at once.
TEST_F(UiFixture, ButtonTintsWhilePressedAndWhenDisabled) {
    Button* b = MakeButton("b", {0, 0}, {300, 120}, nullptr);
    Image* image = b->gameObject().GetBehaviour<Image>();
    Input::Get().PointerDown(kCenter);
    Frame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(image->tint(), b->colors.pressed);
    Input::Get().PointerUp();
    Frame();
    EXPECT_EQ(image->tint(), b->colors.normal);
    b->SetInteractable(false);
    EXPECT_EQ(image->tint(), b->colors.disabled);
}

TEST_F(UiFixture, ToggleFlipsOnClickAndReportsRealChanges) {
    Image* box = MakeImage("soundToggle", {0, 0}, {100, 100});
    Toggle* t = box->gameObject().AddBehaviour<Toggle>();
    Image* mark = MakeImage("check", {0, 0}, {80, 80}, &box->gameObject());
    t->SetGraphic(mark);
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // SetGraphic applies the current state straight away: the toggle is off, so the mark is hidden
    // before any click.
    EXPECT_FALSE(mark->enabled());

    Tap(kCenter);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->enabled());
    t->SetIsOn(true);  // no change, no call
    t->SetIsOnWithoutNotify(false);
    Tap(kCenter);
    // Just the two taps are heard. The silent reset to false in between is why the second tap
    // reports true again.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float value, normalized;
};

// Normalized is (value - min) / (max - min), so the reversed range gives (2.5 - 10) / (0 - 10) =
// 0.75. An empty range would divide by zero and yields 0 instead.
TEST_F(UiFixture, SliderClampsAndMapsItsValue) {
    const SliderCase cases[] = {
        {0, 10, false, 2.5f, 2.5f, 0.25f},
        {0, 10, false, -3, 0, 0},
        {0, 10, false, 12, 10, 1},
        {0, 10, true, 6.6f, 7, 0.7f},
        {5, 5, false, 9, 5, 0},      // empty range
        {10, 0, false, 2.5f, 2.5f, 0.75f},  // reversed range
    };
    Image* bar = MakeImage("slider", {0, 0}, {1000, 40});
    Slider* s = bar->gameObject().AddBehaviour<Slider>();
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " set " << c.set);
        // Range and rounding are set before the value, so that it is clamped by this case's limits
        // and not by those of the case before.
        s->SetRange(c.min, c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value);
        EXPECT_FLOAT_EQ(s->normalizedValue(), c.normalized);
    }
}

TEST_F(UiFixture, SliderFollowsThePressAndTheDragAndLaysOutFillAndHandle) {
    Image* bar = MakeImage("slider", {0, 0}, {1000, 40});  // spans x 40..1040
    Slider* s = bar->gameObject().AddBehaviour<Slider>();
    RectTransform* fill = RectTransform::Create(*scene, "fill", &bar->gameObject());
    fill->SetSizeDelta({0, 0});
    s->SetFillRect(fill);
    s->SetRange(0, 100);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The press lies 250 units into the 1000 wide bar, a quarter of the range 0 to 100, and the
    // fill is as wide as that part.
    Tap({290, 1170});
    EXPECT_NEAR(s->value(), 25, 1e-3f);
    EXPECT_NEAR(fill->GetScreenRect().width, 250, 1e-2f);

    DragTo({290, 1170}, {1500, 1170});  // beyond the end: clamped
    EXPECT_FLOAT_EQ(s->value(), 100);
    EXPECT_FLOAT_EQ(heard.back(), 100);

    s->SetInteractable(false);
    Tap({290, 1170});
    EXPECT_FLOAT_EQ(s->value(), 100);
}

// Adds a 600 high view with 1600 high content hung from its top edge. The content's anchored y is
// the scroll offset: 0 shows the top and 1600 - 600 = 1000 the bottom.
class ScrollFixture : public UiFixture {
protected:
    void SetUp() override {
        // Has to run first, because the lines below build on the scene and root.
        UiFixture::SetUp();
        view = RectTransform::Create(*scene, "view", root());
        view->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});  // y 870..1470
        view->gameObject().AddBehaviour<Image>();
        scroll = view->gameObject().AddBehaviour<ScrollView>();
        content = RectTransform::Create(*scene, "content", &view->gameObject());
        content->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 1600});  // 1000 units to scroll
        scroll->SetContent(content);
    }
    RectTransform *view = nullptr, *content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollFixture, ContentStaysWithinItsLimits) {
    // Without inertia the content stops where the drag left it, so the exact offsets below hold.
    scroll->inertia = false;
    DragTo(kCenter, kCenter + Vec2{0, -300});  // pulling the top down past the start
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    DragTo(kCenter, kCenter + Vec2{300, 400});  // vertical only
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    // Two drags of 500 from 400 would reach 1400; the second is cut off at 1000. The normalized
    // position runs the other way, 1 at the top and 0 at the bottom.
    DragTo(kCenter + Vec2{0, -250}, kCenter + Vec2{0, 250});
    DragTo(kCenter + Vec2{0, -250}, kCenter + Vec2{0, 250});
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 1e-3f);  // the bottom reached
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);

    // A content shorter than the view stays at its top, whatever is set.
    content->SetSizeDelta({600, 200});
    content->SetAnchoredPosition({0, 150});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

// The drag's speed carries on after release and moves the content over 50 units further in 30
// frames. It then has to become exactly 0, not just very small, and the glide may not pass the
// lower limit of 1000.
TEST_F(ScrollFixture, ReleaseGlidesOnAndSlowsToAStop) {
    DragTo(kCenter, kCenter + Vec2{0, 200}, 4);  // 50 units a frame
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    for (int i = 0; i < 30; ++i) Frame();
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, released + 50);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition().y, 1000 + 1e-3f);
}

}  // namespace
}  // namespace engine::testing
