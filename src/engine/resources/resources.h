#pragma once
// Read-only resources by path: "Levels/level12", "UIPrefabs/BoosterPopup",
// "Sprites/coin". A path maps to files under the search roots, in order: the
// --resources directories as given, then the shipped assets directory. The first
// root that has a match wins, so a --resources directory overrides shipped files.
//
// Paths use '/', have no leading '/', and may not contain ".." components (such
// paths are rejected with a log line). Extension inference, within each root:
//   LoadText:  path + ".json", path + ".txt", then the path exactly as given;
//   FindFile:  path + each of the given extensions, in the order given.
// Exists and FindFile are quiet; LoadText logs a missing resource (TryLoadText
// does not).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One file of a folder listing.
struct ResourceFile {
    std::string path;  // resource path without extension, e.g. "Sprites/Coins/coin"
    std::string file;  // full file name of the winning root, e.g. ".../assets/Sprites/Coins/coin.svg"
};

class Resources {
public:
    // `roots` in search order (override directories first, shipped assets last).
    explicit Resources(std::vector<std::string> roots = {});
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The resources the game uses, set by the app at start; without one, an empty
    // set of roots (nothing is found).
    static Resources& Current();
    // Makes `resources` current (null: back to the empty one). Not owned.
    static void SetCurrent(Resources* resources);

    // The search roots, in order; SetRoots drops trailing '/' and empty roots.
    const std::vector<std::string>& Roots() const { return roots_; }
    void SetRoots(std::vector<std::string> roots);

    // The text of a text resource (see the order above); a missing one is logged.
    std::optional<std::string> LoadText(std::string_view path) const;
    // The same without the log line for a missing resource.
    std::optional<std::string> TryLoadText(std::string_view path) const;

    // True when a template is registered under `path` on Scene::Current(), or a file
    // exists at `path` exactly or as `path` + any extension, in any root. Quiet.
    bool Exists(std::string_view path) const;

    // The full name of the first file `path` + extension (extensions like ".svg";
    // "" means the path exactly), roots outer, extensions inner. Empty extensions:
    // the exact path, then any extension (alphabetical). nullopt when none. Quiet.
    std::optional<std::string> FindFile(std::string_view path, const std::vector<std::string>& extensions = {}) const;

    // Every file directly in folder `path` across all roots, one entry per resource
    // path (the earlier root wins; within a root the earlier extension of
    // `extensions`, else the alphabetically first), sorted by resource path.
    // With `extensions`, only files with one of them. Hidden files are skipped.
    std::vector<ResourceFile> ListFolder(std::string_view path, const std::vector<std::string>& extensions = {}) const;

private:
    // "a/b" from "/a//b/"; nullopt (logged) for ".." components.
    static std::optional<std::string> Normalize(std::string_view path);

    std::vector<std::string> roots_;
};

}  // namespace engine
