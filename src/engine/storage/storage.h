#pragma once
// The app's private storage: one directory (SDL_GetPrefPath in the app, --storage,
// a temp dir in tests) holding the save files, the preferences and the log.
//
// Names are relative to the directory and use '/' between folders
// ("PlayerData.json", "Events/x.json"). A full path that lies inside the directory
// (Directory() + "/PlayerData.json") is accepted too, so paths built the usual way
// from the directory work. Anything else that would leave the directory (another
// absolute path, a ".." component, an empty name) is rejected: logged, and the call
// fails. Nothing here throws; failures (disk full, permission) are logged and
// returned as false / empty.
//
// Writes are atomic: the text goes to a temporary file beside the target
// ("." + file name + ".tmp"), is flushed and fsync'ed, then renamed over the
// target, and the folder is fsync'ed after the rename so the new name itself
// survives a power cut; a crash leaves either the old or the new file. Temporary files left
// by a crash (in any folder of the storage) are removed when the storage is opened.
// A write that fails at any step leaves the target as it was and returns false.
//
// Nothing in the storage is followed or trusted to be a file: temporaries are
// created exclusively, existing files are opened without following a symlink and
// without blocking, only regular files are read or written, and a folder on the way
// that is a symlink refuses the name. A file over kMaxFileBytes is refused before it
// is read. Each refusal says so in the log (once per file and reason).
//
// A group of writes that must reach the disk together (a save point touching several
// files) is held in memory while a Storage::Group is open, then written as one file,
// "PendingSave.json", and only then to the files themselves; the pending file is
// removed when they are all written. A crash in between is finished when the storage
// is next opened, so the group lands whole or not at all.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Storage {
public:
    // The largest file read (a save, a script); anything larger is refused unread.
    static constexpr std::uint64_t kMaxFileBytes = 16u * 1024 * 1024;
    // What KeepAside keeps of a file over kMaxFileBytes: its first bytes.
    static constexpr std::size_t kAsideHeadBytes = 64 * 1024;

    // Opens (creating it when missing) the directory; an empty directory gives a
    // storage on which every operation fails with a log line.
    explicit Storage(std::string directory);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The storage the game uses, set by the app at start. Without one, an
    // unconfigured storage whose every call fails (and says so in the log).
    static Storage& Current();
    // Makes `storage` current (null: back to the unconfigured one). Not owned.
    static void SetCurrent(Storage* storage);

    // The directory, without a trailing '/'.
    const std::string& Directory() const { return directory_; }
    // True when the directory exists and is usable.
    bool IsValid() const { return valid_; }

    // The full path of `name`, or nullopt (with a log line) when the name is rejected.
    std::optional<std::string> PathOf(std::string_view name) const;

    // True when `name` is an existing regular file (a symlink is not one). A rejected
    // name logs and gives false.
