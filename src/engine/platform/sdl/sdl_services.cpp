/*
 * Wraps three SDL calls as plain functions; outside Android builds SystemBack does nothing, and
 * its false tells the caller so.
 */
#include "engine/platform/sdl/sdl_services.h"

#include <SDL.h>

namespace engine::sdl {

bool OpenUrl(const std::string& url, std::string* error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    *error = SDL_GetError();
    return false;
}

std::string PlatformName() { return SDL_GetPlatform(); }

bool SystemBack() {
#ifdef __ANDROID__
    SDL_AndroidBackButton();
    return true;
#else
    return false;
#endif
}

}  // namespace engine::sdl
