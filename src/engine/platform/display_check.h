#pragma once
// Whether a window can be opened at all, decided from the environment before SDL is
// asked: without a display SDL would fail late (or fall back to a driver nobody sees),
// after the log has filled the terminal. Pure, so tests give it any environment.

#include <string>

namespace engine {

struct DisplayEnvironment {
    std::string display;         // $DISPLAY (X11)
    std::string waylandDisplay;  // $WAYLAND_DISPLAY
    std::string videoDriver;     // $SDL_VIDEODRIVER, when the user names one
};

// The process environment's values (unset reads as empty).
DisplayEnvironment DisplayEnvironmentFromSystem();

// Empty when a window can be asked for; else why not, as a short phrase
// ("DISPLAY and WAYLAND_DISPLAY are unset"). A video driver named in SDL_VIDEODRIVER
// other than x11 or wayland (kmsdrm, offscreen, ...) is the user's choice and is trusted.
std::string NoDisplayReason(const DisplayEnvironment& env);

}  // namespace engine
