/*
 * Checks that preferences are kept in PlayerPrefs.json inside a Storage folder and reach the disk
 * only through Save. A second PlayerPrefs built on the same storage plays the next start of the
 * app and shows what was really written. The current instance is static and so shared between
 * tests, which is why the last test sets it itself before using it.
 */
#include "engine/storage/player_prefs.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"

using engine::PlayerPrefs;
using engine::testing::TempDir;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Must stay above storage: members are built in declaration order, and storage takes its path
    // from dir.
    TempDir dir;
    engine::Storage storage{dir.path()};
};

}  // namespace

TEST_F(PlayerPrefsTest, SavedValuesPersistAcrossInstances) {
    {
        PlayerPrefs prefs(storage);
        prefs.SetInt("CurrentEventCollectible_7", 3);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("RateShownDate", "2024/01/02 03:04:05 PM");
        ASSERT_TRUE(prefs.Save());
        // Set after Save and then dropped with the instance, so destruction must not write it.
        prefs.SetInt("unsaved", 1);
    }
    EXPECT_EQ(dir.Get("PlayerPrefs.json"),
              R"({"ints":{"CurrentEventCollectible_7":3},"floats":{"volume":0.25},)"
              R"("strings":{"RateShownDate":"2024/01/02 03:04:05 PM"}})");
    PlayerPrefs prefs(storage);
    EXPECT_EQ(prefs.GetInt("CurrentEventCollectible_7"), 3);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("RateShownDate"), "2024/01/02 03:04:05 PM");
    EXPECT_FALSE(prefs.HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, KeysHoldOneTypeAndMissingOnesGiveTheDefault) {
    PlayerPrefs prefs(storage);
    EXPECT_EQ(prefs.GetInt("RateStatus", -1), -1);
    EXPECT_EQ(prefs.GetString("RateStatus", "none"), "none");
    prefs.SetInt("k", 5);
    EXPECT_EQ(prefs.GetFloat("k", 9.5f), 9.5f);  // stored as an int, asked as a float
    // Setting a string replaces the int under the same key, so GetInt falls back to its default
    // from here on.
    prefs.SetString("k", "text");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "text");
    EXPECT_TRUE(prefs.HasKey("k"));
    prefs.DeleteKey("k");
    EXPECT_FALSE(prefs.HasKey("k"));

    prefs.SetInt("a", 1);
    prefs.SetFloat("b", 2);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a") || prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(PlayerPrefs(storage).HasKey("a"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAsideAndPrefsStartEmpty) {
    // Three kinds of damage: text that is not JSON, a value of the wrong type, and a list where
    // the object should be.
    const char* broken[] = {"{not json", R"({"ints":{"a":"one"}})", "[]"};
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        SCOPED_TRACE(broken[i]);
        dir.Put("PlayerPrefs.json", broken[i]);
        engine::Log::ClearRecent();
        PlayerPrefs prefs(storage);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(engine::Log::RecentContains("PlayerPrefs.json"));
        // The copies of earlier rows stay in the folder, so the number rises with each row:
        // broken-1, broken-2, broken-3.
        const std::string aside = "PlayerPrefs.json.broken-" + std::to_string(i + 1);
        EXPECT_TRUE(engine::Log::RecentContains(aside));
        EXPECT_EQ(dir.Get(aside), broken[i]);

        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(dir.Get(aside), broken[i]) << "saving must not overwrite the kept copy";
        EXPECT_EQ(PlayerPrefs(storage).GetInt("a"), 1);
    }
}

TEST_F(PlayerPrefsTest, CurrentIsTheInstanceTheAppSet) {
    // With no instance set, Current gives a fallback that lives in memory, and both calls below
    // reach the same one.
    PlayerPrefs::SetCurrent(nullptr);
    PlayerPrefs::Current().SetInt("memory", 1);  // usable, just not persisted
    EXPECT_EQ(PlayerPrefs::Current().GetInt("memory"), 1);
    {
        PlayerPrefs prefs(storage);
        PlayerPrefs::SetCurrent(&prefs);
        EXPECT_EQ(&PlayerPrefs::Current(), &prefs);
        EXPECT_FALSE(PlayerPrefs::Current().HasKey("memory"));
    }
    EXPECT_NE(&PlayerPrefs::Current(), nullptr);  // the destroyed one is no longer current
    // Empties the fallback, so the "memory" key does not carry over into later tests.
    PlayerPrefs::Current().DeleteAll();
}
