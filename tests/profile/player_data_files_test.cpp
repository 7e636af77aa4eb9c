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

// The order counts, since the saved file is compared with this list position by position. Its size
// also serves as the expected number of keys after an older file is saved again, so a new profile
// key has to be added here at its place in the file.
const std::vector<std::string> kProfileKeys = {
    "coinAmount", "hintAmount", "hintSeen", "targettedHintAmount", "targettedHintSeen", "spellingBeesAmount",
    "spellingBeesSeen", "rocketAmount", "rocketSeen", "spellingBeesUsed", "playerLevel", "gameLevel",
    "currentAreaProgress", "currentRewardProgress", "currentRewardTier", "currentAreaIndex", "currentLevelPlayed",
    "bonusWordFound", "currentLevelCollectiblesPlaced", "latestCompletedPictureUnlockLevel", "latestShownAreaIndex",
    "completedTutorialIdList", "tutorialIsOn", "currentTutorialId", "currentTutorialStepIndex",
    "latestParticipatedEventsList", "profilePictureName", "lifetimeHintUsage", "lifetimeTargettedHintUsage",
    "lifetimeRocketUsage", "musicRate", "soundRate", "paidEventClaims"};

// Builds a level with one word, one cell for each letter, and values unlike the defaults in nested
// fields, so that a field lost in saving shows up. The word needs at least two letters, because
// the first cell gets a saved state and the second a collectible.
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
    // The profile is loaded by the first call to Profile(), so the log is emptied before it and
    // the message found afterwards must come from that load.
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
    // An ordered parse keeps the keys as they stand in the file; the plain json type would sort
    // them by name and hide a wrong order.
    auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, kProfileKeys);
    EXPECT_EQ(json["playerLevel"], 0);
    EXPECT_EQ(json["gameLevel"], 1);
    EXPECT_TRUE(json["completedTutorialIdList"].is_array());
    EXPECT_TRUE(json["soundRate"].is_number());
    // Searching the whole text for a space works only because no string in a new profile contains
    // one.
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact form";
}

TEST_F(PlayerDataFiles, SavePointsWriteOnlyWhenPausedOrQuittingAfterLoading) {
    // Nothing has called Profile() yet, so there is no loaded state to save. Writing here could
    // replace a good file with an empty profile.
    scene->SendApplicationPause(true);  // not loaded yet
    scene->SendApplicationQuit();
    EXPECT_TRUE(dir.Entries().empty());

    Profile().AddCoins(5);
    // Losing focus alone is no save point either, so the 5 coins exist only in memory until the
    // real pause below.
    scene->SendApplicationFocus(false);
    scene->SendApplicationPause(false);  // coming back is no save point
    EXPECT_TRUE(dir.Entries().empty());

    scene->SendApplicationPause(true);
    // The search text has no space after the colon, so it relies on the compact form of the file.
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
    // The quotes have to be escaped in the file and restored on reading, or the text would end too
    // early.
    p.GetPlayerData().currentTutorialId = "T2 \"quoted\"";
    // Taken before the save, so the comparison after the restart covers the whole record and not
    // just the fields changed here.
    const std::string before = engine::ToJson(p.GetPlayerData());
    p.SaveAll();

    Restart();
    EXPECT_EQ(engine::ToJson(Profile().GetPlayerData()), before);
    // Two advances from level 1 give 3. GameLevel is static and not part of the record, so this
    // checks that loading sets it as well.
    EXPECT_EQ(PlayerData::GameLevel, 3);
    EXPECT_EQ(Profile().GetLatestCompletedTutorialId(), "T1");
    EXPECT_EQ(Profile().GetMusicRate(), 0.25f);
}

