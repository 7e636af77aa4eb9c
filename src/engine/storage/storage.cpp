/*
 * Stores text files under one root directory using POSIX calls. Public methods pass a caller's
 * name through Normalize(), which yields a relative path inside directory_ or logs why not, and
 * then act on that path. Whole-file writes go to a hidden temporary that is flushed and renamed
 * over the target, while AppendLine() extends a file in place. While held_ is set, WriteAllText()
 * and Delete() record the change there instead of touching the disk, and Exists(), Present() and
 * ReadAllText() consult it first. The constructor clears leftover temporaries before the store is
 * used.
 */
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

// The error is a parameter because callers may close and unlink before logging, which can
// overwrite errno, and because some pass the value of a std::error_code.
void LogErrno(std::string_view action, const std::string& path, int err) {
    std::string line = "Storage: cannot ";
    line.append(action);
    line.append(" ");
    line.append(Quote(path));
    line.append(": ");
    line.append(std::strerror(err));
    Log::Error(line);
}

// Flushes a folder's own entries, so that a file created or renamed in it survives a power loss.
// This is best effort: a folder that cannot be opened is skipped without a log line, and the
// observer is not called for it.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    if (gFolderSyncObserver) gFolderSyncObserver(folder);
}

// What stands at `path` when it is not a regular file, for a log line.
const char* KindOf(const struct stat& st) {
    // Can match only when the caller filled `st` with lstat; fstat on an open descriptor describes
    // the opened file.
    if (S_ISLNK(st.st_mode)) return "a symlink";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

// Reads at most `limit` bytes from `fd`; false on a read error (errno set).
bool ReadUpTo(int fd, std::size_t limit, std::string& text) {
    char buf[65536];
    while (text.size() < limit) {
        ssize_t got = ::read(fd, buf, std::min(sizeof buf, limit - text.size()));
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        text.append(buf, static_cast<std::size_t>(got));
    }
    return true;
}

// Recognises the names WriteAtomic() gives its temporaries, such as ".x.json.tmp". The length test
// asks for at least one character between the leading dot and ".tmp", so ".tmp" itself does not
// count.
bool IsTemporaryName(std::string_view file) {
    return file.size() > 5 && file.front() == '.' && file.ends_with(".tmp");
}

// Splits "a/b/c.json" into "a/b" and "c.json".
std::pair<std::string, std::string> SplitFolder(const std::string& relative) {
    auto slash = relative.rfind('/');
    // A name without a slash lies directly in the root, shown by an empty folder.
    if (slash == std::string::npos) return {"", relative};
    return {relative.substr(0, slash), relative.substr(slash + 1)};
}

}  // namespace

// Matches the whole name, with '*' for a run of characters, possibly empty, and '?' for exactly
// one. It goes forward greedily and remembers only the latest star, since widening an earlier one
// could not help. With "*.json" and "a.b.json", the '.' after "a" matches first, 'b' then fails
// against 'j', and the star widens until it covers "a.b".
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star starts out matching nothing; starN marks where the text it covers would
            // end.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Mismatch after a star: let the star take one more character and retry the pattern
            // just behind it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so it matches if nothing but trailing stars was left in the pattern.
    return p == pattern.size();
}

