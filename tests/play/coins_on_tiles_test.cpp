// Coins lying on tiles in the whole game: a level save with coins puts them
// back (the dump names them per tile), a filled tile pays its coin once, the
// coin counter catches up when the coin lands, and leaving and re-entering the
// level through its save pays nothing twice.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/script.h"
#include "app/script_driver.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CoinsOnTiles : public ::testing::Test {
protected:
    CoinsOnTiles() {
        dir_ = fs::temp_directory_path() / ("crumbelle_coins_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Level 1 (PAST across y2; PAT and SAT down from its P and S) with coins on
        // PAST's A (1, 2) and on PAT's T (0, 0).
        std::ifstream level(std::string(CRUMBELLE_ASSETS_DIR) + "/Levels/level1.json");
        json save = {{"wordList", json::parse(level)["wordList"]}, {"alreadyFound", json::array()},
                     {"foundBonusWords", json::array()}, {"levelNumber", 1}, {"levelType", 0},
                     {"totalSecondsSpent", 0}, {"totalBoosterUsage", 0}};
        save["wordList"][0]["cells"][1]["collectibleType"] = 1;
        save["wordList"][1]["cells"][2]["collectibleType"] = 1;
        std::ofstream(dir_ / "SavedGame.json") << save.dump();
        // A player through the tutorials: no lesson holds the wheel.
        std::ofstream(dir_ / "PlayerData.json") << R"({"completedTutorialIdList": ["traceFirstWord", "firstBonusWord", "hintButton", "spatulaButton", "creamWhiskButton", "tastyLetterButton"]})";
        Options o;
        o.headless = true;
        o.screenWidth = 1080;
        o.screenHeight = 2340;
        o.storage = dir_.string();
        o.seed = 1;
        // Driven by a script: frames are drawn only for screenshots, none here.
        o.script = "coins";
        o.now = engine::DateTime::ParseGameString("2026/05/01 10:00:00 AM");
        app_ = std::make_unique<App>(o, "crumbelle");
        started_ = app_->Start() == 0;
    }
    ~CoinsOnTiles() override {
        app_.reset();
        fs::remove_all(dir_);
    }

    void Play(const std::string& lines) {
        ScriptParse parsed = ParseScript(lines);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        std::ostringstream out, err;
        ScriptDriver driver(*app_, out, err);
        EXPECT_EQ(driver.Run(parsed.commands, "coins").exitCode, 0) << err.str();
    }
    // "x,y" of every tile the dump says carries `kind`, and of those showing one.
    static std::string With(const json& dump, const std::string& kind, bool shown = false) {
        std::string out;
        for (const json& t : dump["level"]["tiles"]) {
            if (shown ? !t["collectibleShown"].get<bool>() : t["collectible"] != kind) continue;
            out.append(out.empty() ? "" : " ").append(std::to_string(t["x"].get<int>())).append(",").append(std::to_string(t["y"].get<int>()));
        }
        return out;
    }
    json SavedCell(int word, int cell) {
        std::ifstream in(dir_ / "SavedGame.json");
        return json::parse(in)["wordList"][word]["cells"][cell]["collectibleType"];
    }

    fs::path dir_;
    std::unique_ptr<App> app_;
    bool started_ = false;
};

TEST_F(CoinsOnTiles, ASavedCoinPaysOnceWhenItsTileFillsAndNeverAgainAfterTheSave) {
    ASSERT_TRUE(started_);
    Play("wait 2.5\n");
    json d = app_->Dump();
    ASSERT_EQ(d["level"]["isInGame"], true);
    EXPECT_EQ(With(d, "Coin"), "0,0 1,2");
    EXPECT_EQ(With(d, "", true), "0,0 1,2");

    Play("trace PAST\nframes 2\n");
    d = app_->Dump();
    EXPECT_EQ(d["profile"]["coinAmount"], 1) << "booked when the tile fills";
    EXPECT_EQ(d["hud"]["coins"], "0") << "the counter waits for the coin";
    EXPECT_EQ(With(d, "Coin"), "0,0");
    Play("wait 2\n");
    d = app_->Dump();
    EXPECT_EQ(d["hud"]["coins"], "1");
    EXPECT_EQ(With(d, "", true), "0,0");

    // Leaving through the back button saves the level: the paid coin is gone from it.
    Play("press backButton\nwait 1.5\n");
    EXPECT_EQ(SavedCell(0, 1), 0);
    EXPECT_EQ(SavedCell(1, 2), 1);
    Play("press levelButton\nwait 2.5\n");
    d = app_->Dump();
    EXPECT_EQ(With(d, "Coin"), "0,0");
    EXPECT_EQ(With(d, "", true), "0,0");
    EXPECT_EQ(d["profile"]["coinAmount"], 1);
    Play("trace PAST\ntrace PAT\nwait 2\n");
    d = app_->Dump();
    EXPECT_EQ(d["profile"]["coinAmount"], 2) << "PAT's coin, and nothing more for PAST";
    EXPECT_EQ(d["hud"]["coins"], "2");
    EXPECT_EQ(With(d, "Coin"), "");
}

}  // namespace
}  // namespace Qorbin::App
