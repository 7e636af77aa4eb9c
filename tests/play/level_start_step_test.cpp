// A level's start step (its Tasty Letters, then the Zere'z Ozi items) is placed
// once and whole, or not marked placed: a level left while its bees still fly,
// or while it opens a new area, gets its items (and its bees, when none flew)
// at its next entry, and never spends its Tasty Letters twice.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "play/game_run.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kPrefs =
    R"({"strings":{"LastAutoPopupShownTime_DeliciousWeek_2026-06-01":"2026/06/03 10:00:00 AM","LastAutoPopupShownTime_ccJune":"2026/06/03 10:00:00 AM"}})";

int Count(const json& dump, const char* kind) {
    int n = 0;
    for (const json& t : dump["level"]["tiles"]) n += t["collectible"] == kind;
    return n;
}

bool BackButtonWorks(const json& dump) {
    if (dump["clickBlocked"] == true) return false;
    for (const json& e : dump["ui"]) {
        if (e["name"] == "backButton") return e["interactable"] == true;
    }
    return false;
}

TEST(LevelStartStep, ALevelLeftBeforeItsStartStepEndsGetsItWholeAtItsNextEntry) {
    struct Case {
        const char* name;
        const char* profile;
        bool beesFlyingWhenLeft;  // else the start step had not begun
    };
    const std::string lessons =
        R"("completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"])";
    // Level 20: the board's fade-in frees the back button while the bees still fly.
    const std::string bees =
        R"({"gameLevel":20,"spellingBeesAmount":4,"currentAreaProgress":5,"currentAreaIndex":2,"latestShownAreaIndex":2,"latestCompletedPictureUnlockLevel":20,)" +
        lessons + "}";
    // Level 10 finished area 1: level 11 opens area 2 with its change (2.3 s).
    const std::string area =
        R"({"gameLevel":11,"spellingBeesAmount":2,"currentAreaIndex":2,"latestShownAreaIndex":1,"latestCompletedPictureUnlockLevel":1,)" +
        lessons + "}";
    const Case cases[] = {
        {"left while its Tasty Letters fly", bees.c_str(), true},
        {"left before its start step, after an area change", area.c_str(), false},
    };
    const fs::path root = fs::temp_directory_path() / ("crumbelle_start_step_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream(root / "PlayerData.json") << c.profile;
        std::ofstream(root / "PlayerPrefs.json") << kPrefs;
        testing::GameRun game;
        game.Start(root, "2026/06/03 10:00:00 AM", {std::string(CRUMBELLE_TESTS_DIR) + "/play/cup_calendar"});
        game.Play("wait 1.5\njoincup\npress levelButton\n");
        const int tastyLetters = game.Dump()["profile"]["spellingBeesAmount"];
        // The first frame a finger could leave: with the bees in the air, or before they start.
        json d = game.Dump();
        auto leaving = [&c](const json& d) {
            return BackButtonWorks(d) && d["profile"]["spellingBeesUsed"] == c.beesFlyingWhenLeft &&
                   d["profile"]["currentLevelCollectiblesPlaced"] == false;
        };
        for (int frame = 0; frame < 60 * 6 && !leaving(d); ++frame) {
            game.Play("frames 1\n");
            d = game.Dump();
        }
        ASSERT_TRUE(leaving(d));
        const int atLeave = d["profile"]["spellingBeesAmount"];
        EXPECT_EQ(atLeave < tastyLetters, c.beesFlyingWhenLeft);
        game.Play("press backButton\nwait 4\n");
        d = game.Dump();
        ASSERT_EQ(d["level"]["isInGame"], false);
        EXPECT_EQ(d["profile"]["currentLevelCollectiblesPlaced"], false) << "nothing was placed whole";

        game.Play("press levelButton\nwait 5\n");
        d = game.Dump();
        ASSERT_EQ(d["level"]["isInGame"], true);
        EXPECT_EQ(d["profile"]["currentLevelCollectiblesPlaced"], true);
        EXPECT_GE(Count(d, "ChefsCup"), 3) << "the tournament's items";
        EXPECT_GE(Count(d, "Coin"), 1) << "the bees' coins";
        EXPECT_EQ(d["profile"]["spellingBeesUsed"], true);
        if (c.beesFlyingWhenLeft) {
            EXPECT_EQ(d["profile"]["spellingBeesAmount"], atLeave) << "spent once";
        } else {
            EXPECT_LT(d["profile"]["spellingBeesAmount"].get<int>(), tastyLetters) << "the bees fly now";
        }
        game.Play("quit\n");
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace Qorbin::App
