/*
 * Works out where the assets and the private storage live, reporting failure as an empty string
 * that the caller has to test.
 */
#include "app/app_paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef CRUMBELLE_ASSETS_DIR
#define CRUMBELLE_ASSETS_DIR ""
#endif

namespace Qorbin::App {
namespace fs = std::filesystem;

namespace {

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// Prefers the link Linux keeps to the running binary, which holds even when argv0 is a bare
// command name; argv0 is the fallback.
fs::path ExecutableDir(const std::string& argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

}  // namespace

std::string FindAssetsDir(const std::string& argv0) {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("CRUMBELLE_ASSETS"); env && *env) candidates.emplace_back(env);
    candidates.emplace_back(CRUMBELLE_ASSETS_DIR);
    fs::path exe = ExecutableDir(argv0);
    if (!exe.empty()) {
        candidates.push_back(exe / "../../../assets");
        candidates.push_back(exe / "../assets");
        candidates.push_back(exe / "assets");
    }
    // The first candidate that is a directory wins, so the environment variable comes before the
    // built-in path and the folders near the executable.
    for (const auto& c : candidates) {
        if (IsDir(c)) {
            std::error_code ec;
            fs::path canonical = fs::weakly_canonical(c, ec);
            return (ec ? c : canonical).string();
        }
    }
    return {};
}

// Overrides keep their order and come before the assets.
std::vector<std::string> ResourceRoots(const std::vector<std::string>& overrides, const std::string& assets) {
    std::vector<std::string> roots = overrides;
    if (!assets.empty()) roots.push_back(assets);
    return roots;
}

std::string DefaultStorageDir() {
    // The only SDL call of the app: SDL_GetPrefPath needs no initialised subsystem.
    char* path = SDL_GetPrefPath("Qorbin", "Crumbelle");
    if (!path) return {};
    std::string dir = path;
    // SDL owns the buffer, so it is freed once copied. Trailing slashes then go, but a lone "/"
    // stays.
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace Qorbin::App
