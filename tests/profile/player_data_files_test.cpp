// The profile's files: a first start, the 32-key file, save points, round trips,
// unreadable and older files, and the level save.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "profile/player_data.h"
#include "profile_fixture.h"

namespace Qorbin::testing {
namespace {

using PlayerDataFiles = ProfileTest;

const std::vector<std::string> kProfileKeys = {
    "coinAmount", "hintAmount", "hintSeen", "targettedHintAmount", "targettedHintSeen", "spellingBeesAmount",
    "spellingBeesSeen", "rocketAmount", "rocketSeen", "spellingBeesUsed", "playerLevel", "gameLevel",
    "currentAreaProgress", "currentRewardProgress", "currentRewardTier", "currentAreaIndex", "currentLevelPlayed",
    "bonusWordFound", "currentLevelCollectiblesPlaced", "latestCompletedPictureUnlockLevel", "latestShownAreaIndex",
    "completedTutorialIdList", "tutorialIsOn", "currentTutorialId", "currentTutorialStepIndex",
    "latestParticipatedEventsList", "profilePictureName", "lifetimeHintUsage", "lifetimeTargettedHintUsage",
    "lifetimeRocketUsage", "musicRate", "soundRate"};

SavedLevel SampleLevel(int number, const std::string& word) {
    SavedLevel level;
    level.levelNumber = number;
    level.levelType = LevelType::Bakery;
    Word w{word, {}};
    for (std::size_t i = 0; i < word.size(); ++i) w.cells.emplace_back(std::string(1, word[i]), int(i), 3);
    w.cells[0].savedState = TileStates::Hint;
    w.cells[1].collectibleType = CollectibleType::ChefsCup;
    level.wordList = {w};
    level.alreadyFound = {word};
    level.foundBonusWords = {"tea", "oat"};
    level.totalSecondsSpent = 95;
    level.totalBoosterUsage = 2;
    return level;
}

TEST_F(PlayerDataFiles, FirstStartGivesANewProfileAndWritesNothing) {
    engine::Log::ClearRecent();
    PlayerData& p = Profile();
    EXPECT_TRUE(engine::Log::RecentContains("Save file doesn't exist"));
    EXPECT_TRUE(p.initialized);
    EXPECT_EQ(p.GetCoins(), 0);
    EXPECT_EQ(p.GetHintAmount(), 3);
    EXPECT_EQ(p.GetTargettedHintAmount(), 2);
    EXPECT_EQ(p.GetRocketAmount(), 2);
    EXPECT_EQ(p.GetSpellingBeesAmount(), 0);
    EXPECT_EQ(PlayerData::GameLevel, 1);
    EXPECT_EQ(p.GetCurrentAreaIndex(), 1);
    EXPECT_EQ(p.GetCurrentRewardTier(), 0);
    EXPECT_EQ(p.GetMusicRate(), 1.0f);
    EXPECT_EQ(p.GetSoundRate(), 1.0f);
    EXPECT_TRUE(dir.Entries().empty()) << "nothing is written before a save point";
}

TEST_F(PlayerDataFiles, TheProfileFileHoldsAll32KeysInOrder) {
    Profile().SavePlayerData();
    const std::string text = dir.Get("PlayerData.json");
    auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, kProfileKeys);
    EXPECT_EQ(json["playerLevel"], 0);
    EXPECT_EQ(json["gameLevel"], 1);
    EXPECT_TRUE(json["completedTutorialIdList"].is_array());
    EXPECT_TRUE(json["soundRate"].is_number());
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact form";
}

TEST_F(PlayerDataFiles, SavePointsWriteOnlyWhenPausedOrQuittingAfterLoading) {
    scene->SendApplicationPause(true);  // not loaded yet
    scene->SendApplicationQuit();
    EXPECT_TRUE(dir.Entries().empty());

    Profile().AddCoins(5);
    scene->SendApplicationFocus(false);
    scene->SendApplicationPause(false);  // coming back is no save point
    EXPECT_TRUE(dir.Entries().empty());

    scene->SendApplicationPause(true);
    EXPECT_NE(dir.Get("PlayerData.json").find("\"coinAmount\":5"), std::string::npos);
    Profile().AddCoins(1);
    scene->SendApplicationQuit();
    EXPECT_NE(dir.Get("PlayerData.json").find("\"coinAmount\":6"), std::string::npos);
}

TEST_F(PlayerDataFiles, EverythingSurvivesARestart) {
    PlayerData& p = Profile();
    p.AddCoins(1234);
    p.SpendSpellingBees(-7);
    p.SetHintSeen(true);
    p.AdvanceLevel();
    p.AdvanceLevel();
    p.AddCompletedTutorial("T1");
    p.AddToParticipatedEvents("dw_2024");
    p.SetMusicRate(0.25f);
    p.SetLatestCompletedPictureUnlockLevel(3);
    p.GetPlayerData().currentTutorialId = "T2 \"quoted\"";
    const std::string before = engine::ToJson(p.GetPlayerData());
    p.SaveAll();

    Restart();
    EXPECT_EQ(engine::ToJson(Profile().GetPlayerData()), before);
    EXPECT_EQ(PlayerData::GameLevel, 3);
    EXPECT_EQ(Profile().GetLatestCompletedTutorialId(), "T1");
    EXPECT_EQ(Profile().GetMusicRate(), 0.25f);
}

TEST_F(PlayerDataFiles, AnUnreadableProfileIsKeptAsideAndAFreshOneStarts) {
    const std::vector<std::string> broken = {"{not json", "", "[]", R"({"coinAmount":"lots"})",
                                             R"({"completedTutorialIdList":[1,2]})"};
    int n = 0;
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        ++n;
        dir.Put("PlayerData.json", text);
        Restart();
        engine::Log::ClearRecent();
        PlayerData& p = Profile();
        EXPECT_TRUE(engine::Log::RecentContains("PlayerData.json could not be read"));
        EXPECT_EQ(p.GetHintAmount(), 3);
        EXPECT_EQ(PlayerData::GameLevel, 1);
        EXPECT_FALSE(storage.Exists("PlayerData.json"));
        // Every unreadable file is kept, none overwritten.
        EXPECT_EQ(dir.Get("PlayerData.json.broken-" + std::to_string(n)), text);
    }
    Profile().SavePlayerData();
    Restart();
    EXPECT_EQ(Profile().GetHintAmount(), 3);
}

