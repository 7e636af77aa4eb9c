/*
 * Picks the display check by the driver named in the environment: a named x11 or wayland needs its
 * own variable, another name passes, and with no name either variable is enough.
 */
#include "engine/platform/display_check.h"

#include <cstdlib>

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string cannot be built from null.
    return v ? v : "";
}

}  // namespace

DisplayEnvironment DisplayEnvironmentFromSystem() {
    return {Env("DISPLAY"), Env("WAYLAND_DISPLAY"), Env("SDL_VIDEODRIVER")};
}

std::string NoDisplayReason(const DisplayEnvironment& env) {
    const std::string& driver = env.videoDriver;
    if (driver == "x11") return env.display.empty() ? "SDL_VIDEODRIVER is x11 but DISPLAY is unset" : "";
    if (driver == "wayland")
        return env.waylandDisplay.empty() ? "SDL_VIDEODRIVER is wayland but WAYLAND_DISPLAY is unset" : "";
    if (!driver.empty()) return "";
    if (!env.display.empty() || !env.waylandDisplay.empty()) return "";
    return "DISPLAY and WAYLAND_DISPLAY are unset";
}

}  // namespace engine
