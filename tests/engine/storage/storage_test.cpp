/*
 * Checks the storage that keeps the game's files: whole-file writes, reads, deletes, listings,
 * copies set aside and appended lines. A write goes to a temporary beside the target, named with a
 * leading dot and ".tmp", which is renamed over the target, after which the folder is flushed;
 * many tests stop or break that path at one point and look at what is left. The tests work through
 * a Storage on a temporary folder and check the disk separately through TempDir. Failures are real
 * file system errors, and the log and the failure counter are checked along with the results.
 */
#include "engine/storage/storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/storage/file_size_limit.h"
#include "engine/storage/temp_dir.h"

using engine::testing::TempDir;

namespace {

class StorageTest : public ::testing::Test {
protected:
    TempDir dir;
    engine::Storage storage{dir.path()};
};

}  // namespace

TEST_F(StorageTest, WriteReplacesContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(storage.WriteAllText("PlayerData.json", "old"));
    ASSERT_TRUE(storage.WriteAllText("PlayerData.json", "new, longer text"));
    EXPECT_EQ(storage.ReadAllText("PlayerData.json"), "new, longer text");
    // The whole folder is compared, so a temporary left behind by either write would show up as a
    // second entry.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"PlayerData.json"});

    // An empty text still makes a file, and the missing Events folder is made on the way.
    ASSERT_TRUE(storage.WriteAllText("Events/SavedEvent7.json", ""));
    EXPECT_EQ(dir.Get("Events/SavedEvent7.json"), "");
    EXPECT_TRUE(storage.Exists("Events/SavedEvent7.json"));
    EXPECT_FALSE(storage.Exists("Events"));  // a folder is not a file
}

// A file that is not there is an ordinary case, such as a first start: reading gives nullopt,
// deleting counts as done, and neither logs a line.
TEST_F(StorageTest, ReadMissingIsQuietAndDeleteMissingSucceeds) {
    engine::Log::ClearRecent();
    EXPECT_EQ(storage.ReadAllText("SavedGame.json"), std::nullopt);
    EXPECT_FALSE(storage.Exists("SavedGame.json"));
    EXPECT_TRUE(storage.Delete("SavedGame.json"));
    EXPECT_TRUE(engine::Log::Recent().empty());

    dir.Put("SavedGame.json", "x");
    EXPECT_TRUE(storage.Delete("SavedGame.json"));
    EXPECT_FALSE(storage.Exists("SavedGame.json"));
}

TEST_F(StorageTest, FailedWriteIsLoggedAndKeepsTheTarget) {
    std::filesystem::create_directory(dir / "Busy");
    dir.Put("Busy/inner", "keep");
    engine::Log::ClearRecent();
    EXPECT_FALSE(storage.WriteAllText("Busy", "text"));  // a folder stands where the file should go
    EXPECT_TRUE(engine::Log::RecentContains("Storage: cannot replace"));
    EXPECT_EQ(dir.Get("Busy/inner"), "keep");
    // The temporary was written before the rename failed, so it has to be removed on the failure
    // path as well.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Busy"});
}

TEST_F(StorageTest, WriteLinesEndsEveryLine) {
    ASSERT_TRUE(storage.WriteLines("dataForNewMode.csv", {"Index, Loop Count, Duration", "1, 2, 3"}));
    EXPECT_EQ(dir.Get("dataForNewMode.csv"), "Index, Loop Count, Duration\n1, 2, 3\n");
}

TEST_F(StorageTest, StaleTemporaryFilesAreRemovedOnOpen) {
    // A kill between a temporary's write and its rename leaves it beside the old file.
    dir.Put(".PlayerData.json.tmp", "half written");
    dir.Put("PlayerData.json", "whole");
    dir.Put("Events/.SavedEvent3.json.tmp", "half");
    dir.Put("Events/SavedEvent3.json", "{}");
    engine::Storage reopened(dir.path());
    // Entries names the top level alone, so the temporary inside Events is checked on its own
    // below.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Events", "PlayerData.json"}));
    EXPECT_EQ(reopened.ReadAllText("PlayerData.json"), "whole");
    EXPECT_FALSE(std::filesystem::exists(dir / "Events/.SavedEvent3.json.tmp"));
    EXPECT_EQ(reopened.ReadAllText("Events/SavedEvent3.json"), "{}");
}

