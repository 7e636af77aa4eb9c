// Storage groups: files that must land together. The group is held while it is
// open, written as one pending file at its end, then file by file; a crash after
// the pending file is finished at the next open.
#include "engine/storage/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/temp_dir.h"

using engine::testing::TempDir;

namespace {

constexpr const char* kPending = engine::Storage::kPendingGroupFile;

// Gives each test an empty folder with a storage open on it. The storage sits in an optional so
// that Reopen can end it and build a new one on the same files, and dir comes first because the
// storage is built from its path.
class StorageGroupTest : public ::testing::Test {
protected:
    TempDir dir;
    std::optional<engine::Storage> storage{std::in_place, dir.path()};

    // The storage opened again on the same folder: a restart.
    void Reopen() {
        storage.reset();
        storage.emplace(dir.path());
    }
};

TEST_F(StorageGroupTest, HeldUntilItsEndThenAllWrittenAndNothingPendingLeft) {
    dir.Put("PlayerData.json", "level 1");
    dir.Put("SavedGame.json", "board");
    std::vector<std::string> synced;
    // The observer is called when a folder is flushed. The tests need only the number of calls, so
    // the folder name is dropped.
    engine::Storage::SetFolderSyncObserver([&](const std::string&) { synced.push_back(""); });
    {
        engine::Storage::Group group(*storage);
        EXPECT_TRUE(storage->WriteAllText("PlayerData.json", "level 2"));
        EXPECT_TRUE(storage->WriteAllText("Events/SavedEventA.json", "progress 4"));
        EXPECT_TRUE(storage->Delete("SavedGame.json"));
        // The disk still holds the old files; the game reads what it wrote.
        EXPECT_EQ(dir.Get("PlayerData.json"), "level 1");
        EXPECT_TRUE(std::filesystem::exists(dir / "SavedGame.json"));
        EXPECT_EQ(storage->ReadAllText("PlayerData.json"), "level 2");
        EXPECT_FALSE(storage->Exists("SavedGame.json"));
        EXPECT_EQ(storage->ReadAllText("SavedGame.json"), std::nullopt);
        EXPECT_TRUE(storage->Exists("Events/SavedEventA.json"));
        // No flush yet, so holding the writes has put nothing in place on the disk.
        EXPECT_TRUE(synced.empty());
        // A later write of the same file replaces the held one.
        EXPECT_TRUE(storage->WriteAllText("PlayerData.json", "level 2, 30 coins"));
    }
    // The observer holds a reference to the local synced and would outlive it, so it is taken off
    // before the test returns.
    engine::Storage::SetFolderSyncObserver(nullptr);
    EXPECT_EQ(dir.Get("PlayerData.json"), "level 2, 30 coins");
    EXPECT_EQ(dir.Get("Events/SavedEventA.json"), "progress 4");
    EXPECT_FALSE(std::filesystem::exists(dir / "SavedGame.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / kPending));
    EXPECT_FALSE(synced.empty());
}

TEST_F(StorageGroupTest, OnlyTheOutermostGroupWritesAndOneFileNeedsNoPendingFile) {
    std::vector<std::string> synced;
    engine::Storage::SetFolderSyncObserver([&](const std::string&) { synced.push_back(""); });
    {
        engine::Storage::Group outer(*storage);
        storage->WriteAllText("a.json", "1");
        {
            engine::Storage::Group inner(*storage);
            storage->WriteAllText("b.json", "2");
            // An inner Commit reports success although nothing has reached the disk: b.json is
            // still absent after the inner group ends, and appears with a.json when outer does.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "b.json"));
    }
    EXPECT_EQ(dir.Get("a.json"), "1");
    EXPECT_EQ(dir.Get("b.json"), "2");
    // Forgets the flushes of the two-file group, so the count below belongs to the single write
    // alone.
    synced.clear();
    {
        engine::Storage::Group single(*storage);
        storage->WriteAllText("a.json", "3");
    }
    engine::Storage::SetFolderSyncObserver(nullptr);
    EXPECT_EQ(dir.Get("a.json"), "3");
    // One flush is that of the file's own folder. Going through a pending file first would have
    // meant further writes in the same folder.
    EXPECT_EQ(synced.size(), 1u);
}

// What a restart finds: a crash between the pending file and the files themselves.
TEST_F(StorageGroupTest, APendingGroupLeftByACrashIsFinishedAtTheNextOpen) {
    struct Case {
        const char* name;
        std::string pending;
        std::string profile, board;  // the files after the reopen ("-": missing)
        bool keptAside;
    };
    // nlohmann reads a list of pairs that start with a string as an object, so this is {"files":
    // [...]} with two entries: one carries a text, the other asks for a deletion.
    const nlohmann::json group = {{"files",
                                   {{{"name", "PlayerData.json"}, {"text", "level 2"}},
                                    {{"name", "SavedGame.json"}, {"deleted", true}}}}};
    const Case cases[] = {
        {"a whole group", group.dump(), "level 2", "-", false},
        {"not JSON", "{\"files\":[", "level 1", "board", true},
        {"no file list", R"({"writes":{}})", "level 1", "board", true},
        {"an entry without text", R"({"files":[{"name":"PlayerData.json"}]})", "level 1", "board", true},
        {"a name leaving the folder", R"({"files":[{"name":"../x.json","text":"x"}]})", "level 1", "board", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, above all a ".broken-1" file. With that still there,
        // the next copy would get another number and the keptAside check would look at the wrong
        // file.
        for (const std::string& e : dir.Entries()) std::filesystem::remove(dir / e);
        dir.Put("PlayerData.json", "level 1");
        dir.Put("SavedGame.json", "board");
        dir.Put(kPending, c.pending);
        // Cleared after the files are planted and before the reopen, so the last check sees lines
        // from this opening alone.
        engine::Log::ClearRecent();
        Reopen();
        EXPECT_EQ(std::filesystem::exists(dir / "PlayerData.json") ? dir.Get("PlayerData.json") : "-", c.profile);
        EXPECT_EQ(std::filesystem::exists(dir / "SavedGame.json") ? dir.Get("SavedGame.json") : "-", c.board);
        // The pending file is gone whatever it held, so a bad one is not met again at each start.
        // A malformed one is kept under the ".broken-1" name; one that parses but names a file
        // outside the folder is not.
        EXPECT_FALSE(std::filesystem::exists(dir / kPending));
        EXPECT_EQ(std::filesystem::exists(dir / (std::string(kPending) + ".broken-1")), c.keptAside);
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../x.json"));
        EXPECT_FALSE(engine::Log::Recent().empty()) << "a finished or refused group says so";
    }
}

TEST_F(StorageGroupTest, AFileThatFailsStopsTheRestWhichKeepTheirOldTexts) {
    dir.Put("PlayerData.json", "level 1");
    dir.Put("SavedGame.json", "board");
    // A folder with a file in it cannot be replaced by renaming a file over it, so the second of
    // the three changes fails on a real disk error.
    std::filesystem::create_directory(dir / "Busy");
    dir.Put("Busy/inner", "keep");
    bool ok = true;
    {
        engine::Storage::Group group(*storage);
        storage->WriteAllText("PlayerData.json", "level 2");
        storage->WriteAllText("Busy", "a folder stands here");
        storage->Delete("SavedGame.json");
        // Committed by hand because the destructor cannot return a result. The changes go in the
        // order they were made: PlayerData.json is written, Busy fails, and the deletion after it
        // is not carried out.
        ok = group.Commit();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(dir.Get("PlayerData.json"), "level 2");
    EXPECT_EQ(dir.Get("SavedGame.json"), "board") << "the way back into the level stays";
    EXPECT_FALSE(std::filesystem::exists(dir / kPending)) << "a later start must not write old texts back";
    // Had the pending file stayed, this opening would finish the group and delete SavedGame.json
    // after all.
    Reopen();
    EXPECT_EQ(dir.Get("PlayerData.json"), "level 2");
    EXPECT_EQ(dir.Get("SavedGame.json"), "board");
}

}  // namespace