Storage::Storage(std::string directory) {
    // An empty directory gives the unconfigured store, whose operations Normalize() refuses;
    // nothing on disk is touched.
    if (directory.empty()) return;
    std::error_code ec;
    // Made absolute once, so a later change of the working directory does not move the store.
    fs::path dir = fs::absolute(fs::path(directory), ec);
    if (ec) dir = fs::path(directory);
    dir = dir.lexically_normal();
    // Trailing slashes are cut because Normalize() expects the '/' right after directory_, and
    // paths are built as directory_ + "/" + name. "/data/./saves/" becomes "/data/saves".
    directory_ = dir.string();
    while (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
    fs::create_directories(directory_, ec);
    // This check decides, not the result of the creation, so a directory that already existed is
    // fine.
    valid_ = fs::is_directory(directory_, ec);
    if (!valid_) {
        Log::Error("Storage: cannot use " + Quote(directory_) + " as the storage directory" +
                   (ec ? ": " + ec.message() : std::string()));
        return;
    }
    // Done before this instance writes anything, so a temporary found here is not one of its own
    // in progress.
    RemoveStaleTemporaries();
    FinishPendingGroup();
}

Storage::~Storage() {
    // Clears the pointer only if it names this instance; another store made current in the
    // meantime stays current.
    if (gCurrent == this) gCurrent = nullptr;
}

Storage& Storage::Current() {
    static Storage unconfigured{std::string()};
    return gCurrent ? *gCurrent : unconfigured;
}

void Storage::SetCurrent(Storage* storage) { gCurrent = storage; }

void Storage::SetFolderSyncObserver(FolderSyncObserver observer) { gFolderSyncObserver = std::move(observer); }

// Turns a caller's name into a clean path relative to directory_: "a//./b.json" gives "a/b.json",
// and with the root "/data/saves", "/data/saves/x.json" gives "x.json". On nullopt the reason has
// already gone through the log, so callers just return. `what` is used only in the message about a
// missing storage directory.
std::optional<std::string> Storage::Normalize(std::string_view name, std::string_view what) const {
    if (!valid_) {
        Log::Error("Storage: no storage directory; cannot " + std::string(what) + " " + Quote(name));
        return std::nullopt;
    }
    auto reject = [&](const char* why) -> std::optional<std::string> {
        Log::Error("Storage: rejected file name " + Quote(name) + " (" + why + ")");
        return std::nullopt;
    };
    // The system calls take C strings, which end at the first NUL, so the path opened would differ
    // from the name checked here.
    if (name.find('\0') != std::string_view::npos) return reject("contains a NUL byte");
    std::string_view rest = name;
    if (rest.starts_with('/')) {
        // The character after the prefix must be a slash: with the root "/data/saves",
        // "/data/saves2/x" shares the prefix but lies outside. The size test comes first to keep
        // that index in range.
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
        // Refused wherever it stands, even in "a/../b", which would stay inside: no ".." is ever
        // resolved.
        if (part == "..") return reject("a \"..\" component leaves the storage directory");
        if (!out.empty()) out.push_back('/');
        out.append(part);
    }
    if (out.empty()) return reject("empty");
    // The text is in order; now the folders on disk are checked. The last component is not looked
    // at here, as each operation treats what stands there in its own way.
    if (std::string why = FolderProblem(out); !why.empty()) {
        Refuse(directory_ + "/" + out, why);
        return std::nullopt;
    }
    return out;
}

// Checks each folder above the file, outermost first: for "a/b/c.json" that is "a", then "a/b". An
// empty result means no problem was found.
std::string Storage::FolderProblem(const std::string& relative) const {
    for (auto slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
        const std::string folder = directory_ + "/" + relative.substr(0, slash);
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0) return {};  // made when a write needs it
        if (S_ISLNK(st.st_mode)) return "its folder " + Quote(folder) + " is a symlink; not followed";
        if (!S_ISDIR(st.st_mode)) return "its folder " + Quote(folder) + " is not a folder";
    }
    return {};
}

void Storage::Refuse(const std::string& path, const std::string& why) const {
    // insert() reports true only for a new entry, so a file asked for again and again logs a given
    // reason once, while a different reason for the same path is still logged.
    if (refused_.insert(path + "\n" + why).second) Log::Error("Storage: refused " + Quote(path) + ": " + why);
}

// Gives the path whether or not a file stands there, and does not look at held changes.
std::optional<std::string> Storage::PathOf(std::string_view name) const {
    auto rel = Normalize(name, "find");
    if (!rel) return std::nullopt;
    return directory_ + "/" + *rel;
}

