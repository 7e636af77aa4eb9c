#include "engine/storage/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

Storage* gCurrent = nullptr;
Storage::FolderSyncObserver gFolderSyncObserver;

std::string Quote(std::string_view s) {
    std::string out = "\"";
    out.append(s);
    out.push_back('"');
    return out;
}

void LogErrno(std::string_view action, const std::string& path, int err) {
    std::string line = "Storage: cannot ";
    line.append(action);
    line.append(" ");
    line.append(Quote(path));
    line.append(": ");
    line.append(std::strerror(err));
    Log::Error(line);
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    if (gFolderSyncObserver) gFolderSyncObserver(folder);
}

bool IsTemporaryName(std::string_view file) {
    return file.size() > 5 && file.front() == '.' && file.ends_with(".tmp");
}

// Splits "a/b/c.json" into "a/b" and "c.json".
std::pair<std::string, std::string> SplitFolder(const std::string& relative) {
    auto slash = relative.rfind('/');
    if (slash == std::string::npos) return {"", relative};
    return {relative.substr(0, slash), relative.substr(slash + 1)};
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

Storage::Storage(std::string directory) {
    if (directory.empty()) return;
    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(directory), ec);
    if (ec) dir = fs::path(directory);
    dir = dir.lexically_normal();
    directory_ = dir.string();
    while (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
    fs::create_directories(directory_, ec);
    valid_ = fs::is_directory(directory_, ec);
    if (!valid_) {
        Log::Error("Storage: cannot use " + Quote(directory_) + " as the storage directory" +
                   (ec ? ": " + ec.message() : std::string()));
        return;
    }
    RemoveStaleTemporaries();
    FinishPendingGroup();
}

Storage::~Storage() {
    if (gCurrent == this) gCurrent = nullptr;
}

Storage& Storage::Current() {
    static Storage unconfigured{std::string()};
    return gCurrent ? *gCurrent : unconfigured;
}

void Storage::SetCurrent(Storage* storage) { gCurrent = storage; }

void Storage::SetFolderSyncObserver(FolderSyncObserver observer) { gFolderSyncObserver = std::move(observer); }

std::optional<std::string> Storage::Normalize(std::string_view name, std::string_view what) const {
    if (!valid_) {
        Log::Error("Storage: no storage directory; cannot " + std::string(what) + " " + Quote(name));
        return std::nullopt;
    }
    auto reject = [&](const char* why) -> std::optional<std::string> {
        Log::Error("Storage: rejected file name " + Quote(name) + " (" + why + ")");
        return std::nullopt;
    };
    if (name.find('\0') != std::string_view::npos) return reject("contains a NUL byte");
    std::string_view rest = name;
    if (rest.starts_with('/')) {
        if (!(rest.starts_with(directory_) && rest.size() > directory_.size() && rest[directory_.size()] == '/'))
            return reject("an absolute path outside the storage directory");
        rest.remove_prefix(directory_.size());
    }
    std::string out;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") return reject("a \"..\" component leaves the storage directory");
        if (!out.empty()) out.push_back('/');
        out.append(part);
    }
    if (out.empty()) return reject("empty");
    return out;
}

std::optional<std::string> Storage::PathOf(std::string_view name) const {
    auto rel = Normalize(name, "find");
    if (!rel) return std::nullopt;
    return directory_ + "/" + *rel;
}

bool Storage::Exists(std::string_view name) const {
    auto rel = Normalize(name, "look for");
    if (!rel) return false;
    if (held_) {
        if (const auto* file = held_->Find(*rel)) return file->has_value();
    }
    std::error_code ec;
    return fs::is_regular_file(directory_ + "/" + *rel, ec);
}

std::optional<std::string> Storage::ReadAllText(std::string_view name) const {
    auto rel = Normalize(name, "read");
    if (!rel) return std::nullopt;
    if (held_) {
        if (const auto* file = held_->Find(*rel)) return *file;
    }
    std::string path = directory_ + "/" + *rel;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) LogErrno("read", path, errno);
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            LogErrno("read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

bool Storage::WriteAtomic(const std::string& relative, std::string_view text) {
    auto [folder, file] = SplitFolder(relative);
    std::string parent = folder.empty() ? directory_ : directory_ + "/" + folder;
    bool createdFolder = false;
    if (!folder.empty()) {
        std::error_code ec;
        createdFolder = fs::create_directories(parent, ec);
        if (ec) {
            LogErrno("create the folder", parent, ec.value());
            return false;
        }
    }
    const std::string target = parent + "/" + file;
    const std::string temp = parent + "/." + file + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogErrno("write", temp, errno);
        return false;
    }
    auto fail = [&](const char* action) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        LogErrno(action, target, err);
        return false;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return fail("write");
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0) return fail("flush");
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        LogErrno("write", target, err);
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        LogErrno("replace", target, err);
        return false;
    }
    // Make the rename itself durable, and the entries of folders made for it; a failure
    // here leaves a correct file, so it is not an error.
    SyncFolder(parent);
    if (createdFolder) {
        for (std::string up = folder; !up.empty();) {
            const std::string above = SplitFolder(up).first;
            SyncFolder(above.empty() ? directory_ : directory_ + "/" + above);
            up = above;
        }
    }
    return true;
}

