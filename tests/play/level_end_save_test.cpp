// A won level's rewards reach the disk with the level's end: a quit or a kill at
// any moment after the last word, then a restart, finds the level, the coins, the
// tier, the area, the collection event and the tournament as the success popup
// showed them (or as they would have been shown: the popup only animates them).
//
// The board is level 2 with a collection event running (the shipped calendar) and
// a Zere'z Ozi joined (cup_calendar/), so its items lie on the tiles; the last
// word's items count with the level. A kill is the storage folder copied as it
// stands between two frames: every write is synchronous, so that is what a
// SIGKILL there leaves.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "play/game_run.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kLessons =
    R"({"completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"]})";
// The events' popups were shown at the start: no popup waits at home.
constexpr const char* kPrefs =
    R"({"strings":{"LastAutoPopupShownTime_DeliciousWeek_2026-06-01":"2026/06/03 10:00:00 AM","LastAutoPopupShownTime_ccJune":"2026/06/03 10:00:00 AM"}})";

const std::string kCupCalendar = std::string(CRUMBELLE_TESTS_DIR) + "/play/cup_calendar";

// What the player keeps: the profile's numbers and the events' progress.
json Kept(const json& dump) {
    const json& p = dump["profile"];
    json kept = {{"gameLevel", p["gameLevel"]},
                 {"coins", p["coinAmount"]},
                 {"tierProgress", p["currentRewardProgress"]},
                 {"tier", p["currentRewardTier"]},
                 {"areaProgress", p["currentAreaProgress"]},
                 {"area", p["currentAreaIndex"]},
                 {"tastyLetters", p["spellingBeesAmount"]},
                 {"cupScore", dump["chefsCup"].value("score", -1)}};
    for (const json& e : dump["events"]["active"]) kept[e["type"].get<std::string>()] = e["progress"];
    return kept;
}

using Game = testing::GameRun;

class LevelEndSave : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base_ = fs::temp_directory_path() / ("crumbelle_level_end_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "base");
        std::ofstream(base_ / "base" / "PlayerData.json") << kLessons;
        std::ofstream(base_ / "base" / "PlayerPrefs.json") << kPrefs;
        // Level 1 with the tournament joined, through the popup to home: level 2 comes next.
        Game setup;
        setup.Start(base_ / "base", "2026/06/03 10:00:00 AM", {kCupCalendar});
        setup.Play("wait 2\njoincup\ntrace PAST\ntrace PAT\ntrace SAT\nwait 7\ntap 540 1900\nwait 1.5\nquit\n");
    }
    static void TearDownTestSuite() { fs::remove_all(base_); }

    void Play(const std::string& lines) { game_.Play(lines); }
    json Dump() { return game_.Dump(); }
    // A copy of the base, started: level 2 in play, its items counted.
    fs::path StartLevel2(const std::string& name) {
        const fs::path dir = base_ / name;
        fs::remove_all(dir);
        fs::copy(base_ / "base", dir, fs::copy_options::recursive);
        game_.Start(dir, "2026/06/03 10:05:00 AM", {kCupCalendar});
        Play("wait 2.5\n");
        const json d = Dump();
        EXPECT_EQ(d["level"]["levelNumber"], 2);
        items_ = 0;
        for (const json& t : d["level"]["tiles"]) items_ += t["collectible"] == "ChefsCup";
        before_ = Kept(d);
        return dir;
    }
    // The level's answers, TUNE last.
    void Solve() { Play("trace NET\ntrace NUT\ntrace TUNE\n"); }
    // The storage after a restart, before the next level's start step spends anything.
    json Restarted(const fs::path& dir) {
        game_.Start(dir, "2026/06/03 10:06:00 AM", {kCupCalendar});
        Play("frames 1\n");
        return Dump();
    }

    inline static fs::path base_;
    Game game_;
    int items_ = 0;
    json before_;  // what the player held at the level's start
};

