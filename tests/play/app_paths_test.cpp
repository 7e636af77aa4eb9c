/*
 * Checks where the game looks for its assets, with the environment variable ahead of the build's
 * own folder, and in which order resource folders are searched.
 */
#include "app/app_paths.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;

// Sets or clears CRUMBELLE_ASSETS for one test.
class AssetsEnv {
public:
    // A null value clears the variable, so a test can also run without it.
    explicit AssetsEnv(const char* value) {
        if (value)
            setenv("CRUMBELLE_ASSETS", value, 1);
        else
            unsetenv("CRUMBELLE_ASSETS");
    }
    ~AssetsEnv() { unsetenv("CRUMBELLE_ASSETS"); }
};

TEST(AppPaths, EnvironmentWinsOverTheBuildsAssets) {
    fs::path dir = fs::temp_directory_path() / "crumbelle_assets_env";
    fs::create_directories(dir);
    AssetsEnv env(dir.c_str());
    // Both sides are compared in resolved form, since the temporary folder may be reached through
    // a symbolic link.
    EXPECT_EQ(fs::path(FindAssetsDir("crumbelle")), fs::weakly_canonical(dir));
    fs::remove_all(dir);
}

TEST(AppPaths, MissingEnvironmentDirectoryFallsBackToTheCheckout) {
    AssetsEnv env("/nonexistent/crumbelle/assets");
    EXPECT_EQ(fs::path(FindAssetsDir("crumbelle")), fs::weakly_canonical(CRUMBELLE_ASSETS_DIR));
}

TEST(AppPaths, OverridesComeBeforeTheAssets) {
    EXPECT_EQ(ResourceRoots({"mods", "patch"}, "/assets"), (std::vector<std::string>{"mods", "patch", "/assets"}));
    // An empty assets path adds no root.
    EXPECT_EQ(ResourceRoots({}, ""), std::vector<std::string>{});
}

}  // namespace
}  // namespace Qorbin::App
