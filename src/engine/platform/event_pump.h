#pragma once
// Between frames the app asks the event pump for what the system sent: input
// goes straight into engine::Input, app lifecycle comes back as PlatformEvents
// for the loop (and Platform::Deliver, which tells the scene).
//
// Coordinates: the pump converts window coordinates (top-left origin, y down)
// to logical screen pixels (bottom-left origin, y up) through a ScreenMapping.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Input;
class Video;

enum class AppEvent {
    Pause,        // minimized, hidden or sent to the background
    Resume,       // restored, shown or back in the foreground
    FocusGained,
    FocusLost,
    Quit,         // window closed or the system asked the app to end (Android: terminating)
    LowMemory,    // the system is short of memory: let go of what can be made again
};

struct PlatformEvents {
    std::vector<AppEvent> lifecycle;  // in arrival order (repeats included; Platform::Deliver skips them)
    bool quitRequested = false;
    bool windowResized = false;       // the window changed size: pass it to Video::OnWindowResized
    int windowWidth = 0, windowHeight = 0;  // the new size, in window coordinates

    bool Has(AppEvent e) const {
        for (AppEvent x : lifecycle) {
            if (x == e) return true;
        }
        return false;
    }
};

struct ScreenMapping {
    Vec2 logicalSize{1080, 2340};  // the --screen size
    // A mouse point in window coordinates (top-left origin) to screen px (bottom-left).
    // Empty: scaled by logicalSize / the window's size, y flipped.
    std::function<Vec2(Vec2 windowPoint)> windowToScreen;
    // A finger point normalized 0..1 over the window (top-left origin) to screen px.
    // Empty: times logicalSize, y flipped.
    std::function<Vec2(Vec2 normalized)> normalizedToScreen;

    // Maps through the video's own WindowToScreen (fingers via its windowSize()); the
    // video must outlive the pump.
    static ScreenMapping ForVideo(const Video& video);

    // The defaults above for a window of `windowSize` pixels.
    Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize) const;
    Vec2 NormalizedToScreen(Vec2 normalized) const;
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Drains the pending events: input into `input`, lifecycle into the result.
    virtual PlatformEvents Poll(Input& input) = 0;
};

// Headless: nothing arrives (the script driver feeds Input itself).
class NullEventPump : public EventPump {
public:
    PlatformEvents Poll(Input&) override { return {}; }
};

// The SDL event queue (SDL's video or events subsystem must be initialised).
std::unique_ptr<EventPump> CreateSdlEventPump(ScreenMapping mapping);

}  // namespace engine
