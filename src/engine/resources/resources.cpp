/*
 * Maps resource paths to files under an ordered list of roots, or inside one package, and reads
 * them. A lookup normalizes the path, walks the roots through HasFile and FilesIn, which hide
 * whether a disk folder or the index answers, and returns a name built by NameOf. ReadFile takes
 * such a name back and PathOf turns it into one that can be opened. SetRoots and UsePackage
 * replace the whole configuration, so names obtained earlier should not be carried across them.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/asset_index.h"
#include "engine/resources/sdl/asset_rwops.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Not owned; null makes Current() fall back to its empty instance.
Resources* gCurrent = nullptr;

// With the error_code overload a failed check counts as "not a file" instead of throwing.
bool IsFile(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Name without its last extension ("coin.svg" -> "coin"); a leading dot is not an extension.
std::string_view Stem(std::string_view file) {
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".hidden" stays whole.
    auto dot = file.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

// Keeps the dot, so the result compares directly with entries like ".svg"; a name without an
// extension gives "".
std::string_view Extension(std::string_view file) {
    auto dot = file.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : file.substr(dot);
}

// Regular, non-hidden files directly in `dir`, sorted.
std::vector<std::string> ListDirectory(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec) {
        // A root without the folder is usual; a folder that will not list (an APK's) is not.
        if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            Log::Error("Resources: cannot list the folder \"" + dir + "\" (" + ec.message() + ")");
        return out;
    }
    // increment(ec) does not throw on a filesystem error; the listing ends and the names gathered
    // so far are kept.
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.') out.push_back(std::move(name));
    }
    // Directory order is unspecified. FindFile takes the first matching stem and ListFolder the
    // first of equal rank, so both need this order to give repeatable results.
    std::sort(out.begin(), out.end());
    return out;
}

// An empty side adds no '/', so a package at "" yields relative names: "" and "index" give
// "index", not "/index".
std::string Join(const std::string& root, const std::string& path) {
    if (root.empty()) return path;
    return path.empty() ? root : root + "/" + path;
}

// "Sprites/coin" gives {"Sprites", "coin"}; "coin" gives {"", "coin"}, where "" is the root
// folder.
std::pair<std::string, std::string> SplitFolder(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

Resources::Resources(std::vector<std::string> roots) { SetRoots(std::move(roots)); }

// Keeps Current() from returning a destroyed object.
Resources::~Resources() {
    if (gCurrent == this) gCurrent = nullptr;
}

Resources& Resources::Current() {
    static Resources empty;
    return gCurrent ? *gCurrent : empty;
}

void Resources::SetCurrent(Resources* resources) { gCurrent = resources; }

void Resources::SetRoots(std::vector<std::string> roots) {
    // Lookups branch on packaged_ first, so package state has to go before plain roots can work.
    packaged_ = false;
    packageRoot_.clear();
    index_.reset();
    roots_.clear();
    // Stripping stops at one character, so "/a//" becomes "/a" while a lone "/" survives.
    for (auto& root : roots) {
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        if (!root.empty()) roots_.push_back(std::move(root));
    }
}

void Resources::UsePackage(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    packaged_ = true;
    packageRoot_ = root;
    // Exactly one root, the same as packageRoot_: NameOf leaves the root out of packaged names and
    // PathOf can put it back without knowing which root matched.
    roots_ = {root};
    // Dropped before the read, so a failure cannot leave the previous package's list in use.
    index_.reset();
    std::string error;
    std::string indexFile = Join(root, "index");
    if (auto text = ReadAllAndClose(OpenPath(indexFile), &error)) {
        index_ = std::make_unique<AssetIndex>(AssetIndex::Parse(*text, indexFile));
    } else {
        Log::Error("Resources: no asset index \"" + indexFile + "\" (" + error +
                   "); packaged files are found by their exact names only, and no folder lists anything");
    }
}

std::size_t Resources::indexedFiles() const { return index_ ? index_->size() : 0; }

// The inverse of NameOf in packaged mode: with root "pkg", "Sprites/coin.svg" becomes
// "pkg/Sprites/coin.svg". Absolute names pass unchanged.
std::string Resources::PathOf(const std::string& file) const {
    if (!packaged_ || file.empty() || file.front() == '/') return file;
    return Join(packageRoot_, file);
}

bool Resources::Indexed(const std::string& file) const { return packaged_ && index_ && index_->Contains(file); }

std::optional<std::string> Resources::ReadFile(const std::string& file) const {
    std::string error;
    SDL_RWops* rw = OpenAsset(*this, file);  // says itself when an indexed file is not there
    // OpenAsset has already logged this case, so returning here avoids a second error line. A null
    // stream for an unlisted file goes on, and ReadAllAndClose turns it into SDL's error text.
    if (!rw && Indexed(file)) return std::nullopt;
    std::optional<std::string> bytes = ReadAllAndClose(rw, &error);
    if (!bytes) Log::Error("Resources: cannot read \"" + PathOf(file) + "\" (" + error + ")");
    return bytes;
}

bool Resources::HasFile(const std::string& root, const std::string& rel) const {
    if (!packaged_) return IsFile(Join(root, rel));
    if (index_) return index_->Contains(rel);
    return CanOpenPath(Join(root, rel));  // no index: a file is there when it opens
}

std::vector<std::string> Resources::FilesIn(const std::string& root, const std::string& rel) const {
    if (!packaged_) return ListDirectory(Join(root, rel));
    std::vector<std::string> out;
    if (!index_) return out;
    for (const auto& name : index_->FilesIn(rel)) {
        // Matches the hidden-file rule of ListDirectory. HasFile has no such rule, so a hidden
        // file can still be found by its exact name.
        if (name[0] != '.') out.push_back(name);
    }
    return out;
}

std::string Resources::NameOf(const std::string& root, const std::string& rel) const {
    return packaged_ ? rel : Join(root, rel);
}

// "/a/./b//" becomes "a/b". Only a whole ".." component is refused, so "a..b" passes. "" and "/"
// give an empty string, which ListFolder takes as the root folder and the single-file lookups
// treat as no match.
std::optional<std::string> Resources::Normalize(std::string_view path) {
    std::string out;
    std::string_view rest = path;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            Log::Error("Resources: rejected path \"" + std::string(path) + "\" (\"..\" leaves the resource folders)");
            return std::nullopt;
        }
        if (!out.empty()) out.push_back('/');
        out.append(part);
    }
    return out;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) const {
    auto rel = Normalize(path);
    if (!rel || rel->empty()) return std::nullopt;
    // The candidates are tried together in one root before the next, so a .txt in an earlier root
    // beats a .json in a later one.
    auto file = FindFile(*rel, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto text = TryLoadText(path);
    if (!text) {
        std::string line = "Resources: text resource \"" + std::string(path) + "\" not found (looked for .json, .txt";
        line += " and the exact name in " + std::to_string(roots_.size()) + " folder(s))";
        Log::Error(line);
    }
    return text;
}

bool Resources::Exists(std::string_view path) const {
    auto rel = Normalize(path);
    if (!rel || rel->empty()) return false;
    // A scene template answers before any file is probed; without a current scene only files
    // count.
    if (Scene* scene = Scene::Current(); scene && scene->HasTemplate(*rel)) return true;
    return FindFile(*rel).has_value();
}

std::optional<std::string> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) const {
    auto rel = Normalize(path);
    if (!rel || rel->empty()) return std::nullopt;
    for (const auto& root : roots_) {
        if (!extensions.empty()) {
            for (const auto& ext : extensions) {
                if (HasFile(root, *rel + ext)) return NameOf(root, *rel + ext);
            }
            // Given extensions are exhaustive: the stem search below is only for calls without
            // them.
            continue;
        }
        if (HasFile(root, *rel)) return NameOf(root, *rel);
        auto [folder, name] = SplitFolder(*rel);
        // For "Sprites/coin" with coin.png and coin.svg in the folder, the sorted list makes
        // coin.png the match.
        for (const auto& file : FilesIn(root, folder)) {
            if (Stem(file) == name) return NameOf(root, Join(folder, file));
        }
    }
    return std::nullopt;
}

std::vector<ResourceFile> Resources::ListFolder(std::string_view path, const std::vector<std::string>& extensions) const {
    std::vector<ResourceFile> out;
    auto rel = Normalize(path);
    if (!rel) return out;
    // resource path -> (rank of the extension, file); earlier roots are never replaced.
    std::map<std::string, std::pair<std::size_t, std::string>> found;
    for (const auto& root : roots_) {
        // Kept per root because ranks compare only within one; a better extension in a later root
        // must not displace an earlier root's file.
        std::map<std::string, std::pair<std::size_t, std::string>> inRoot;
        for (const auto& file : FilesIn(root, *rel)) {
            std::size_t rank = 0;
            if (!extensions.empty()) {
                auto it = std::find(extensions.begin(), extensions.end(), Extension(file));
                if (it == extensions.end()) continue;
                // Position in the caller's list is the rank, lower being preferred; without a list
                // all files tie at 0.
                rank = static_cast<std::size_t>(it - extensions.begin());
            }
            std::string name = Join(*rel, std::string(Stem(file)));
            std::string fileName = NameOf(root, Join(*rel, file));
            auto [slot, fresh] = inRoot.try_emplace(name, rank, fileName);
            // With {".svg", ".png"}, coin.png arrives first with rank 1 and coin.svg then replaces
            // it with rank 0. On a tie the first, alphabetically earlier file stays.
            if (!fresh && rank < slot->second.first) slot->second = {rank, fileName};
        }
        // insert leaves an existing key alone, which is how the earlier root wins.
        for (auto& entry : inRoot) found.insert(std::move(entry));
    }
    out.reserve(found.size());
    // The map iterates in key order, so the result is already sorted by resource path.
    for (auto& [name, entry] : found) out.push_back({name, std::move(entry.second)});
    return out;
}

}  // namespace engine