TEST_F(PlayerDataFiles, AnUnreadableOrForeignProfileIsKeptAsideAndAFreshOneStarts) {
    struct Case {
        std::string text;
        const char* log;
    };
    // The first four texts are broken, empty or not a JSON object. The last two are valid objects
    // in which no key is known, "gameLevl" being a misspelling. Both kinds must be set aside,
    // since reading such an object as a profile would quietly give a new player's values.
    const Case cases[] = {
        {"{not json", "PlayerData.json could not be read"},
        {"", "PlayerData.json could not be read"},
        {"[]", "PlayerData.json could not be read"},
        {"null", "PlayerData.json could not be read"},
        {"{}", "PlayerData.json holds none of the profile's keys"},
        {R"({"gameLevl":30,"coins":5})", "PlayerData.json holds none of the profile's keys"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ++n;
        dir.Put("PlayerData.json", c.text);
        // Restart drops the loaded profile, the log is then cleared, and the Profile() call after
        // it reads the new file. In another order the messages or values could belong to the case
        // before.
        Restart();
        engine::Log::ClearRecent();
        PlayerData& p = Profile();
        EXPECT_TRUE(engine::Log::RecentContains(c.log));
        EXPECT_EQ(p.GetHintAmount(), 3);
        EXPECT_EQ(PlayerData::GameLevel, 1);
        // The broken file is moved away and no new one is written until a save point, unlike a
        // profile that could be repaired.
        EXPECT_FALSE(storage.Exists("PlayerData.json"));
        // Every unreadable file is kept, none overwritten.
        EXPECT_EQ(dir.Get("PlayerData.json.broken-" + std::to_string(n)), c.text);
    }
    // Shows that the set-aside files do not get in the way: the fresh profile can be saved and
    // read again under the usual name.
    Profile().SavePlayerData();
    Restart();
    EXPECT_EQ(Profile().GetHintAmount(), 3);
}

// One bad key costs that key only: it takes its default, every other key is kept,
// values out of range are clamped; the file as it was is kept aside and the
// repaired profile written in its place at once.
TEST_F(PlayerDataFiles, ABadKeyTakesItsDefaultAndTheRestOfTheProfileIsKept) {
    struct Case {
        const char* key;
        const char* value;
        const char* log;   // the warning names the file and the key
        const char* read;  // the key as the profile then holds it
    };
    // A value of the wrong type or too large for its field takes the key's default, so a bad
    // hintAmount gives 3, not 0. A readable value beyond its limits moves to the nearest one, so
    // 1.5 becomes 1 and -50 becomes 0. 99999999999 is above the 32-bit limit of 2147483647, and
    // 1e300 fits a double but not a float. One bad element empties the whole list.
    const Case cases[] = {
        {"coinAmount", R"("abc")", "PlayerData.json: coinAmount: expected an integer, got string", "0"},
        {"coinAmount", "3.5", "PlayerData.json: coinAmount: expected an integer", "0"},
        {"coinAmount", "99999999999", "PlayerData.json: coinAmount: integer out of range", "0"},
        {"hintAmount", "[1,2]", "PlayerData.json: hintAmount: expected an integer, got list", "3"},
        {"hintSeen", "1", "PlayerData.json: hintSeen: expected true or false", "false"},
        {"completedTutorialIdList", "[1,2]", "PlayerData.json: completedTutorialIdList[0]: expected a string", "[]"},
        {"currentTutorialId", "{}", "PlayerData.json: currentTutorialId: expected a string", R"("")"},
        {"musicRate", R"("loud")", "PlayerData.json: musicRate: expected a number", "1"},
        {"musicRate", "1e300", "PlayerData.json: musicRate: number out of range", "1"},
        {"gameLevel", "0", "PlayerData.json: gameLevel 0 is out of range; using 1", "1"},
        {"gameLevel", "-3", "PlayerData.json: gameLevel -3 is out of range; using 1", "1"},
        {"currentAreaIndex", "0", "PlayerData.json: currentAreaIndex 0 is out of range; using 1", "1"},
        {"coinAmount", "-50", "PlayerData.json: coinAmount -50 is out of range; using 0", "0"},
        {"rocketAmount", "-2147483648", "PlayerData.json: rocketAmount -2147483648 is out of range; using 0", "0"},
        {"lifetimeHintUsage", "-1", "PlayerData.json: lifetimeHintUsage -1 is out of range; using 0", "0"},
        {"currentRewardProgress", "-7", "PlayerData.json: currentRewardProgress -7 is out of range; using 0", "0"},
        {"soundRate", "1.5", "PlayerData.json: soundRate 1.5 is out of range; using 1", "1"},
        {"musicRate", "-0.25", "PlayerData.json: musicRate -0.25 is out of range; using 0", "0"},
        // The bonus-level mark follows the level: every bonus level before level 14 is done.
        {"latestCompletedPictureUnlockLevel", R"("twelve")",
         "latestCompletedPictureUnlockLevel is unreadable; every bonus level before level 14 counts as done", "13"},
        {"latestCompletedPictureUnlockLevel", "99999999999",
         "latestCompletedPictureUnlockLevel is unreadable; every bonus level before level 14", "13"},
        {"latestCompletedPictureUnlockLevel", "-1",
         "latestCompletedPictureUnlockLevel -1 is out of range; every bonus level before level 14", "13"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        ++n;
        // Each value differs from the default, so a key that was reset by mistake is noticed.
        // Level 14 is what makes the bonus-level mark 14 - 1 = 13 in the last cases.
        nlohmann::ordered_json good = {{"coinAmount", 120}, {"hintAmount", 9}, {"gameLevel", 14},
                                       {"currentAreaIndex", 3}, {"completedTutorialIdList", {"T1"}},
                                       {"currentTutorialId", "T2"}, {"musicRate", 0.5}};
        std::string text = good.dump();
        // Removing the closing brace lets one more pair be appended, as in
        // {"coinAmount":120,...,"coinAmount":"abc"}. The parser keeps the last of two equal keys,
        // so the bad value is the one that counts. The text is built by hand because a json object
        // cannot hold the same key twice.
        text.pop_back();  // the bad key goes last, over the good value when it repeats one
        text += std::string(",\"") + c.key + "\":" + c.value + "}";
        dir.Put("PlayerData.json", text);
        Restart();
        engine::Log::ClearRecent();
        PlayerData& p = Profile();
        EXPECT_TRUE(engine::Log::RecentContains(c.log));
        nlohmann::json held = nlohmann::json::parse(engine::ToJson(p.GetPlayerData()));
        // Both sides are compared as parsed values, so "1" matches a rate written as 1.0.
        EXPECT_EQ(held[c.key], nlohmann::json::parse(c.read));
        for (const auto& [key, value] : good.items()) {
            // The key under test may also be among the good ones, and there it no longer holds its
            // good value.
            if (key == c.key) continue;
            EXPECT_EQ(held[key], value) << key;
        }
        // The static level must follow the repaired value, for instance 1 after a gameLevel of -3,
        // or the game would run on a level the profile does not hold.
        EXPECT_EQ(PlayerData::GameLevel, held["gameLevel"].get<int>());
        // Nothing is lost: the file as read is kept, the repaired one is in place.
        EXPECT_EQ(dir.Get("PlayerData.json.broken-" + std::to_string(n)), text);
        // Nothing has called a save here, so the repaired file must have been written during
        // loading.
        EXPECT_EQ(dir.Get("PlayerData.json"), engine::ToJson(p.GetPlayerData()));
    }
    // A sound file is left as it is.
    dir.Put("PlayerData.json", R"({"coinAmount":5,"gameLevel":2})");
    Restart();
    EXPECT_EQ(Profile().GetCoins(), 5);
    EXPECT_EQ(dir.Get("PlayerData.json"), R"({"coinAmount":5,"gameLevel":2})");
    EXPECT_FALSE(storage.Exists("PlayerData.json.broken-" + std::to_string(n + 1)));
}

TEST_F(PlayerDataFiles, KeysMissingFromAnOlderFileTakeTheirDefaults) {
    // The file has three known keys and one the profile does not know. The unknown key must not
    // stop the load, and the absent ones start as in a new profile, such as 3 hints and not 0.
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
    // Saving completes the file. The equal count shows that the missing keys were added and that
    // "retiredKey" was dropped, as it would make one too many.
    EXPECT_EQ(nlohmann::ordered_json::parse(dir.Get("PlayerData.json")).size(), kProfileKeys.size());
}

TEST_F(PlayerDataFiles, SaveCurrentLevelReplacesTheFileExactly) {
    PlayerData& p = Profile();
    // The old file is more than 4000 characters long, far longer than the new level. Writing over
    // it without cutting it off would leave old text at the end, which the exact comparison below
    // would catch.
    dir.Put("SavedGame.json", std::string(4000, ' ') + engine::ToJson(SampleLevel(9, "LONGERWORD")));
    const SavedLevel level = SampleLevel(4, "BREAD");
    p.SaveCurrentLevel(level);
    EXPECT_EQ(dir.Get("SavedGame.json"), engine::ToJson(level));

    std::optional<SavedLevel> back = p.LoadCurrentLevel();
    ASSERT_TRUE(back.has_value());
    // Comparing the JSON text covers every saved field at once; the checks after it look at the
    // enum values themselves, in case both texts carried the same wrong one.
    EXPECT_EQ(engine::ToJson(*back), engine::ToJson(level));
    EXPECT_EQ(back->wordList[0].cells[0].savedState, TileStates::Hint);
    EXPECT_EQ(back->wordList[0].cells[1].collectibleType, CollectibleType::ChefsCup);
    EXPECT_EQ(back->levelType, LevelType::Bakery);

    p.DeleteSavedLevel();
    engine::Log::ClearRecent();
    // A missing level save is an ordinary state: the caller gets an empty optional and the log
    // gets a note.
    EXPECT_FALSE(p.LoadCurrentLevel().has_value());
    EXPECT_TRUE(engine::Log::RecentContains("Save file doesnt exist"));
    p.DeleteSavedLevel();  // nothing to delete: quiet
}

TEST_F(PlayerDataFiles, AnUnreadableLevelSaveIsKeptAsideAndTheLevelStartsFresh) {
    // The text is valid JSON, but x holds a string. Unlike in the profile, one bad field gives up
    // the whole level, since no default could put a cell back in its place.
    dir.Put("SavedGame.json", R"({"wordList":[{"word":"A","cells":[{"x":"left"}]}]})");
    engine::Log::ClearRecent();
    EXPECT_FALSE(Profile().LoadCurrentLevel().has_value());
    // The message gives the full path with list positions, so the bad value can be found in the
    // file set aside.
    EXPECT_TRUE(engine::Log::RecentContains("wordList[0].cells[0].x"));
    EXPECT_FALSE(storage.Exists("SavedGame.json"));
    EXPECT_TRUE(storage.Exists("SavedGame.json.broken-1"));
}

TEST_F(PlayerDataFiles, TheSoundRateSetsTheMasterVolumeAtOnce) {
    // The volume is read straight after each call, with no frame or save between. At 0 the sound
    // is off, which also shows that zero is not taken for an unset rate.
    Profile().SetSoundRate(0.0f);
    EXPECT_EQ(engine::Audio::Get().masterVolume(), 0.0f);
    Profile().SetSoundRate(0.5f);
    EXPECT_EQ(engine::Audio::Get().masterVolume(), 0.5f);
    EXPECT_EQ(Profile().GetSoundRate(), 0.5f);
    // The Audio object is shared by the whole process, so full volume is put back for the tests
    // that run after this one.
    Profile().SetSoundRate(1.0f);
}

}  // namespace
}  // namespace Qorbin::testing
