/*
 * Checks how Resources finds and reads files when they come from a package, where an index file
 * stands in for listing folders. The fixture writes a small package whose index and contents
 * disagree on purpose, then points a Resources at it and makes that the current one. Lookups,
 * listings and reads are compared with what the index says, and the log with what was refused. The
 * later tests cover a package without an index, the index parser alone, and the index in the real
 * assets folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/asset_index.h"
#include "engine/resources/resources.h"
#include "engine/resources/sdl/asset_rwops.h"
#include "engine/storage/temp_dir.h"

using engine::AssetIndex;
using engine::Log;
using engine::Resources;
using engine::testing::TempDir;

namespace {

namespace fs = std::filesystem;

// A package folder with an index; the folder may hold files the index leaves out,
// which a packaged Resources must not see (it never lists the folder).
class PackagedResourcesTest : public ::testing::Test {
protected:
    // Declared before resources, so both folders outlive the object that reads from them.
    TempDir outside;  // beside the package: an index line must never reach it
    TempDir package;
    Resources resources;

    void SetUp() override {
        outside.Put("secret.json", "outside");
        package.Put("Levels/level1.json", "level one");
        package.Put("Levels/level2.txt", "level two");
        package.Put("Levels/unlisted.json", "not in the index");
        package.Put("Sprites/coin.svg", "<svg/>");
        package.Put("Sprites/coin.png", "png");
        package.Put("giftier", "exact");
        package.Put("index",
                    "Levels/level1.json\n"
                    "Levels/level2.txt\r\n"
                    "Levels/gone.json\n"
                    "\n"
                    "Sprites/coin.png\n"
                    "Sprites/coin.svg\n"
                    "giftier\n"
                    "../" + fs::path(outside.path()).filename().string() + "/secret.json\n");
        // Cleared before UsePackage, not after, so that the lines logged while the index is read
        // are still there for the test of the refused line.
        Log::ClearRecent();
        resources.UsePackage(package.path());
        Resources::SetCurrent(&resources);
    }
    // resources is a member and dies with the fixture, so the current pointer must not go on
    // pointing at it.
    void TearDown() override { Resources::SetCurrent(nullptr); }
};

}  // namespace

TEST_F(PackagedResourcesTest, WhatThePackageHoldsComesFromTheIndexAlone) {
    EXPECT_TRUE(resources.packaged());
    // Eight index lines less the blank one and the one starting with "../". gone.json counts
    // although no such file exists, since the index is not checked against the package.
    EXPECT_EQ(resources.indexedFiles(), 6u);
    EXPECT_EQ(resources.TryLoadText("Levels/level1"), "level one");
    // Its index line ends in CR LF. If the CR stayed in the name, the file would not be found.
    EXPECT_EQ(resources.TryLoadText("Levels/level2"), "level two");
    EXPECT_EQ(resources.TryLoadText("giftier"), "exact");
    EXPECT_FALSE(resources.Exists("Levels/unlisted"));
    EXPECT_EQ(resources.TryLoadText("Levels/unlisted"), std::nullopt);
    EXPECT_TRUE(resources.Exists("Sprites/coin"));  // any extension, from the index

    std::vector<std::string> listed;
    // An entry carries the name without its extension, as game code asks for it, and the file name
    // with it. The list comes sorted, not in index order, and holds gone but not unlisted.
    for (const auto& f : resources.ListFolder("Levels")) listed.push_back(f.path + " " + f.file);
    EXPECT_EQ(listed, (std::vector<std::string>{"Levels/gone Levels/gone.json", "Levels/level1 Levels/level1.json",
                                                "Levels/level2 Levels/level2.txt"}));
    // Both coin files share one extensionless name and give one entry. The index lists the .png
    // first, so it is the order of the extensions asked for that decides.
    auto sprites = resources.ListFolder("Sprites", {".svg", ".png"});
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].file, "Sprites/coin.svg");  // the earlier extension wins, as in a folder
}

TEST_F(PackagedResourcesTest, FilesAreNamedInsideThePackageSoOnlyRWopsOpensThem) {
    // The result is relative to the package root. PathOf joins it to the root, while ReadFile and
    // OpenAsset take it as it is.
    auto file = resources.FindFile("Sprites/coin", {".svg"});
    ASSERT_EQ(file, "Sprites/coin.svg");
    // The test runs elsewhere: stdio finds nothing by that name, the package's reader does.
    EXPECT_FALSE(std::ifstream(*file).is_open());
    EXPECT_EQ(resources.PathOf(*file), package.path() + "/Sprites/coin.svg");
    EXPECT_EQ(engine::ReadAllAndClose(engine::OpenAsset(*file)), "<svg/>");
    EXPECT_EQ(resources.ReadFile(*file), "<svg/>");
    // A full name (a font given by file) is opened as it is.
    EXPECT_EQ(resources.PathOf(package / "giftier"), package / "giftier");
}

// Texts read through ReadFile; pictures, fonts and sounds open through OpenAsset.
TEST_F(PackagedResourcesTest, AListedFileMissingFromThePackageIsLoggedOnceAndMissing) {
    EXPECT_TRUE(resources.Exists("Levels/gone"));  // the index says so
    // Both ways of reading are reduced to "did it find something", so one loop can hold them to
    // the same log line. The lambdas capture nothing and so convert to plain function pointers.
    struct Case {
        const char* how;
        bool (*read)(const Resources&);
    };
    const Case cases[] = {
        {"TryLoadText", [](const Resources& r) { return r.TryLoadText("Levels/gone").has_value(); }},
        {"OpenAsset", [](const Resources&) { return engine::OpenAsset("Levels/gone.json") != nullptr; }},
    };
    for (const auto& c : cases) {
        Log::ClearRecent();
        EXPECT_FALSE(c.read(resources)) << c.how;
        // Counted rather than searched for, because a line logged twice must fail too. Each
        // comparison adds 0 or 1.
        int lines = 0;
        for (const auto& line : Log::Recent())
            lines += line.text.find("\"Levels/gone.json\" is in the asset index but cannot be read from the package") !=
                     std::string::npos;
        EXPECT_EQ(lines, 1) << c.how;
    }
}

TEST_F(PackagedResourcesTest, AnIndexLineLeavingThePackageIsRefused) {
    // This line was logged in SetUp while the index was read, so the log must not be cleared
    // first.
    EXPECT_TRUE(Log::RecentContains("skipped \"../"));
    // The file really exists beside the package, and the name lacks its extension as in any other
    // lookup. A lookup that went to the disk would therefore find it.
    const std::string beside = "../" + fs::path(outside.path()).filename().string() + "/secret";
    EXPECT_FALSE(resources.Exists(beside));
    EXPECT_EQ(resources.TryLoadText(beside), std::nullopt);
    EXPECT_TRUE(resources.ListFolder("..").empty());
}

// Without an index, TryLoadText can still try exact file names in the package, but whatever needs
// a listing finds nothing. So the same name loads as text while Exists says false.
TEST(PackagedWithoutIndex, FindsExactNamesListsNothingAndSaysSo) {
    TempDir package;
    package.Put("Levels/level1.json", "level one");
    Log::ClearRecent();
    Resources resources;
    resources.UsePackage(package.path());
    EXPECT_TRUE(Log::RecentContains("Resources: no asset index"));
    EXPECT_EQ(resources.TryLoadText("Levels/level1"), "level one");
    EXPECT_TRUE(resources.ListFolder("Levels").empty());
    EXPECT_FALSE(resources.Exists("Levels/level1"));  // "any extension" needs a listing
    EXPECT_EQ(resources.TryLoadText("Levels/level9"), std::nullopt);
}

TEST(AssetIndexParse, LinesThatCouldLeaveTheRootAreSkippedAndLogged) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case bad[] = {
        {"../secret.json", "\"..\" leaves the assets"}, {"Levels/../../x.json", "\"..\" leaves the assets"},
        {"/etc/passwd", "an absolute path"},            {"Levels\\level1.json", "a '\\' in it"},
        {"./Levels/level1.json", "an empty or \".\" folder"}, {"Levels//level1.json", "an empty or \".\" folder"},
        {"Levels/", "an empty or \".\" folder"},        {"index", "the index itself"},
    };
    for (const auto& c : bad) {
        Log::ClearRecent();
        AssetIndex index = AssetIndex::Parse(std::string("Sounds/click.wav\n") + c.line + "\n", "idx");
        EXPECT_EQ(index.size(), 1u) << c.line;
        EXPECT_FALSE(index.Contains(c.line)) << c.line;
        EXPECT_TRUE(Log::RecentContains(std::string("idx:2: skipped \"") + c.line + "\" (" + c.why + ")")) << c.line;
    }
    Log::ClearRecent();
    AssetIndex twice = AssetIndex::Parse("a.txt\nb/c.txt\na.txt", "idx");
    EXPECT_EQ(twice.size(), 2u);
    EXPECT_TRUE(Log::RecentContains("idx:3: \"a.txt\" is listed twice"));
    EXPECT_EQ(twice.FilesIn(""), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(twice.FilesIn("b"), std::vector<std::string>{"c.txt"});
}

// The build rewrites assets/index; this holds it to the folder as the game reads it.
TEST(ShippedAssetIndex, ListsExactlyTheFilesOfTheAssetsFolder) {
    const fs::path assets = CRUMBELLE_ASSETS_DIR;
    std::ifstream in(assets / "index", std::ios::binary);
    ASSERT_TRUE(in) << "no assets/index: build once to write it";
    std::string text((std::istreambuf_iterator<char>(in)), {});
    Log::ClearRecent();
    AssetIndex index = AssetIndex::Parse(text, "assets/index");
    // Any line here means the parser skipped or repeated something. The message calls front() on
    // the log, which is fine because gtest evaluates it only on failure, when the log has a line.
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front().text;
    std::size_t files = 0;
    // Written with an explicit iterator because disable_recursion_pending, which keeps the walk
    // out of dot folders, is a call on the iterator.
    for (auto it = fs::recursive_directory_iterator(assets); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (name[0] == '.') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        // generic_string gives forward slashes, the form the index uses.
        const std::string rel = fs::relative(it->path(), assets).generic_string();
        if (rel == "index") continue;
        ++files;
        EXPECT_TRUE(index.Contains(rel)) << rel << " is not in assets/index";
    }
    // Each file found was looked up in the index above and the parser counts a name once, so equal
    // numbers leave no room for stale entries. With 10 files and 11 index entries, one entry names
    // a file that is gone.
    EXPECT_EQ(index.size(), files) << "assets/index lists files the folder lacks";
}
