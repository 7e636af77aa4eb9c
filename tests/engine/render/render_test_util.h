#pragma once
// Shared set-up for render tests: the fixture resources and PNG reading.

#include <SDL_image.h>

#include <string>

#include "engine/core/math.h"

namespace engine::testing {

inline std::string RenderFixtures() { return std::string(CRUMBELLE_TESTS_DIR) + "/engine/render/fixtures"; }

// The pixel at (x, y) counted from the PNG's top-left, RGBA bytes; false when unreadable.
inline bool PngPixel(const std::string& file, int x, int yTop, uint8_t out[4], int* w = nullptr, int* h = nullptr) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    if (w) *w = s->w;
    if (h) *h = s->h;
    bool ok = x >= 0 && yTop >= 0 && x < s->w && yTop < s->h;
    if (ok) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + yTop * s->pitch + x * 4;
        for (int i = 0; i < 4; ++i) out[i] = p[i];
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::testing