bool Storage::Exists(std::string_view name) const {
    auto rel = Normalize(name, "look for");
    if (!rel) return false;
    if (held_) {
        // Null means no held change for this name, so the disk decides. Otherwise the optional
        // holds the text to be written, or is empty for a held deletion, which hides a file still
        // on disk.
        if (const auto* file = held_->Find(*rel)) return file->has_value();
    }
    const std::string path = directory_ + "/" + *rel;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISREG(st.st_mode)) return true;
    // Whoever asks takes it for missing; the log says what stands there instead.
    if (!S_ISDIR(st.st_mode)) Refuse(path, std::string("it is ") + KindOf(st) + ", not a file; not followed");
    return false;
}

// Counts whatever occupies the name, a folder or a dangling symlink included, where Exists()
// accepts regular files only.
bool Storage::Present(std::string_view name) const {
    auto rel = Normalize(name, "look for");
    if (!rel) return false;
    if (held_) {
        if (const auto* file = held_->Find(*rel)) return file->has_value();
    }
    struct stat st {};
    return ::lstat((directory_ + "/" + *rel).c_str(), &st) == 0;
}

// A missing file or a held deletion gives nullopt silently; other failures go through LogErrno()
// or Refuse(). The size bound applies to files on disk, not to held text.
std::optional<std::string> Storage::ReadAllText(std::string_view name, std::uint64_t maxBytes) const {
    auto rel = Normalize(name, "read");
    if (!rel) return std::nullopt;
    if (held_) {
        if (const auto* file = held_->Find(*rel)) return *file;
    }
    std::string path = directory_ + "/" + *rel;
    // No symlink followed, and a FIFO opened this way answers at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW makes open fail with ELOOP when the last component is a symlink.
        if (errno == ELOOP)
            Refuse(path, "it is a symlink; not followed");
        else if (errno != ENOENT)
            LogErrno("read", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> result;
    // Asks the open descriptor rather than the path, so type and size belong to the very file
    // being read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        LogErrno("read", path, errno);
    } else if (!S_ISREG(st.st_mode)) {
        Refuse(path, std::string("it is ") + KindOf(st) + ", not a file; not read");
    } else if (std::uint64_t(st.st_size) > maxBytes) {
        Refuse(path, std::to_string(st.st_size) + " bytes, over the bound of " + std::to_string(maxBytes) +
                         "; not read");
    } else {
        std::string text;
        text.reserve(std::size_t(st.st_size));
        // Reads one byte past the bound so that growth shows: with a bound of 10, a file that has
        // grown to 15 bytes yields 11 and is refused instead of being silently cut to 10.
        if (!ReadUpTo(fd, std::size_t(maxBytes) + 1, text))
            LogErrno("read", path, errno);
        else if (text.size() > maxBytes)  // grew while being read
            Refuse(path, "over the bound of " + std::to_string(maxBytes) + " bytes; not read");
        else
            result = std::move(text);
    }
    ::close(fd);
    return result;
}

// Adds one line in place, with no temporary, no flush and no holding, and returns the file's new
// size. That size is the one seen at opening plus the bytes written: 10 bytes ending in a newline
// plus "abc" gives 14. The folder part of the name must already exist, as it is not created here.
std::optional<std::uint64_t> Storage::AppendLine(std::string_view name, std::string_view line) {
    auto rel = Normalize(name, "append to");
    if (!rel) return std::nullopt;
    const std::string path = directory_ + "/" + *rel;
    // Read and write, for the last byte; appending, never through a symlink, never waiting on a FIFO.
    constexpr int kAppend = O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), kAppend, 0644);
    struct stat st {};
    // Taken right after open, before another call can change errno.
    const bool link = fd < 0 && errno == ELOOP;
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        LogErrno("append to", path, errno);
        ::close(fd);
        return std::nullopt;
    }
    if (link || (fd >= 0 && !S_ISREG(st.st_mode))) {
        // A symlink, a FIFO or a device in the file's place: the entry itself gives way to
        // a new file of ours (unlink never follows it), so the lines go on somewhere sound.
        Refuse(path, std::string("it is ") + (link ? "a symlink" : KindOf(st)) +
                         "; not followed, replaced by a new file");
        if (fd >= 0) ::close(fd);
        ::unlink(path.c_str());
        // O_EXCL makes this fail if something took the name again after the unlink.
        fd = ::open(path.c_str(), kAppend | O_EXCL, 0644);
        // The new file is empty; the old entry's size must not enter the last-byte check or the
        // result.
        st = {};
    }
    if (fd < 0) {
        if (errno == EISDIR)
            Refuse(path, "it is a folder; nothing appended");
        else
            LogErrno("append to", path, errno);
        return std::nullopt;
    }
    std::string text;
    char last = '\n';
    // An append cut short can leave a line without its newline; ending it first keeps the new line
    // from being glued on. For an empty file `last` keeps its initial newline and nothing is
    // added.
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text.push_back('\n');
    text.append(line);
    text.push_back('\n');
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            LogErrno("append to", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        done += std::size_t(put);
    }
    ::close(fd);
    return std::uint64_t(st.st_size) + done;
}

