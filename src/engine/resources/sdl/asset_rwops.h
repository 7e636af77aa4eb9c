#pragma once
// Opening resource files through SDL_RWops, the one way into an APK's assets
// (SDL reaches Android's asset manager for a relative name).

#include <optional>
#include <string>

struct SDL_RWops;

namespace engine {

class Resources;

// Opens a file name as Resources::Current() hands them out (FindFile, ListFolder):
// a packaged asset by its path inside the package, any other by its full name.
// Null, with SDL_GetError() saying why, when it does not open (logged when the
// asset index lists the file). Callable from the
// picture workers: it only reads the resources' settings, fixed at start.
SDL_RWops* OpenAsset(const std::string& file);
// The same for a file of `resources`.
SDL_RWops* OpenAsset(const Resources& resources, const std::string& file);

// Opens the file SDL_RWFromFile names `path` (relative: inside the APK on Android).
SDL_RWops* OpenPath(const std::string& path);
// True when `path` opens; it is closed again.
bool CanOpenPath(const std::string& path);

// Every byte of `rw`, which it closes (null gives nullopt). nullopt with `error`
// set when a read fails.
std::optional<std::string> ReadAllAndClose(SDL_RWops* rw, std::string* error = nullptr);

}  // namespace engine
