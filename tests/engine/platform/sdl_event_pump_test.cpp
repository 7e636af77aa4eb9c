// Feeds synthetic SDL events through the pump; no window, only SDL's event queue.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/event_pump.h"

namespace engine {
namespace {

// The helpers only queue events; nothing reaches input until a test calls Poll. Input::Get() hands
// out one shared object, so it is reset before and after each test, or a press left held by one
// test would show up in the next.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Empties the queue first, since the tests compare the whole lifecycle list and a leftover
        // event would add an entry.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.Reset();
        ScreenMapping mapping;
        // Expected positions derive from this size: window y runs down and input y runs up, so a
        // mouse y of 40 becomes 2340 - 40 = 2300.
        mapping.logicalSize = {1080, 2340};
        pump = CreateSdlEventPump(mapping);
    }
    void TearDown() override {
        input.Reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        // SDL copies the event into its queue, so a local is enough and a test may change and push
        // the same one again.
        SDL_PushEvent(&e);
    }
    // Takes x and y as fractions of the window from its top-left corner, as SDL reports touches,
    // not pixels.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    Input& input = Input::Get();
    std::unique_ptr<EventPump> pump;
};

TEST_F(SdlEventPumpTest, MouseTapArrivesBottomLeftAndTouchCopiesAreDropped) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    Mouse(SDL_MOUSEBUTTONUP, 100, 40);
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID);  // SDL's copy of a finger
    pump->Poll(input);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButtonUp());
    // Had the touch copy got through, the pointer would be at (500, 1840) instead.
    EXPECT_EQ(input.mousePosition(), Vec2(100, 2300));
    // EndFrame drops the one-frame press; the queue is empty by now, so the second Poll must not
    // bring it back.
    input.EndFrame();
    pump->Poll(input);
    EXPECT_FALSE(input.GetMouseButtonDown());
}

TEST_F(SdlEventPumpTest, FingersMapFromNormalizedWindowCoordinates) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    pump->Poll(input);
    EXPECT_TRUE(input.GetMouseButtonDown());
    // 0.5 * 1080 = 540 across, and 2340 - 0.25 * 2340 = 1755 up.
    EXPECT_EQ(input.mousePosition(), Vec2(540, 1755));
    ASSERT_EQ(input.touchCount(), 1);
    // SDL's id 77 is not passed on; the touch carries the input's own number, 1.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    input.EndFrame();
    Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    pump->Poll(input);
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_EQ(input.mousePosition(), Vec2(540, 1170));
}

TEST_F(SdlEventPumpTest, LifecycleEventsComeBackInOrderAndPauseLiftsThePointer) {
    // No button-up is ever queued, so the release checked at the end can only come from the pause.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 540;
    resize.window.data2 = 1170;
    SDL_PushEvent(&resize);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    PlatformEvents ev = pump->Poll(input);
    // Minimizing and entering the background each give their own Pause, unmerged. The resize adds
    // nothing here and shows only in the window fields.
    EXPECT_EQ(ev.lifecycle, (std::vector<AppEvent>{AppEvent::Pause, AppEvent::Pause, AppEvent::Resume,
                                                   AppEvent::FocusLost, AppEvent::Quit}));
    EXPECT_TRUE(ev.quitRequested);
    EXPECT_TRUE(ev.windowResized);
    EXPECT_EQ(ev.windowWidth, 540);
    EXPECT_EQ(ev.windowHeight, 1170);
    EXPECT_TRUE(input.GetMouseButtonUp());  // no stuck press after coming back
    input.EndFrame();
    EXPECT_FALSE(input.GetMouseButton());
}

// What Android sends: the app about to be killed quits (and so saves), and a
// memory warning comes through on its own, ending nothing.
TEST_F(SdlEventPumpTest, AndroidTerminatingQuitsAndLowMemoryArrives) {
    struct Case {
        Uint32 type;
        std::vector<AppEvent> expected;
        bool quits;
    };
    for (const Case& c : {Case{SDL_APP_TERMINATING, {AppEvent::Quit}, true},
                          Case{SDL_APP_LOWMEMORY, {AppEvent::LowMemory}, false},
                          Case{SDL_APP_DIDENTERFOREGROUND, {AppEvent::Resume}, false}}) {
        SDL_Event e{};
        e.type = c.type;
        SDL_PushEvent(&e);
        // Each Poll returns just what was queued since the last, so one pump serves all three
        // cases.
        PlatformEvents ev = pump->Poll(input);
        EXPECT_EQ(ev.lifecycle, c.expected) << "event " << c.type;
        EXPECT_EQ(ev.quitRequested, c.quits) << "event " << c.type;
    }
}

TEST_F(SdlEventPumpTest, KeysAndText) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&e);
    // Android's back key is expected as Escape.
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.key.keysym.sym = SDLK_d;
    e.key.repeat = 1;  // a held key's auto-repeat is not a press
    SDL_PushEvent(&e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "r", sizeof(t.text.text));
    SDL_PushEvent(&t);
    pump->Poll(input);
    EXPECT_TRUE(input.GetKeyDown(Key::R));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::D));
    // Only the text event feeds inputString; the three key events before it add no characters.
    EXPECT_EQ(input.inputString(), "r");
}

}  // namespace
}  // namespace engine