TEST_F(LevelEndSave, AQuitOrAKillAtAnyMomentAfterTheLastWordKeepsWhatThePopupShows) {
    // What the popup shows, played to the end at home.
    StartLevel2("shown");
    const int items = items_;
    ASSERT_GE(items, 3) << "the tournament's items lie on the board";
    Solve();
    Play("wait 15\n");
    const json home = Dump();
    ASSERT_EQ(home["screen"], "home");
    const json shown = Kept(home);
    EXPECT_EQ(shown["gameLevel"], 3);
    EXPECT_EQ(shown["cupScore"], before_["cupScore"].get<int>() + items) << "every item of the board, the last word's too";
    ASSERT_TRUE(shown.contains("DeliciousWeek"));
    EXPECT_EQ(shown["DeliciousWeek"], before_["DeliciousWeek"].get<int>() + 1) << "one item per level won";
    EXPECT_GT(shown["coins"].get<int>(), before_["coins"].get<int>());
    EXPECT_EQ(home["hud"]["coins"], std::to_string(home["profile"]["coinAmount"].get<int>()))
        << "the counter ends where the profile is";
    EXPECT_EQ(Restarted(base_ / "shown")["profile"]["gameLevel"], 3);

    struct Moment {
        const char* name;
        const char* wait;  // after the last word's trace
    };
    const Moment moments[] = {
        {"the last word's frame", "frames 0"}, {"its letters landing", "wait 0.3"},
        {"the level closing", "wait 0.6"},     {"the popup's first coins", "wait 1"},
        {"1.5 s", "wait 1.5"},                  {"the popup showing", "wait 4"},
        {"at home", "wait 15"},
    };
    for (const Moment& m : moments) {
        for (const bool kill : {true, false}) {
            SCOPED_TRACE(std::string(m.name) + (kill ? ", killed" : ", quit"));
            const std::string name = std::string(kill ? "kill_" : "quit_") + m.wait;
            fs::path dir = StartLevel2(name);
            ASSERT_EQ(items_, items) << "the same seed lays the same items";
            Solve();
            Play(std::string(m.wait) + "\n");
            if (kill) {
                const fs::path frozen = base_ / (name + "_disk");
                fs::remove_all(frozen);
                fs::copy(dir, frozen, fs::copy_options::recursive);
                dir = frozen;
            } else {
                Play("quit\n");
            }
            const json restarted = Restarted(dir);
            EXPECT_EQ(Kept(restarted), shown);
            EXPECT_EQ(restarted["hud"]["coins"], std::to_string(restarted["profile"]["coinAmount"].get<int>()));
            EXPECT_FALSE(fs::exists(dir / "PendingSave.json"));
        }
    }
}

TEST_F(LevelEndSave, AKillMidLevelTakesTheLevelBackWholeWithWhatItsTilesPaid) {
    // The coins and items a word's tiles pay are the player's only with the level's next save
    // point; a kill before it takes the whole level back to its start, where its board pays
    // them again. Never half: paid on disk with the tiles still holding them.
    fs::path dir = StartLevel2("mid_level");
    const int items = items_;
    Play("trace NET\ntrace NUT\nwait 1\n");
    const json played = Dump();
    ASSERT_EQ(played["level"]["isInGame"], true);
    ASSERT_GT(played["level"]["paidSinceSave"].get<int>(), 0) << "the two words' tiles paid something";
    const fs::path frozen = base_ / "mid_level_disk";
    fs::remove_all(frozen);
    fs::copy(dir, frozen, fs::copy_options::recursive);

    const json restarted = Restarted(frozen);
    EXPECT_EQ(Kept(restarted), before_) << "the level's start, nothing of it half paid";
    EXPECT_EQ(restarted["level"]["paidSinceSave"], 0);
    Play("press levelButton\nwait 3\n");
    const json again = Dump();
    ASSERT_EQ(again["level"]["levelNumber"], 2);
    EXPECT_EQ(again["level"]["foundWords"], json::array());
    int onBoard = 0;
    for (const json& t : again["level"]["tiles"]) onBoard += t["collectible"] == "ChefsCup";
    EXPECT_EQ(onBoard, items) << "the board holds its items again";
}

}  // namespace
}  // namespace Qorbin::App
