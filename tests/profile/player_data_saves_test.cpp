// When the profile reaches the disk besides the save points of the app: at the
// end of a level; and what a save does when the storage will not take it.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/file_size_limit.h"
#include "profile/player_data.h"
#include "profile_fixture.h"
#include "puzzle/game_manager.h"

namespace Qorbin::testing {
namespace {

using PlayerDataSaves = ProfileTest;

int LogLinesWith(std::string_view fragment) {
    int n = 0;
    for (const auto& line : engine::Log::Recent()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

int SavedGameLevel(const engine::testing::TempDir& dir) {
    return nlohmann::json::parse(dir.Get("PlayerData.json")).at("gameLevel").get<int>();
}

// A kill right after the last word must not cost the level: the profile is written
// as it advances, and the finished level's save goes, so nothing restores it.
TEST_F(PlayerDataSaves, FinishingALevelWritesTheProfileThenDropsTheLevelSave) {
    dir.Put("SavedGame.json", R"({"levelNumber":1,"alreadyFound":["PAT"]})");
    PlayerData& p = Profile();
    p.AddCoins(7);
    p.AdvanceLevel();  // what CompleteGame does before it raises OnLevelComplete
    GameManager::OnLevelComplete.Invoke();
    EXPECT_EQ(SavedGameLevel(dir), 2);
    EXPECT_NE(dir.Get("PlayerData.json").find("\"coinAmount\":7"), std::string::npos);
    EXPECT_FALSE(storage.Exists("SavedGame.json"));

    // Killed here: the next run starts at the next level.
    Restart();
    EXPECT_EQ(Profile().GetCoins(), 7);
    EXPECT_EQ(PlayerData::GameLevel, 2);
}

TEST_F(PlayerDataSaves, AProfileThatCannotBeWrittenKeepsTheLevelSave) {
    dir.Put("SavedGame.json", R"({"levelNumber":1})");
    std::filesystem::create_directory(dir / "PlayerData.json");
    Profile().AdvanceLevel();
    GameManager::OnLevelComplete.Invoke();
    // The old profile (if any) and the old level save are still the way back into the level.
    EXPECT_TRUE(storage.Exists("SavedGame.json"));
    EXPECT_TRUE(Profile().SaveFailing());
}

TEST_F(PlayerDataSaves, ALevelEndBeforeTheProfileIsLoadedWritesNothing) {
    GameManager::OnLevelComplete.Invoke();
    EXPECT_TRUE(dir.Entries().empty());
}

// Root ignores permissions (CI runs as root), so the storage fails for real in
// ways root meets too: a folder where the file goes, and a full disk.
TEST_F(PlayerDataSaves, ASaveThatFailsIsReportedOnceAndPlayGoesOn) {
    std::filesystem::create_directory(dir / "PlayerData.json");
    engine::Log::ClearRecent();
    PlayerData& p = Profile();
    EXPECT_TRUE(engine::Log::RecentContains("PlayerData.json is not a file; starting a new profile"));
    int raised = 0;
    p.onSaveFailed.Add([&] { ++raised; });

    p.AddCoins(3);
    p.SaveAll();
    scene->SendApplicationPause(true);
    p.AdvanceLevel();
    GameManager::OnLevelComplete.Invoke();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LogLinesWith("Can't save progress"), 1);
    EXPECT_TRUE(p.SaveFailing());
    EXPECT_EQ(p.GetCoins(), 3) << "the profile in memory plays on";

    // The storage heals: the next save writes and re-arms the report.
    std::filesystem::remove(dir / "PlayerData.json");
    p.SaveAll();
    EXPECT_FALSE(p.SaveFailing());
    EXPECT_EQ(SavedGameLevel(dir), 2);
    EXPECT_TRUE(engine::Log::RecentContains("Saving progress works again"));

    // A full disk (no file may grow): the good file stays, the report comes again.
    const std::string good = dir.Get("PlayerData.json");
    p.AddCoins(1000);
    {
        engine::testing::FileSizeLimit full(64);
        p.SaveAll();
    }
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(dir.Get("PlayerData.json"), good);
    EXPECT_EQ(LogLinesWith("Can't save progress"), 2);
}

}  // namespace
}  // namespace Qorbin::testing
