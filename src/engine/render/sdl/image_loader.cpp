#include "engine/render/sdl/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/resources/sdl/asset_rwops.h"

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
    SDL_RWops* rw = OpenAsset(fileName);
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

bool SvgHeaderSize(const std::string& text, int& width, int& height) {
    std::size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    std::size_t end = text.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(start, end - start);
    auto attribute = [&](const char* name, int& out) {
        // ` name="..."` (or single quotes); a longer name ending the same (stroke-width) is not it.
        const std::string key = std::string(name) + "=";
        for (std::size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            std::size_t q = at + key.size();
            if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return false;
            std::size_t close = tag.find(tag[q], q + 1);
            if (close == std::string::npos) return false;
            std::string value = tag.substr(q + 1, close - q - 1);
            if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
            if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos) return false;
            char* rest = nullptr;
            double v = std::strtod(value.c_str(), &rest);
            if (!rest || *rest != '\0' || !(v > 0) || v > 65536) return false;
            out = int(std::ceil(float(v)));
            return true;
        }
        return false;
    };
    int w = 0, h = 0;
    if (!attribute("width", w) || !attribute("height", h)) return false;
    width = w;
    height = h;
    return true;
}

bool NaturalSize(const std::string& fileName, int& width, int& height) {
    if (IsVector(fileName)) {
        // The root element sits in the first few hundred bytes.
        if (SDL_RWops* rw = OpenAsset(fileName)) {
            std::string head(4096, '\0');
            head.resize(SDL_RWread(rw, head.data(), 1, head.size()));
            SDL_RWclose(rw);
            if (SvgHeaderSize(head, width, height)) return true;
        }
    }
    std::string error;
    SDL_Surface* s = Load(fileName, 0, 0, error);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

bool Decode(const std::string& fileName, int width, int height, Pixels& out, std::string& error) {
    out.reset();
    SDL_Surface* s = Load(fileName, width, height, error);
    if (!s) return false;
    // The SVG rasterizer already writes RGBA32 rows without padding: used as it is.
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 || s->pitch != s->w * 4 || SDL_MUSTLOCK(s)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) {
            error = SDL_GetError();
            return false;
        }
        s = rgba;
        if (s->pitch != s->w * 4 || SDL_MUSTLOCK(s)) {
            SDL_FreeSurface(s);
            error = "unexpected row padding";
            return false;
        }
    }
    out.width = s->w;
    out.height = s->h;
    out.rgba = static_cast<const uint8_t*>(s->pixels);
    out.owner = std::shared_ptr<void>(s, [](void* p) { SDL_FreeSurface(static_cast<SDL_Surface*>(p)); });
    return true;
}

}  // namespace engine::image
