// The event pump's coordinate mapping taken from the render video, which knows
// how the logical screen is fitted into the window.

#include "engine/platform/event_pump.h"
#include "engine/render/video.h"

namespace engine {

ScreenMapping ScreenMapping::ForVideo(const Video& video) {
    ScreenMapping m;
    m.logicalSize = video.size();
    const Video* v = &video;
    m.windowToScreen = [v](Vec2 windowPoint) { return v->WindowToScreen(windowPoint); };
    m.normalizedToScreen = [v](Vec2 n) {
        Vec2 size = v->windowSize();
        return v->WindowToScreen({n.x * size.x, n.y * size.y});
    };
    return m;
}

}  // namespace engine