// Replaces a file as a whole: a reader sees the old content or the new, not a mixture. The order
// carries this: fill the temporary, flush it, rename it over the target, then flush the folder.
// Failures before or at the rename leave the old file as it was.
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
    // In the target's own folder, so the rename stays within one file system, and named so that
    // List() hides it and the next start removes it.
    const std::string temp = parent + "/." + file + ".tmp";
    // Created here and now, never an entry that was already there: a leftover
    // temporary (a symlink planted in its place included) is removed, not written through.
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kCreate, 0644);
    if (fd < 0 && errno == EEXIST) {
        struct stat st {};
        const bool link = ::lstat(temp.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        Log::Warning("Storage: removed " + Quote(temp) +
                     (link ? ", a symlink in the temporary's place (not followed)" : ", a leftover temporary"));
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), kCreate, 0644);
    }
    if (fd < 0) {
        LogErrno("write", temp, errno);
        return false;
    }
    auto fail = [&](const char* action) {
        // Saved first, since close and unlink may change errno.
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
    // The content must reach the disk before the rename does, or a power loss could leave the new
    // name on incomplete data.
    if (::fsync(fd) != 0) return fail("flush");
    // Close can still report a write error. The descriptor must not be closed a second time, so
    // this path does its own cleanup instead of calling fail().
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        LogErrno("write", target, err);
        return false;
    }
    // Folders are left out because the rename below fails on them and logs that itself.
    if (struct stat st {}; ::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        // The rename replaces the entry itself; whatever it pointed to is left alone.
        Log::Warning("Storage: " + Quote(target) + " was " + KindOf(st) + "; replaced by the file");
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
        // Each new folder is an entry in the one above it. For "a/b" the parent is already
        // flushed, so this flushes "a" for the entry "b", then the root for the entry "a".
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
    // A held write reports success without touching the disk, and counts neither in times_ nor in
    // writeFailures_.
    if (rel && held_) {
        held_->Hold(*rel, std::string(text));
        return true;
    }
    const auto start = std::chrono::steady_clock::now();
    // The time measured includes the flushes, and only successful writes enter times_. A rejected
    // name counts as a write failure just as a disk error does.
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

// Ends each line with a newline, the last one too; an empty list writes an empty file.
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
    // A file that is already gone counts as deleted. Unlink removes a symlink itself, not its
    // target.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        LogErrno("delete", path, errno);
        return false;
    }
    return true;
}

