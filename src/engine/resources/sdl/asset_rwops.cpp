#include "engine/resources/sdl/asset_rwops.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {

SDL_RWops* OpenAsset(const std::string& file) { return OpenAsset(Resources::Current(), file); }

SDL_RWops* OpenAsset(const Resources& resources, const std::string& file) {
    SDL_RWops* rw = OpenPath(resources.PathOf(file));
    if (!rw && resources.Indexed(file)) {
        // A broken package: the loader falls back as for any missing file, and this says why.
        std::string why = SDL_GetError();
        Log::Error("Resources: \"" + file + "\" is in the asset index but cannot be read from the package (" + why +
                   ")");
        SDL_SetError("%s", why.c_str());
    }
    return rw;
}

SDL_RWops* OpenPath(const std::string& path) { return SDL_RWFromFile(path.c_str(), "rb"); }

bool CanOpenPath(const std::string& path) {
    SDL_RWops* rw = OpenPath(path);
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

std::optional<std::string> ReadAllAndClose(SDL_RWops* rw, std::string* error) {
    if (!rw) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    std::string bytes;
    // The size is only a hint (a pipe or a compressed asset may not know it).
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) bytes.reserve(std::size_t(size));
    char buf[65536];
    std::size_t got;
    while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) bytes.append(buf, got);
    // SDL_RWread returns 0 at the end and on an error alike: a file that ends short
    // of its known size failed.
    const bool failed = size > 0 && Sint64(bytes.size()) < size;
    std::string why = failed ? SDL_GetError() : "";
    SDL_RWclose(rw);
    if (failed) {
        if (error) *error = why.empty() ? "the read ended early" : why;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
