#include "engine/render/sdl/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine::image {

namespace {

bool EndsWithNoCase(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    }
    return true;
}

SDL_Surface* Load(const std::string& fileName, int w, int h, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(fileName.c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* s = nullptr;
    if (IsVector(fileName)) {
        s = (w || h) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
    } else {
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) error = IMG_GetError();
    return s;
}

}  // namespace

bool IsVector(const std::string& fileName) { return EndsWithNoCase(fileName, ".svg"); }

bool NaturalSize(const std::string& fileName, int& width, int& height) {
    std::string error;
    SDL_Surface* s = Load(fileName, 0, 0, error);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

bool Decode(const std::string& fileName, int width, int height, Pixels& out, std::string& error) {
    SDL_Surface* s = Load(fileName, width, height, error);
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + std::size_t(y) * out.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, std::size_t(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine::image