bool Storage::Rename(std::string_view from, std::string_view to) {
    auto relFrom = Normalize(from, "rename");
    // Both names are checked before returning, so a problem with either one is logged.
    auto relTo = Normalize(to, "rename to");
    if (!relFrom || !relTo) return false;
    std::string src = directory_ + "/" + *relFrom;
    std::string dst = directory_ + "/" + *relTo;
    auto folder = SplitFolder(*relTo).first;
    if (!folder.empty()) {
        std::error_code ec;
        // The error is not examined here: if the folder is missing, the rename below fails and
        // logs it.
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
        // The folder itself is on the way to the names listed.
        auto rel = Normalize(std::string(pattern.substr(0, slash)) + "/*", "list");
        if (!rel) return out;
        folder = SplitFolder(*rel).first;
        filePattern = pattern.substr(slash + 1);
    } else if (!valid_) {
        Log::Error("Storage: no storage directory; cannot list " + Quote(pattern));
        return out;
    }
    std::string dir = folder.empty() ? directory_ : directory_ + "/" + folder;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec) {
        // A folder that does not exist yet simply has no files, so that case is not logged.
        if (ec != std::errc::no_such_file_or_directory) LogErrno("list", dir, ec.value());
        return out;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        // Looks at the entry itself, so a symlink to a regular file is not listed.
        if (it->symlink_status(typeEc).type() != fs::file_type::regular) continue;
        std::string file = it->path().filename().string();
        if (IsTemporaryName(file) || !WildcardMatch(filePattern, file)) continue;
        out.push_back(folder.empty() ? file : folder + "/" + file);
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Finds the first unused numbered name: if "x.json.broken-1" is taken, it gives "x.json.broken-2".
// Nothing is reserved; the caller has yet to create the file.
std::string Storage::FreeAsideName(std::string_view name, std::string_view tag) const {
    std::string base = std::string(name) + "." + std::string(tag) + "-";
    if (!valid_) return base + "1";
    for (int n = 1;; ++n) {
        std::string candidate = base + std::to_string(n);
        auto rel = Normalize(candidate, "find");
        // Higher numbers would be refused too, so the search ends; the caller's own write or
        // rename then fails on this name.
        if (!rel) return candidate;
        std::error_code ec;
        // A dangling symlink counts as taken as well, because the link itself is examined.
        if (!fs::exists(fs::symlink_status(directory_ + "/" + *rel, ec))) return candidate;
    }
}

// Moves a file out of the way under a free name and returns that name. A file over kMaxFileBytes
// is cut to its first kAsideHeadBytes; others are renamed without copying.
std::optional<std::string> Storage::KeepAside(std::string_view name, std::string_view tag) {
    auto rel = Normalize(name, "keep aside");
    if (!rel) return std::nullopt;
    std::string aside = FreeAsideName(*rel, tag);
    const std::string path = directory_ + "/" + *rel;
    if (struct stat st {}; ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                           std::uint64_t(st.st_size) > kMaxFileBytes) {
        // Its start is enough to see what it was; the whole would cost its size again.
        std::string head;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const bool read = fd >= 0 && ReadUpTo(fd, kAsideHeadBytes, head);
        if (fd >= 0) ::close(fd);
        // The order matters: the original is deleted only after the head was written, so a failed
        // read or write leaves it in place.
        if (!read || !WriteAllText(aside, head) || !Delete(*rel)) return std::nullopt;
        Log::Warning("Storage: kept the first " + std::to_string(head.size()) + " bytes of " + Quote(*rel) + " (" +
                     std::to_string(st.st_size) + " bytes) aside as " + Quote(aside));
        return aside;
    }
    if (!Rename(*rel, aside)) return std::nullopt;
    Log::Warning("Storage: kept " + Quote(*rel) + " aside as " + Quote(aside));
    return aside;
}

// Stores the text the caller passes, without reading the file, and leaves the original where it
// is.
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
    // By default the iterator does not enter symlinked folders, so the clean-up stays inside the
    // storage directory.
    fs::recursive_directory_iterator it(directory_, fs::directory_options::none, ec), end;
    if (ec) return;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        // A symlink is removed itself (fs::remove never follows one); a folder is left.
        const fs::file_type type = it->symlink_status(typeEc).type();
        if (type != fs::file_type::directory && IsTemporaryName(it->path().filename().string())) {
            // A failed removal is ignored: WriteAtomic() deals with a leftover when it next needs
            // that name.
            fs::remove(it->path(), typeEc);
        }
    }
}

}  // namespace engine
