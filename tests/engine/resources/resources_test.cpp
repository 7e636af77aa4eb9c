/*
 * Checks how a resource path without an extension is turned into a file across several root
 * folders. Roots are tried in the order given, and within one root the extensions are tried in
 * order, so an earlier root wins whatever its extension. The same rule decides text loading, file
 * search and which file stands for a path when a folder is listed. Temporary folders serve as
 * roots, and each test fills them with just the files whose precedence it compares.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/temp_dir.h"

using engine::Resources;
using engine::testing::TempDir;

namespace {

// Two override roots searched before the "shipped" one.
class ResourcesTest : public ::testing::Test {
protected:
    // Declared before `resources`, because members are initialised in this order and its
    // constructor reads their paths.
    TempDir first, second, assets;
    // The second root is given with a trailing slash on purpose; the paths found under it must
    // still have a single one.
    Resources resources{{first.path(), second.path() + "/", assets.path()}};
};

}  // namespace

TEST_F(ResourcesTest, EarlierRootsWinAndTextExtensionsAreInferred) {
    assets.Put("Levels/level1.json", "assets json");
    assets.Put("Levels/level2.json", "assets json");
    // This .txt competes with a .json in a later root. Within one root .json would win, so the
    // expected "second txt" shows that roots are compared before extensions.
    second.Put("Levels/level2.txt", "second txt");
    first.Put("Levels/level3.txt", "first txt");
    first.Put("Levels/level3", "first exact");
    assets.Put("Levels/level4.txt", "assets txt");
    assets.Put("Levels/level4.json", "assets json");
    // No extension fits this file, so it is found by its exact name, which is tried after .json
    // and .txt.
    assets.Put("giftier", "exact only");
    assets.Put("Words/dict.csv", "csv by full name");
    struct Case {
        const char* path;
        const char* text;
    };
    // The last case has a leading and a doubled slash, which are ignored: it finds the same file
    // as the first.
    const Case cases[] = {
        {"Levels/level1", "assets json"}, {"Levels/level2", "second txt"},  // override root beats assets
        {"Levels/level3", "first txt"},                                     // .txt before the exact name
        {"Levels/level4", "assets json"},                                   // .json before .txt
        {"giftier", "exact only"},          {"Words/dict.csv", "csv by full name"},
        {"/Levels//level1", "assets json"},
    };
    for (const auto& c : cases) EXPECT_EQ(resources.LoadText(c.path), c.text) << c.path;
}

TEST_F(ResourcesTest, MissingTextIsLoudOnlyWhenAskedLoudly) {
    engine::Log::ClearRecent();
    // TryLoadText and Exists report a missing file by their result alone; only LoadText also
    // writes to the log.
    EXPECT_EQ(resources.TryLoadText("Levels/level99"), std::nullopt);
    EXPECT_FALSE(resources.Exists("Levels/level99"));
    EXPECT_TRUE(engine::Log::Recent().empty());
    EXPECT_EQ(resources.LoadText("Levels/level99"), std::nullopt);
    EXPECT_TRUE(engine::Log::RecentContains("\"Levels/level99\" not found"));

    engine::Log::ClearRecent();
    assets.Put("secret", "x");
    // "Levels/.." is back at the root and the next ".." climbs above it. Such a path is refused
    // with a message of its own, not reported as not found.
    EXPECT_EQ(resources.LoadText("Levels/../../secret"), std::nullopt);
    EXPECT_FALSE(resources.Exists("../secret"));
    EXPECT_TRUE(engine::Log::RecentContains("Resources: rejected path"));
}

TEST_F(ResourcesTest, ExistsSeesFilesWithAnyExtensionAndTemplates) {
    assets.Put("Sprites/coin.svg", "<svg/>");
    assets.Put("areaLevels", "1");
    EXPECT_TRUE(resources.Exists("Sprites/coin"));
    EXPECT_TRUE(resources.Exists("Sprites/coin.svg"));
    EXPECT_TRUE(resources.Exists("areaLevels"));
    // The name must match in full up to the extension; the start of "coin" is not enough.
    EXPECT_FALSE(resources.Exists("Sprites/co"));
    EXPECT_FALSE(resources.Exists("Sprites"));  // a folder is not a resource

    engine::Clock clock;
    engine::Scene scene(clock);
    // Asked before and after the template is registered: the answer changes though no file was
    // added, and `resources` was never handed the scene.
    EXPECT_FALSE(resources.Exists("UIPrefabs/BoosterPopup"));
    scene.RegisterTemplate("UIPrefabs/BoosterPopup", [](engine::Scene& s, engine::GameObject* parent) {
        return s.CreateObject("BoosterPopup", parent);
    });
    EXPECT_TRUE(resources.Exists("UIPrefabs/BoosterPopup"));
}

TEST_F(ResourcesTest, FindFileTriesRootsThenExtensionsInOrder) {
    assets.Put("Sprites/coin.svg", "");
    assets.Put("Sprites/coin.png", "");
    second.Put("Sprites/star.png", "");
    assets.Put("Sprites/star.svg", "");
    assets.Put("Fonts/Quicksand.ttf", "");
    const std::vector<std::string> svgFirst = {".svg", ".png"};
    EXPECT_EQ(resources.FindFile("Sprites/coin", svgFirst), assets / "Sprites/coin.svg");
    EXPECT_EQ(resources.FindFile("Sprites/coin", {".png", ".svg"}), assets / "Sprites/coin.png");
    // The list prefers .svg, but the only .svg is in a later root, so the .png of the earlier root
    // wins.
    EXPECT_EQ(resources.FindFile("Sprites/star", svgFirst), second.path() + "/Sprites/star.png");
    EXPECT_EQ(resources.FindFile("Fonts/Quicksand"), assets / "Fonts/Quicksand.ttf");
    EXPECT_EQ(resources.FindFile("Sprites/coin"), assets / "Sprites/coin.png");  // any extension: alphabetical
    EXPECT_EQ(resources.FindFile("Sprites/moon", svgFirst), std::nullopt);
}

TEST_F(ResourcesTest, ListFolderMergesRootsByResourcePath) {
    assets.Put("ChefsCup/ProfilePictures/b.svg", "");
    assets.Put("ChefsCup/ProfilePictures/a.png", "");
    assets.Put("ChefsCup/ProfilePictures/a.svg", "");
    assets.Put("ChefsCup/ProfilePictures/notes.txt", "");
    // Neither this dot file nor the one in the folder below may show up: hidden files are skipped
    // and listing does not go into subfolders.
    assets.Put("ChefsCup/ProfilePictures/.hidden.svg", "");
    assets.Put("ChefsCup/ProfilePictures/Nested/c.svg", "");
    first.Put("ChefsCup/ProfilePictures/b.svg", "");
    second.Put("ChefsCup/ProfilePictures/c.png", "");

    auto list = resources.ListFolder("ChefsCup/ProfilePictures/", {".svg", ".png"});
    // Files that differ only in root or extension share one resource path and count once. For `a`
    // the filter's order picks .svg over .png, for `b` the earlier root wins, and `c` comes from
    // the second root alone; the notes fail the filter.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].path, "ChefsCup/ProfilePictures/a");
    EXPECT_EQ(list[0].file, assets / "ChefsCup/ProfilePictures/a.svg");
    EXPECT_EQ(list[1].path, "ChefsCup/ProfilePictures/b");
    EXPECT_EQ(list[1].file, first / "ChefsCup/ProfilePictures/b.svg");
    EXPECT_EQ(list[2].path, "ChefsCup/ProfilePictures/c");

    // The paths a, b, c and notes: `a` still counts once though it has two files, and the hidden
    // file stays out even without a filter.
    EXPECT_EQ(resources.ListFolder("ChefsCup/ProfilePictures").size(), 4u);  // notes too, no filter
    EXPECT_TRUE(resources.ListFolder("Nowhere").empty());
}

TEST(ResourcesCurrent, DefaultsToNothingFound) {
    // With null set, Current still returns an object that can be called; it has no roots and so
    // finds nothing.
    Resources::SetCurrent(nullptr);
    EXPECT_FALSE(Resources::Current().Exists("Levels/level1"));
    TempDir dir;
    dir.Put("Levels/level1.json", "{}");
    {
        Resources resources({dir.path()});
        Resources::SetCurrent(&resources);
        EXPECT_EQ(Resources::Current().LoadText("Levels/level1"), "{}");
    }
    // The object was destroyed while it was current, and the empty default is back in its place;
    // otherwise Current would refer to a dead object.
    EXPECT_TRUE(Resources::Current().Roots().empty());
}
