// SDL events to engine::Input calls and app lifecycle events.
//
// The mouse is pointer 0; fingers get small ids from 1 while they are down.
// SDL copies touches into mouse events and (where asked) mouse into touches;
// those copies are dropped so one finger is never two pointers.

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/input/input.h"
#include "engine/platform/event_pump.h"

namespace engine {
namespace {

// Letters map by their distance from SDLK_a, so Key::A to Key::Z must stay adjacent and in
// alphabetical order: SDLK_c lies 2 further on and gives Key::C.
Key TranslateKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_F1: return Key::F1;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        default: return Key::Unknown;
    }
}

// Remembers across polls which pointers are down, because a press and its release often arrive in
// different frames and a loss of focus has to lift whatever is still held.
class SdlEventPump : public EventPump {
public:
    explicit SdlEventPump(ScreenMapping mapping) : mapping_(std::move(mapping)) {}

    PlatformEvents Poll(Input& input) override {
        PlatformEvents out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e, input, out);
        return out;
    }

private:
    // Scales by the window's size at the time of the call, so a resize needs no notice here. With
    // the default mapping, a 540 px wide window and a logical width of 1080 turn x = 270 into 540.
    // If SDL no longer knows the window, the logical size stands in and the scale is 1.
    Vec2 MousePoint(Uint32 windowId, int x, int y) const {
        Vec2 size = mapping_.logicalSize;
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            size = {static_cast<float>(ww), static_cast<float>(wh)};
        }
        return mapping_.WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, size);
    }

    // Returns the small id for an SDL finger, or -1 when the finger is unknown and `assign` is
    // false. Ids start at 1 because 0 is the mouse, and freed ones are used again: with 1 and 3
    // held, the next finger gets 2.
    int FingerId(SDL_FingerID f, bool assign) {
        auto it = fingers_.find(f);
        if (it != fingers_.end()) return it->second;
        if (!assign) return -1;
        int id = 1;  // the smallest id no finger holds
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) {
            ++id;
        }
        fingers_[f] = id;
        return id;
    }

    // A paused or unfocused app never sees the matching up events; lift everything held.
    void ReleaseAll(Input& input) {
        if (mouseDown_) input.PointerUp(0);
        mouseDown_ = false;
        for (auto& [f, id] : fingers_) input.PointerUp(id);
        // Cleared only after the loop has used the ids. A finger still on the glass is now
        // unknown, so its later motion and up events are ignored until it goes down again.
        fingers_.clear();
    }

    void Lifecycle(AppEvent ev, Input& input, PlatformEvents& out) {
        out.lifecycle.push_back(ev);
        // Runs while the queue is still being drained, so the lifts reach Input before any event
        // that follows in the same poll.
        if (ev == AppEvent::Pause || ev == AppEvent::FocusLost) ReleaseAll(input);
        if (ev == AppEvent::Quit) out.quitRequested = true;
    }

    void Handle(const SDL_Event& e, Input& input, PlatformEvents& out) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Right and middle clicks stop here, as Input only knows button 0.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input.PointerDown(MousePoint(e.button.windowID, e.button.x, e.button.y), 0);
                    mouseDown_ = true;
                } else {
                    // The release carries its own position while PointerUp takes none, so the
                    // pointer is moved there first; otherwise the tap would end at the last motion
                    // point.
                    input.PointerMove(MousePoint(e.button.windowID, e.button.x, e.button.y), 0);
                    input.PointerUp(0);
                    mouseDown_ = false;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Sent whether or not the button is held, so hovering also reports a position.
                input.PointerMove(MousePoint(e.motion.windowID, e.motion.x, e.motion.y), 0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                Vec2 p = mapping_.NormalizedToScreen({e.tfinger.x, e.tfinger.y});
                // Only a finger going down may claim an id; motion or up from a finger not in the
                // map yields -1 and is dropped.
                int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    input.PointerDown(p, id);
                } else if (e.type == SDL_FINGERMOTION) {
                    input.PointerMove(p, id);
                } else {
                    input.PointerMove(p, id);
                    input.PointerUp(id);
                    // Frees the id once Input has seen the lift. The map is keyed by SDL's finger
                    // id, not by the small one.
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;  // holding a key is one press
                input.KeyDown(TranslateKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                input.KeyUp(TranslateKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                // Text comes apart from key presses because SDL has already applied the keyboard
                // layout and any input method; one event may hold several UTF-8 bytes.
                input.TextTyped(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: Lifecycle(AppEvent::Pause, input, out); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: Lifecycle(AppEvent::Resume, input, out); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Lifecycle(AppEvent::FocusGained, input, out); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Lifecycle(AppEvent::FocusLost, input, out); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Several resizes in one poll overwrite each other, so the loop sees only
                        // the last size.
                        out.windowResized = true;
                        out.windowWidth = e.window.data1;
                        out.windowHeight = e.window.data2;
                        break;
                    default: break;
                }
                break;
            // Mobile systems may report the same switch through window events as well; both are
            // listed, and Platform::Deliver skips the repeat.
            case SDL_APP_WILLENTERBACKGROUND: Lifecycle(AppEvent::Pause, input, out); break;
            case SDL_APP_DIDENTERFOREGROUND: Lifecycle(AppEvent::Resume, input, out); break;
            case SDL_APP_TERMINATING:
            case SDL_QUIT: Lifecycle(AppEvent::Quit, input, out); break;
            case SDL_APP_LOWMEMORY: Lifecycle(AppEvent::LowMemory, input, out); break;
            default: break;
        }
    }

    ScreenMapping mapping_;
    // SDL finger id to the id Input sees; an entry lasts only while its finger is down.
    std::map<SDL_FingerID, int> fingers_;
    // Lets ReleaseAll lift the mouse only if a left press was passed on and not yet released.
    bool mouseDown_ = false;
};

}  // namespace

std::unique_ptr<EventPump> CreateSdlEventPump(ScreenMapping mapping) {
    return std::make_unique<SdlEventPump>(std::move(mapping));
}

}  // namespace engine