TEST_F(PlayerDataFiles, KeysMissingFromAnOlderFileTakeTheirDefaults) {
    dir.Put("PlayerData.json", R"({"coinAmount":50,"gameLevel":7,"playerLevel":2,"retiredKey":true})");
    PlayerData& p = Profile();
    EXPECT_EQ(p.GetCoins(), 50);
    EXPECT_EQ(PlayerData::GameLevel, 7);
    EXPECT_EQ(PlayerData::PlayerLevel, 2);
    EXPECT_EQ(p.GetHintAmount(), 3);
    EXPECT_EQ(p.GetRocketAmount(), 2);
    EXPECT_EQ(p.GetCurrentAreaIndex(), 1);
    EXPECT_EQ(p.GetLatestShownAreaIndex(), 1);
    EXPECT_EQ(p.GetSoundRate(), 1.0f);
    p.SavePlayerData();
    EXPECT_EQ(nlohmann::ordered_json::parse(dir.Get("PlayerData.json")).size(), kProfileKeys.size());
}

TEST_F(PlayerDataFiles, SaveCurrentLevelReplacesTheFileExactly) {
    PlayerData& p = Profile();
    dir.Put("SavedGame.json", std::string(4000, ' ') + engine::ToJson(SampleLevel(9, "LONGERWORD")));
    const SavedLevel level = SampleLevel(4, "BREAD");
    p.SaveCurrentLevel(level);
    EXPECT_EQ(dir.Get("SavedGame.json"), engine::ToJson(level));

    std::optional<SavedLevel> back = p.LoadCurrentLevel();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(engine::ToJson(*back), engine::ToJson(level));
    EXPECT_EQ(back->wordList[0].cells[0].savedState, TileStates::Hint);
    EXPECT_EQ(back->wordList[0].cells[1].collectibleType, CollectibleType::ChefsCup);
    EXPECT_EQ(back->levelType, LevelType::Bakery);

    p.DeleteSavedLevel();
    engine::Log::ClearRecent();
    EXPECT_FALSE(p.LoadCurrentLevel().has_value());
    EXPECT_TRUE(engine::Log::RecentContains("Save file doesnt exist"));
    p.DeleteSavedLevel();  // nothing to delete: quiet
}

TEST_F(PlayerDataFiles, AnUnreadableLevelSaveIsKeptAsideAndTheLevelStartsFresh) {
    dir.Put("SavedGame.json", R"({"wordList":[{"word":"A","cells":[{"x":"left"}]}]})");
    engine::Log::ClearRecent();
    EXPECT_FALSE(Profile().LoadCurrentLevel().has_value());
    EXPECT_TRUE(engine::Log::RecentContains("wordList[0].cells[0].x"));
    EXPECT_FALSE(storage.Exists("SavedGame.json"));
    EXPECT_TRUE(storage.Exists("SavedGame.json.broken-1"));
}

TEST_F(PlayerDataFiles, TheSoundRateSetsTheMasterVolumeAtOnce) {
    Profile().SetSoundRate(0.0f);
    EXPECT_EQ(engine::Audio::Get().masterVolume(), 0.0f);
    Profile().SetSoundRate(0.5f);
    EXPECT_EQ(engine::Audio::Get().masterVolume(), 0.5f);
    EXPECT_EQ(Profile().GetSoundRate(), 0.5f);
    Profile().SetSoundRate(1.0f);
}

}  // namespace
}  // namespace Qorbin::testing