// A kill between the temporary's write and its rename, at any write: the first one (no
// target yet) or a later one; the next open drops the temporary and reads what was renamed.
TEST_F(StorageTest, AKillBeforeTheRenameLeavesTheLastRenamedFile) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // the target when the kill came
    };
    const Case cases[] = {{"PlayerData.json", std::nullopt}, {"PlayerData.json", "whole"},
                          {"Events/SavedEventdw1.json", std::nullopt}, {"Events/SavedEventdw1.json", "{}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.before ? " over a file" : " first write"));
        // Removes what the case before left, so that a "first write" case really has no target.
        std::filesystem::remove_all(dir / "Events");
        storage.Delete(c.name);
        if (c.before) {
            ASSERT_TRUE(storage.WriteAllText(c.name, *c.before));
        }
        const std::string name = c.name;
        const auto slash = name.rfind('/');
        const std::string temp = slash == std::string::npos ? "." + name + ".tmp"
                                                            : name.substr(0, slash + 1) + "." + name.substr(slash + 1) + ".tmp";
        // Planted by hand, this stands for the kill. The text is cut off, so taking it for the
        // real file would show.
        dir.Put(temp, "{\"half");
        // Even before a restart cleans up, a listing leaves the temporary out and names the target
        // only if it exists.
        EXPECT_EQ(storage.List(slash == std::string::npos ? "*" : "Events/*"),
                  c.before ? std::vector<std::string>{name} : std::vector<std::string>{});

        engine::Storage reopened(dir.path());
        EXPECT_FALSE(std::filesystem::exists(dir / temp));
        // Compares optionals: nullopt when there was no target yet, otherwise the old text
        // unchanged.
        EXPECT_EQ(reopened.ReadAllText(name), c.before);
        ASSERT_TRUE(reopened.WriteAllText(name, "next"));
        EXPECT_EQ(reopened.ReadAllText(name), "next");
    }
}

// The rename is made durable: the folder holding the new name is flushed once the file is
// in place, and a folder made for the write is flushed into the folders above it too.
TEST_F(StorageTest, AWriteFlushesItsFolderAfterTheRename) {
    // A snapshot taken at the moment of a flush, since the state after the write cannot tell in
    // which order the rename and the flush came.
    struct Sync {
        std::string folder;
        std::optional<std::string> target;  // the target's text when its folder was flushed
        bool temporaryLeft;
    };
    std::vector<Sync> syncs;
    // Shared with the observer by reference. It has to be set before each write, so that the
    // observer looks at the right file.
    std::string target;
    // The observer is set for the class, not for one storage, and refers to locals of this test,
    // so it is removed again below.
    engine::Storage::SetFolderSyncObserver([&](const std::string& folder) {
        const auto slash = target.rfind('/');
        const std::string temp = slash == std::string::npos
                                     ? "." + target + ".tmp"
                                     : target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".tmp";
        // Read from inside the write. If the flush came before the rename, the target would be
        // missing or old and the temporary still there.
        syncs.push_back({folder, storage.ReadAllText(target), std::filesystem::exists(dir / temp)});
    });
    const std::string root = storage.Directory();
    struct Case {
        const char* name;
        std::vector<std::string> folders;
    };
    // Flushes run from the file's folder upwards. The first Cup write makes Events and Events/Cup,
    // so Cup, Events and the root are flushed; the second finds both folders standing and flushes
    // Cup alone.
    const Case cases[] = {
        {"PlayerData.json", {root}},
        {"Events/Cup/SavedEventCCSD_c1.json", {root + "/Events/Cup", root + "/Events", root}},
        {"Events/Cup/SavedEventCCSD_c1.json", {root + "/Events/Cup"}},  // the folders stand already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncs.clear();
        target = c.name;
        ASSERT_TRUE(storage.WriteAllText(c.name, "text"));
        // An ASSERT, because the loop below indexes both lists with the same i.
        ASSERT_EQ(syncs.size(), c.folders.size());
        for (std::size_t i = 0; i < syncs.size(); ++i) {
            EXPECT_EQ(syncs[i].folder, c.folders[i]);
            EXPECT_EQ(syncs[i].target, "text");
            EXPECT_FALSE(syncs[i].temporaryLeft);
        }
    }
    // A failed write renames nothing and flushes nothing.
    syncs.clear();
    // An empty folder is enough here: a file cannot be renamed over a folder at all.
    std::filesystem::create_directory(dir / "Busy");
    target = "Busy";
    EXPECT_FALSE(storage.WriteAllText("Busy", "text"));
    EXPECT_TRUE(syncs.empty());
    engine::Storage::SetFolderSyncObserver(nullptr);
    // The three writes of the table. The failed one to Busy is not counted.
    EXPECT_EQ(storage.Times().writes, 3u);
}

