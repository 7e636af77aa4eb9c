/*
 * Turns top-left window points into bottom-left screen points, through the supplied functions when
 * set and by plain scaling otherwise.
 */
#include "engine/platform/event_pump.h"

namespace engine {

Vec2 ScreenMapping::WindowToScreen(Vec2 windowPoint, Vec2 windowSize) const {
    if (windowToScreen) return windowToScreen(windowPoint);
    // A 540 wide window under a 1080 wide screen gives 2; a zero size gives 1 and avoids the
    // division.
    float sx = windowSize.x > 0 ? logicalSize.x / windowSize.x : 1;
    float sy = windowSize.y > 0 ? logicalSize.y / windowSize.y : 1;
    return {windowPoint.x * sx, logicalSize.y - windowPoint.y * sy};
}

Vec2 ScreenMapping::NormalizedToScreen(Vec2 normalized) const {
    if (normalizedToScreen) return normalizedToScreen(normalized);
    return {normalized.x * logicalSize.x, (1 - normalized.y) * logicalSize.y};
}

}  // namespace engine
