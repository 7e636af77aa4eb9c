#pragma once
// The list of the packaged assets, made by the build from the assets folder: one
// file per line, its path below the assets root ("Sprites/coin.svg"). A package
// (an APK) has no folder to list, so every listing and every "is it there" of a
// packaged root is answered from this list.

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class AssetIndex {
public:
    AssetIndex() = default;

    // Reads `text` (lines; '\r' before the newline and blank lines are ignored).
    // A line that could leave the root (absolute, "..", a '\\', an empty or "."
    // component) or names the index itself is dropped with a log line naming
    // `source` and the line's number; so is a repeated line.
    static AssetIndex Parse(std::string_view text, std::string_view source);

    bool Contains(const std::string& file) const { return files_.count(file) != 0; }
    // The file names (no folder) directly in `folder` ("" is the root), sorted.
    const std::vector<std::string>& FilesIn(const std::string& folder) const;
    std::size_t size() const { return files_.size(); }

private:
    std::unordered_set<std::string> files_;
    std::map<std::string, std::vector<std::string>, std::less<>> folders_;
};

}  // namespace engine
