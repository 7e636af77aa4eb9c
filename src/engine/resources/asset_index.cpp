/*
 * Turns the text of an asset list into a set of whole paths and a map from each folder to the file
 * names directly in it. A non-blank line has to pass Fault before it enters either one, so both
 * hold relative paths without empty components. Parse sorts the names once, after the last line,
 * and FilesIn hands them out by reference.
 */
#include "engine/resources/asset_index.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

// Why `line` may not name a packaged file; empty when it may.
std::string Fault(std::string_view line) {
    // front() needs a non-empty line; Parse skips blank ones before it calls here.
    if (line.front() == '/') return "an absolute path";
    if (line.find('\\') != std::string_view::npos) return "a '\\' in it";
    if (line == "index") return "the index itself";
    std::string_view rest = line;
    // A trailing '/' leaves an empty last part and is refused, so an accepted line has a non-empty
    // file name.
    while (true) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") return "\"..\" leaves the assets";
        if (part.empty() || part == ".") return "an empty or \".\" folder";
        if (slash == std::string_view::npos) return {};
        rest = rest.substr(slash + 1);
    }
}

}  // namespace

AssetIndex AssetIndex::Parse(std::string_view text, std::string_view source) {
    AssetIndex index;
    std::size_t number = 0;
    while (!text.empty()) {
        // Counted before blank lines are skipped, so logged numbers match the text.
        ++number;
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string where = std::string(source) + ":" + std::to_string(number);
        if (std::string why = Fault(line); !why.empty()) {
            Log::Error("Resources: " + where + ": skipped \"" + std::string(line) + "\" (" + why + ")");
            continue;
        }
        std::string file(line);
        // The set catches a repeat before the folder list, which would keep both, is touched.
        if (!index.files_.insert(file).second) {
            Log::Warning("Resources: " + where + ": \"" + file + "\" is listed twice");
            continue;
        }
        auto slash = file.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
        index.folders_[folder].push_back(slash == std::string::npos ? file : file.substr(slash + 1));
    }
    for (auto& [folder, names] : index.folders_) std::sort(names.begin(), names.end());
    return index;
}

const std::vector<std::string>& AssetIndex::FilesIn(const std::string& folder) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<std::string> none;
    auto it = folders_.find(folder);
    return it == folders_.end() ? none : it->second;
}

}  // namespace engine
