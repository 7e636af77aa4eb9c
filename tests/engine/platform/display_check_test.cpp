/*
 * Checks, from a table of environment values, when NoDisplayReason refuses a window and the exact
 * message it gives.
 */
#include "engine/platform/display_check.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DisplayCheck, AWindowIsAskedForOnlyWhereADisplayCanShowIt) {
    struct Case {
        DisplayEnvironment env;
        const char* reason;  // empty: a window may open
    };
    // The strings are DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER. With x11 requested, a
    // WAYLAND_DISPLAY value does not make up for an unset DISPLAY, so that row still gets a
    // reason.
    const Case cases[] = {
        {{"", "", ""}, "DISPLAY and WAYLAND_DISPLAY are unset"},
        {{":0", "", ""}, ""},
        {{"", "wayland-0", ""}, ""},
        {{"", "", "x11"}, "SDL_VIDEODRIVER is x11 but DISPLAY is unset"},
        {{"", ":0-unused", "x11"}, "SDL_VIDEODRIVER is x11 but DISPLAY is unset"},
        {{":0", "", "wayland"}, "SDL_VIDEODRIVER is wayland but WAYLAND_DISPLAY is unset"},
        {{"", "", "kmsdrm"}, ""},  // the user's own choice of driver is trusted
        {{"", "", "offscreen"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoDisplayReason(c.env), c.reason)
            << "DISPLAY=" << c.env.display << " WAYLAND_DISPLAY=" << c.env.waylandDisplay
            << " SDL_VIDEODRIVER=" << c.env.videoDriver;
    }
}

}  // namespace
}  // namespace engine