bool Storage::WriteAllText(std::string_view name, std::string_view text) {
    auto rel = Normalize(name, "write");
    if (rel && held_) {
        held_->Hold(*rel, std::string(text));
        return true;
    }
    const auto start = std::chrono::steady_clock::now();
    if (rel && WriteAtomic(*rel, text)) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++times_.writes;
        if (ms > times_.slowestMs) {
            times_.slowestMs = ms;
            times_.slowestName = *rel;
        }
        return true;
    }
    ++writeFailures_;
    return false;
}

bool Storage::WriteLines(std::string_view name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text.append(line);
        text.push_back('\n');
    }
    return WriteAllText(name, text);
}

bool Storage::Delete(std::string_view name) {
    auto rel = Normalize(name, "delete");
    if (!rel) return false;
    if (held_) {
        held_->Hold(*rel, std::nullopt);
        return true;
    }
    std::string path = directory_ + "/" + *rel;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        LogErrno("delete", path, errno);
        return false;
    }
    return true;
}

bool Storage::Rename(std::string_view from, std::string_view to) {
    auto relFrom = Normalize(from, "rename");
    auto relTo = Normalize(to, "rename to");
    if (!relFrom || !relTo) return false;
    std::string src = directory_ + "/" + *relFrom;
    std::string dst = directory_ + "/" + *relTo;
    auto folder = SplitFolder(*relTo).first;
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(directory_ + "/" + folder, ec);
    }
    if (::rename(src.c_str(), dst.c_str()) != 0) {
        LogErrno("rename", src, errno);
        return false;
    }
    return true;
}

std::vector<std::string> Storage::List(std::string_view pattern) const {
    std::vector<std::string> out;
    auto slash = pattern.rfind('/');
    std::string folder;
    std::string_view filePattern = pattern;
    if (slash != std::string_view::npos) {
        auto rel = Normalize(pattern.substr(0, slash), "list");
        if (!rel) return out;
        folder = *rel;
        filePattern = pattern.substr(slash + 1);
    } else if (!valid_) {
        Log::Error("Storage: no storage directory; cannot list " + Quote(pattern));
        return out;
    }
    std::string dir = folder.empty() ? directory_ : directory_ + "/" + folder;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) LogErrno("list", dir, ec.value());
        return out;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string file = it->path().filename().string();
        if (IsTemporaryName(file) || !WildcardMatch(filePattern, file)) continue;
        out.push_back(folder.empty() ? file : folder + "/" + file);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Storage::FreeAsideName(std::string_view name, std::string_view tag) const {
    std::string base = std::string(name) + "." + std::string(tag) + "-";
    if (!valid_) return base + "1";
    for (int n = 1;; ++n) {
        std::string candidate = base + std::to_string(n);
        auto rel = Normalize(candidate, "find");
        if (!rel) return candidate;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(directory_ + "/" + *rel, ec))) return candidate;
    }
}

std::optional<std::string> Storage::KeepAside(std::string_view name, std::string_view tag) {
    auto rel = Normalize(name, "keep aside");
    if (!rel) return std::nullopt;
    std::string aside = FreeAsideName(*rel, tag);
    if (!Rename(*rel, aside)) return std::nullopt;
    Log::Warning("Storage: kept " + Quote(*rel) + " aside as " + Quote(aside));
    return aside;
}

std::optional<std::string> Storage::KeepCopyAside(std::string_view name, std::string_view text,
                                                   std::string_view tag) {
    auto rel = Normalize(name, "keep aside");
    if (!rel) return std::nullopt;
    std::string aside = FreeAsideName(*rel, tag);
    if (!WriteAllText(aside, text)) return std::nullopt;
    Log::Warning("Storage: kept a copy of " + Quote(*rel) + " as " + Quote(aside));
    return aside;
}

void Storage::RemoveStaleTemporaries() {
    // Writes into folders ("Events/x.json") leave their temporaries there.
    std::error_code ec;
    fs::recursive_directory_iterator it(directory_, fs::directory_options::none, ec), end;
    if (ec) return;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc) && IsTemporaryName(it->path().filename().string())) {
            fs::remove(it->path(), typeEc);
        }
    }
}

}  // namespace engine