// Root ignores permissions, so the failures are real ones root meets too: a folder
// where the file goes, a file-size limit reached mid-write (as a full disk would), a
// storage folder that went away. Each leaves the last good file, no temporary, and counts.
TEST_F(StorageTest, AFailedWriteKeepsTheGoodFileAndIsCounted) {
    ASSERT_TRUE(storage.WriteAllText("PlayerData.json", "good"));
    ASSERT_TRUE(storage.WriteAllText("SavedGame.json", "good level"));
    EXPECT_EQ(storage.WriteFailures(), 0u);

    std::filesystem::create_directory(dir / "Busy");
    EXPECT_FALSE(storage.WriteAllText("Busy", "text"));
    EXPECT_EQ(storage.WriteFailures(), 1u);

    {
        // The text is 100 times the limit, so the write fails partway with the temporary already
        // on disk. The limit holds for the whole process, so the braces end it before the checks
        // and the later writes.
        engine::testing::FileSizeLimit full(1000);
        engine::Log::ClearRecent();
        EXPECT_FALSE(storage.WriteAllText("PlayerData.json", std::string(100000, 'x')));
    }
    EXPECT_TRUE(engine::Log::RecentContains("Storage: cannot write"));
    EXPECT_EQ(dir.Get("PlayerData.json"), "good");
    EXPECT_EQ(storage.WriteFailures(), 2u);
    // The half-written temporary is gone as well, not just kept out of the target's place.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Busy", "PlayerData.json", "SavedGame.json"}));

    // WriteLines fails and counts in the same way as WriteAllText.
    EXPECT_FALSE(storage.WriteLines("Busy", {"a"}));
    EXPECT_EQ(storage.WriteFailures(), 3u);
    // A write that succeeds leaves the counter at 3: it is a running total, not a sign of the
    // present state.
    ASSERT_TRUE(storage.WriteAllText("PlayerData.json", "better"));  // the disk has room again
    EXPECT_EQ(storage.WriteFailures(), 3u);

    TempDir gone;
    engine::Storage vanished(gone.path());
    // The folder goes away after the storage was opened on it, so the failure comes from the write
    // and not from the opening. The count of 1 below also shows that each storage counts for
    // itself.
    std::filesystem::remove_all(gone.path());
    EXPECT_FALSE(vanished.WriteAllText("PlayerData.json", "x"));
    EXPECT_EQ(vanished.WriteFailures(), 1u);
}

TEST_F(StorageTest, KeepCopyAsideLeavesTheFileInPlace) {
    dir.Put("PlayerData.json", "as read");
    dir.Put("PlayerData.json.broken-1", "older");
    // The copy is written from the text passed in, so the file itself is not moved. Number 1 is
    // taken, so the copy gets 2 and the older one is not overwritten.
    EXPECT_EQ(storage.KeepCopyAside("PlayerData.json", "as read"), "PlayerData.json.broken-2");
    EXPECT_EQ(dir.Get("PlayerData.json.broken-2"), "as read");
    EXPECT_EQ(dir.Get("PlayerData.json.broken-1"), "older");
    EXPECT_EQ(dir.Get("PlayerData.json"), "as read");
}