//
    // Holds every WriteAllText, WriteLines and Delete from its creation to Commit() (or
    // its end), and then writes them as one (see the top). Exists and ReadAllText see
    // the held files; List, Rename and the keep-aside calls act on the disk at once.
    // Groups nest: only the outermost one writes.
    class Group {
    public:
        explicit Group(Storage& storage);
        ~Group();  // commits, when not done yet
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        // Writes the held files in the order they were first written; false when one
        // failed (it and those after it keep their old texts).
        bool Commit();

    private:
        Storage& storage_;
        bool done_ = false;
    };
    static constexpr const char* kPendingGroupFile = "PendingSave.json";

    // True when `name` is an existing regular file. A rejected name logs and gives false.
    bool Exists(std::string_view name) const;
    // True when anything at all stands at `name` (a file, a folder, a symlink, a FIFO).
    bool Present(std::string_view name) const;
    // The whole file, or nullopt when missing (quiet) or unreadable (logged): a
    // symlink, anything but a regular file, or a file over `maxBytes`.
    std::optional<std::string> ReadAllText(std::string_view name, std::uint64_t maxBytes = kMaxFileBytes) const;
    // Replaces the file atomically with `text`, creating folders as needed.
    bool WriteAllText(std::string_view name, std::string_view text);
    // Replaces the file atomically with the lines, each followed by '\n'.
    bool WriteLines(std::string_view name, const std::vector<std::string>& lines);
    // Appends `line` and '\n' to the regular file `name` (created when missing), first
    // ending a last line a kill cut short; a symlink, FIFO or device standing there is
    // replaced by a new file, never written through. The file's size afterwards, or
    // nullopt (logged).
    std::optional<std::uint64_t> AppendLine(std::string_view name, std::string_view line);
    // Removes the file; true when it is gone afterwards (a missing file counts).
    bool Delete(std::string_view name);
    // Renames (moves) `from` to `to`, replacing `to`; false when `from` is missing.
    bool Rename(std::string_view from, std::string_view to);
    bool Move(std::string_view from, std::string_view to) { return Rename(from, to); }  // same as Rename

    // Names of the regular files matching `pattern`, sorted. '*' matches any run of
    // characters and '?' one character, within a file name; a folder part
    // ("Events/*.json") lists that folder and the names keep it. Temporary files of
    // writes in progress are never listed.
    std::vector<std::string> List(std::string_view pattern = "*") const;

    // A name that does not exist yet for keeping `name` aside: name + "." + tag + "-N"
    // with the smallest N from 1 ("PlayerData.json.broken-1").
    std::string FreeAsideName(std::string_view name, std::string_view tag = "broken") const;
    // Renames `name` to FreeAsideName(name, tag) and logs it; the new name, or nullopt.
    // A file over kMaxFileBytes keeps only its first kAsideHeadBytes there.
    std::optional<std::string> KeepAside(std::string_view name, std::string_view tag = "broken");
    // Writes `text` (the file as it was read) to FreeAsideName(name, tag), leaving
    // `name` in place, and logs it; the new name, or nullopt.
    std::optional<std::string> KeepCopyAside(std::string_view name, std::string_view text,
                                             std::string_view tag = "broken");

    // Writes (WriteAllText, WriteLines) that failed since the storage was opened.
    // Callers compare it before and after a group of writes.
    std::size_t WriteFailures() const { return writeFailures_; }

    // The writes done since the storage was opened and the slowest of them, from the
    // temporary's creation to the folder's flush (the state dump's "storage" section).
    struct WriteTimes {
        std::size_t writes = 0;
        double slowestMs = 0;
        std::string slowestName;
    };
    const WriteTimes& Times() const { return times_; }

    // Called with the folder (full path) a write flushes after its rename; empty to stop.
    // Tests watch the order of a write's steps through it.
    using FolderSyncObserver = std::function<void(const std::string& folder)>;
    static void SetFolderSyncObserver(FolderSyncObserver observer);

private:
    // The relative, normalized form of `name` ("a/b.json"); nullopt when rejected.
    std::optional<std::string> Normalize(std::string_view name, std::string_view what) const;
    bool WriteAtomic(const std::string& relative, std::string_view text);
    void RemoveStaleTemporaries();
    // Why a folder on the way to `relative` cannot be used (a symlink, no folder), or empty.
    std::string FolderProblem(const std::string& relative) const;
    // A refusal's log line, once per file and reason.
    void Refuse(const std::string& path, const std::string& why) const;
//
    // The files of a group, in the order first written; nullopt: deleted.
    struct HeldFiles {
        int depth = 0;
        std::vector<std::pair<std::string, std::optional<std::string>>> files;
        const std::optional<std::string>* Find(const std::string& relative) const;
        void Hold(const std::string& relative, std::optional<std::string> text);
    };
    void OpenGroup();
    bool CloseGroup();
    // Writes (or deletes) each file in order, up to the first that fails; false then.
    bool ApplyGroup(const std::vector<std::pair<std::string, std::optional<std::string>>>& files);
    // A pending group left by a crash: finished, then removed.
    void FinishPendingGroup();
    std::unique_ptr<HeldFiles> held_;

    mutable std::set<std::string> refused_;
    std::string directory_;
    bool valid_ = false;
    std::size_t writeFailures_ = 0;
    WriteTimes times_;
};

// True when `name` matches `pattern` ('*' any run, '?' one character, rest literal).
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace engine
