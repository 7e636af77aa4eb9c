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
//
// Packaged mode (UsePackage; the only mode on Android): the one root is a package
// with no folders to list, so what it holds comes from its asset index, and its
// files are read through SDL_RWops only. FindFile and ListFolder then name a file
// by its path inside the package ("Sprites/coin.svg"), which only OpenAsset and
// ReadFile open: a loader that reached for stdio would find nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetIndex;

// One file of a folder listing.
struct ResourceFile {
    std::string path;  // resource path without extension, e.g. "Sprites/Coins/coin"
    std::string file;  // full file name of the winning root, e.g. ".../assets/Sprites/Coins/coin.svg"
                       // (packaged: "Sprites/Coins/coin.svg")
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

    // Packaged mode on the package at `root` ("" on Android: the APK's assets), in
    // place of every root. Reads `root`/index through SDL_RWops; without one (logged)
    // files are found only by their exact names and no folder lists anything.
    void UsePackage(std::string root);
    bool packaged() const { return packaged_; }
    // Entries of the package's index (0 outside packaged mode or without an index).
    std::size_t indexedFiles() const;

    // True when packaged and the index lists `file` (a name from FindFile or ListFolder).
    bool Indexed(const std::string& file) const;
    // The name SDL_RWFromFile opens for a file name from FindFile or ListFolder.
    std::string PathOf(const std::string& file) const;
    // Every byte of a file named by FindFile or ListFolder, read through SDL_RWops.
    // A file that does not open or read is logged (naming the index when it lists it).
    std::optional<std::string> ReadFile(const std::string& file) const;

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
    // A file (`rel` below the root) is there: the index or a probe in packaged mode.
    bool HasFile(const std::string& root, const std::string& rel) const;
    // The file names directly in folder `rel` of `root`, sorted, hidden ones left out.
    std::vector<std::string> FilesIn(const std::string& root, const std::string& rel) const;
    // The name FindFile gives `rel` of `root`.
    std::string NameOf(const std::string& root, const std::string& rel) const;

    std::vector<std::string> roots_;
    bool packaged_ = false;
    std::string packageRoot_;
    std::unique_ptr<AssetIndex> index_;  // null: packaged without an index
};

}  // namespace engine