TEST_F(StorageTest, ListMatchesWildcards) {
    for (const char* name : {"SavedEventCCSD_1.json", "SavedEventCCSD_12.json", "SavedEvent3.json",
                             "SavedEventCCSD_1.json.broken-1", "PlayerData.json", ".SavedEventCCSD_9.json.tmp"})
        dir.Put(name, "{}");
    dir.Put("Events/a.json", "{}");
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // Names come back in byte order, which puts "_1.json.broken-1" before "_12.json" because '.'
    // sorts before '2'. '?' stands for exactly one character, so "_12" does not match it. A
    // pattern has to match the whole name, and "*.json" does not look into Events, whose files
    // need the folder in the pattern and come back with it.
    const Case cases[] = {
        {"SavedEventCCSD_*.json", {"SavedEventCCSD_1.json", "SavedEventCCSD_12.json"}},
        {"SavedEventCCSD_?.json", {"SavedEventCCSD_1.json"}},
        {"SavedEvent*", {"SavedEvent3.json", "SavedEventCCSD_1.json", "SavedEventCCSD_1.json.broken-1",
                         "SavedEventCCSD_12.json"}},
        {"*.json", {"PlayerData.json", "SavedEvent3.json", "SavedEventCCSD_1.json", "SavedEventCCSD_12.json"}},
        {"PlayerData.json", {"PlayerData.json"}},
        {"*Data*", {"PlayerData.json"}},
        {"Events/*.json", {"Events/a.json"}},
        {"Nowhere/*", {}},
        {"x*", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(storage.List(c.pattern), c.names) << c.pattern;
}

TEST(WildcardMatch, EdgeCases) {
    EXPECT_TRUE(engine::WildcardMatch("*", ""));
    // The match has to let the second star run past a later b: the first star takes X, the second
    // "YbZ", and c ends the name. Without the final c no split works.
    EXPECT_TRUE(engine::WildcardMatch("a*b*c", "aXbYbZc"));
    EXPECT_FALSE(engine::WildcardMatch("a*b*c", "aXbYbZ"));
    EXPECT_FALSE(engine::WildcardMatch("?", ""));
    // Each of the two stars may match nothing.
    EXPECT_TRUE(engine::WildcardMatch("**a", "a"));
}

TEST_F(StorageTest, NamesThatLeaveTheDirectoryAreRejected) {
    // The first three point outside the folder, the second by climbing back over its own start;
    // the last three name no file at all.
    const char* rejected[] = {"../escape.json", "a/../../escape.json", "/tmp/escape.json", "", "/", "./"};
    for (const char* name : rejected) {
        SCOPED_TRACE(name);
        engine::Log::ClearRecent();
        EXPECT_FALSE(storage.WriteAllText(name, "x"));
        EXPECT_FALSE(storage.ReadAllText(name).has_value());
        EXPECT_FALSE(storage.Exists(name));
        // False here, although deleting a missing file inside the folder succeeds: a rejected name
        // is an error, not an absent file.
        EXPECT_FALSE(storage.Delete(name));
        EXPECT_TRUE(engine::Log::RecentContains("Storage: rejected file name"));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape.json"));

    // A full path inside the directory is the same file as its relative name.
    ASSERT_TRUE(storage.WriteAllText(storage.Directory() + "/PlayerData.json", "full"));
    EXPECT_EQ(storage.ReadAllText("./PlayerData.json"), "full");
    EXPECT_EQ(storage.PathOf("PlayerData.json"), storage.Directory() + "/PlayerData.json");
}

TEST_F(StorageTest, KeepAsideUsesTheNextFreeName) {
    dir.Put("PlayerData.json", "first");
    EXPECT_EQ(storage.KeepAside("PlayerData.json"), "PlayerData.json.broken-1");
    dir.Put("PlayerData.json", "second");
    // Asking for the free name does not reserve it, so the KeepAside that follows gets the same
    // one.
    EXPECT_EQ(storage.FreeAsideName("PlayerData.json"), "PlayerData.json.broken-2");
    EXPECT_EQ(storage.KeepAside("PlayerData.json"), "PlayerData.json.broken-2");
    EXPECT_EQ(dir.Get("PlayerData.json.broken-1"), "first");
    EXPECT_EQ(dir.Get("PlayerData.json.broken-2"), "second");
    EXPECT_FALSE(storage.Exists("PlayerData.json"));
    // The file was moved away by the call before, so there is nothing left to keep.
    EXPECT_EQ(storage.KeepAside("PlayerData.json"), std::nullopt);

    // Rename makes the missing Old folder itself.
    ASSERT_TRUE(storage.Rename("PlayerData.json.broken-1", "Old/PlayerData.json"));
    EXPECT_EQ(dir.Get("Old/PlayerData.json"), "first");
}

TEST(StorageUnconfigured, EveryCallFailsWithALogLine) {
    engine::Storage::SetCurrent(nullptr);
    // With no storage set, Current still returns an object, so callers need no null check. Its
    // calls fail and leave a log line.
    engine::Storage& storage = engine::Storage::Current();
    EXPECT_FALSE(storage.IsValid());
    engine::Log::ClearRecent();
    EXPECT_FALSE(storage.WriteAllText("PlayerData.json", "x"));
    EXPECT_FALSE(storage.ReadAllText("PlayerData.json"));
    EXPECT_TRUE(storage.List("*").empty());
    EXPECT_TRUE(engine::Log::RecentContains("Storage: no storage directory"));

    TempDir dir;
    engine::Storage configured(dir.path());
    engine::Storage::SetCurrent(&configured);
    EXPECT_EQ(&engine::Storage::Current(), &configured);
}

// Entries planted in the storage that are not plain files: nothing is followed,
// nothing waits on them, a file over the bound is refused unread, and each
// refusal is logged. `outside` stands for any file beyond the storage.
TEST(StorageHostileEntries, NothingIsFollowedBlockedOnOrReadPastItsBound) {
    namespace fs = std::filesystem;
    // plant puts the odd entry in place, act runs the calls under test and judges their results,
    // and logged is looked up afterwards. The loop then checks for all cases that outside was left
    // as it was.
    struct Case {
        const char* name;
        std::function<void(const TempDir& dir, const TempDir& outside)> plant;
        std::function<bool(engine::Storage& storage)> act;  // true: the call did what the case expects
        const char* logged;                                 // a fragment of the refusal's line
    };
    // create_symlink takes the target first and the place of the link second.
    auto link = [](const std::string& target, const std::string& at) { fs::create_symlink(target, at); };
    // ASSERT_EQ needs a function that returns void, as this lambda does. On failure it leaves the
    // lambda alone and the test goes on.
    auto fifo = [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); };
    const std::string big = "PlayerData.json";
    const Case cases[] = {
        {"a temporary planted as a symlink is removed, not written through",
         [&](const TempDir& dir, const TempDir& outside) { link(outside / "victim", dir / ".PlayerData.json.tmp"); },
         [](engine::Storage& s) {
             return s.WriteAllText("PlayerData.json", "{}") && s.ReadAllText("PlayerData.json") == "{}";
         },
         "a symlink in the temporary's place"},
        {"an events file planted as a symlink gives way to a file of its own",
         [&](const TempDir& dir, const TempDir& outside) { link(outside / "victim", dir / "Analytics-service.jsonl"); },
         [](engine::Storage& s) {
             // AppendLine returns the size of the file after the append: "{}" and a newline are 3
             // bytes. The size and the text together show that the line went into a new file and
             // not behind the link.
             return s.AppendLine("Analytics-service.jsonl", "{}") == 3u && s.Exists("Analytics-service.jsonl") &&
                    s.ReadAllText("Analytics-service.jsonl") == "{}\n";
         },
         "a symlink; not followed, replaced by a new file"},
        {"a save planted as a symlink is not read, and the next save replaces the link alone",
         [&](const TempDir& dir, const TempDir& outside) { link(outside / "victim", dir / "PlayerData.json"); },
         [](engine::Storage& s) {
             // The order matters: the first three calls see the link, the last sees the file the
             // write put in its place. Exists answers for plain files, while Present also sees an
             // entry of another kind.
             return !s.ReadAllText("PlayerData.json") && !s.Exists("PlayerData.json") &&
                    s.Present("PlayerData.json") && s.WriteAllText("PlayerData.json", "{}") &&
                    s.Exists("PlayerData.json");
         },
         "is a symlink; not followed"},
        {"a folder planted as a symlink takes no file",
         [&](const TempDir& dir, const TempDir& outside) { link(outside.path(), dir / "Events"); },
         [](engine::Storage& s) {
             // outside holds a file called victim, so if the link were followed, the write would
             // replace it, and the read and the listing would find it.
             return !s.WriteAllText("Events/victim", "x") && !s.ReadAllText("Events/victim") &&
                    s.List("Events/*").empty();
         },
         "is a symlink; not followed"},
        {"a FIFO is not read, nothing waits for a writer or a reader, and lines go to a file in its place",
         [&](const TempDir& dir, const TempDir&) { fifo(dir / "Social-app-events.jsonl"); },
         [](engine::Storage& s) {
             // Opening a FIFO normally waits until the other end is opened, so a wrong open would
             // hang the test rather than fail it. After the append, "x" and its newline make 2
             // bytes in a plain file.
             return !s.ReadAllText("Social-app-events.jsonl") && !s.Exists("Social-app-events.jsonl") &&
                    s.AppendLine("Social-app-events.jsonl", "x") == 2u && s.Exists("Social-app-events.jsonl");
         },
         "it is a FIFO, not a file"},
        {"an events file linked to an endless device is not counted through",
         [&](const TempDir& dir, const TempDir&) { link("/dev/zero", dir / "Analytics-platform.jsonl"); },
         [](engine::Storage& s) { return !s.ReadAllText("Analytics-platform.jsonl"); },
         "is a symlink; not followed"},
        {"a save over the bound is refused before it is read and only its start is kept aside",
         [&](const TempDir& dir, const TempDir&) {
             dir.Put(big, "{\"coinAmount\":5}");
             // 100 MiB is 104857600 bytes, well over the bound of 16777216. The text put before
             // stays at the start and the rest reads as zeros.
             fs::resize_file(dir / big, 100u * 1024 * 1024);  // sparse: costs no disk
         },
         [&](engine::Storage& s) {
             if (s.ReadAllText(big)) return false;
             auto aside = s.KeepAside(big);
             // aside is tested first, so it is not dereferenced when nothing was kept. The name is
             // free again afterwards, and what was kept is short enough to be read and still
             // starts with the original text.
             return aside && !s.Present(big) &&
                    fs::file_size(s.Directory() + "/" + *aside) == engine::Storage::kAsideHeadBytes &&
                    s.ReadAllText(*aside)->starts_with("{\"coinAmount\":5}");
         },
         "over the bound of 16777216; not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, outside;
        outside.Put("victim", "root:x:0:0\n");
        // Opened before plant runs, because opening removes stale temporaries and would sweep away
        // the one the first case plants.
        engine::Storage storage(dir.path());  // planted while the game runs
        c.plant(dir, outside);
        engine::Log::ClearRecent();
        EXPECT_TRUE(c.act(storage));
        EXPECT_TRUE(engine::Log::RecentContains(c.logged));
        // The content shows that nothing wrote through a link, the entry list that nothing was
        // added or deleted beyond it.
        EXPECT_EQ(outside.Get("victim"), "root:x:0:0\n");
        EXPECT_EQ(outside.Entries(), std::vector<std::string>{"victim"});
    }
}

TEST(StorageHostileEntries, AppendEndsATornLineFirst) {
    TempDir dir;
    engine::Storage storage(dir.path());
    EXPECT_EQ(storage.AppendLine("a.jsonl", "{}"), 3u);
    // Simulates an append cut off midway: the 8 bytes end without a newline. The next append adds
    // one first, then its own 3 bytes, giving 8 + 1 + 3 = 12, and the torn piece spoils just its
    // own line. The file was changed behind the storage's back, so the size has to come from the
    // disk and not from a remembered count.
    dir.Put("a.jsonl", "{}\n{\"cut");
    EXPECT_EQ(storage.AppendLine("a.jsonl", "{}"), 12u);
    EXPECT_EQ(dir.Get("a.jsonl"), "{}\n{\"cut\n{}\n");
}
