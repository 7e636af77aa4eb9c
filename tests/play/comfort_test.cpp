// The comfort choices at the seams: stored by their switches and back after a
// restart, a stored value that is not 0 or 1 read as off, the side columns
// traded mid-level and traded back to the same pixels, and reduce motion
// halving the wait from a level's last word to a pressable Play button.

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

// Level 3 with every booster seen, so the whole right column shows.
constexpr const char* kLessonsDone =
    R"({"gameLevel":3,"hintSeen":true,"targettedHintSeen":true,"rocketSeen":true,"completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"]})";

constexpr const char* kFirstLevel =
    R"({"completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"]})";

// Popups already shown today, so none opens over the home screen.
constexpr const char* kQuietPopups =
    R"("strings":{"LastAutoPopupShownTime_DeliciousWeek_2026-04-27":"2026/05/01 10:00:00 AM","LastAutoPopupShownTime_WonderfulWeekend_2026-05-01":"2026/05/01 10:00:00 AM","LastAutoPopupShownTime_ChefsCup_2026-04-29":"2026/05/01 10:00:00 AM"})";

const json* Find(const json& dump, const std::string& name) {
    for (const json& e : dump["ui"]) {
        if (e.value("name", "") == name) return &e;
    }
    return nullptr;
}

float CentreX(const json& dump, const std::string& name) {
    const json* e = Find(dump, name);
    if (!e) {
        ADD_FAILURE() << "no " << name;
        return 0;
    }
    return (*e)["rect"][0].get<float>() + (*e)["rect"][2].get<float>() / 2;
}

class Comfort : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("crumbelle_comfort_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "PlayerData.json") << kLessonsDone;
    }
    void TearDown() override {
        run.app.reset();
        fs::remove_all(dir_);
    }
    void WritePrefs(const std::string& ints) {
        std::ofstream(dir_ / "PlayerPrefs.json") << R"({"ints":{"RateStatus":5)" << ints << "}," << kQuietPopups << "}";
    }
    json StoredPrefs() {
        std::ifstream in(dir_ / "PlayerPrefs.json");
        return json::parse(in, nullptr, false);
    }
    std::string Log() {
        std::ifstream in(dir_ / "Player.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Start() { run.Start(dir_, "2026/05/01 10:00:00 AM"); }

    fs::path dir_;
    testing::GameRun run;
};

TEST_F(Comfort, SwitchesStoreTheirChoiceAndItHoldsAfterARestart) {
    WritePrefs("");
    Start();
    run.Play("wait 2.5\npress backButton\nwait 2.5\nexpect screen == \"home\"\npress settings\nwait 0.6\n");
    // Reduce motion last: it shortens the knob's own move.
    for (const char* name : {"largerText", "leftHanded", "reduceMotion"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run.Dump()["comfort"][name], false);
        run.Play(std::string("press ") + name + "Toggle\nwait 0.1\n");
        // The knob is still on its way: the choice flips when it arrives.
        EXPECT_EQ(run.Dump()["comfort"][name], false);
        run.Play("wait 0.3\n");
        EXPECT_EQ(run.Dump()["comfort"][name], true);
    }
    json d = run.Dump();
    EXPECT_EQ(d["comfort"]["motionSpeed"], 3);
    EXPECT_EQ(d["comfort"]["textScale"], 1.3);
    const json prefs = StoredPrefs();
    for (const char* key : {"ReduceMotion", "LargerText", "LeftHanded"}) EXPECT_EQ(prefs["ints"][key], 1) << key;

    Start();
    run.Play("wait 2.5\n");
    d = run.Dump();
    EXPECT_EQ(d["comfort"]["reduceMotion"], true);
    EXPECT_EQ(d["comfort"]["textScale"], 1.3);
    EXPECT_LT(CentreX(d, "hint"), 540) << "boosters on the left after the restart";
    EXPECT_GT(CentreX(d, "shuffleButton"), 540);
}

TEST_F(Comfort, AStoredValueOtherThanZeroOrOneIsOffAndSaysSo) {
    WritePrefs(R"(,"ReduceMotion":2,"LeftHanded":-1,"LargerText":1)");
    Start();
    run.Play("wait 1\n");
    const json d = run.Dump();
    EXPECT_EQ(d["comfort"]["reduceMotion"], false);
    EXPECT_EQ(d["comfort"]["leftHanded"], false);
    EXPECT_EQ(d["comfort"]["largerText"], true);
    EXPECT_EQ(d["comfort"]["motionSpeed"], 1);
    const std::string log = Log();
    EXPECT_NE(log.find("Comfort: ReduceMotion holds 2, not 0 or 1; taken as off"), std::string::npos) << log;
    EXPECT_NE(log.find("Comfort: LeftHanded holds -1"), std::string::npos);
}

// Mid-level the columns trade sides at once, clear of each other, and trading
// back puts every control on the pixel it left.
TEST_F(Comfort, LeftHandedTradesTheSideColumnsMidLevelAndBackToTheSamePixels) {
    WritePrefs("");
    Start();
    run.Play("wait 4\nexpect screen == \"level\"\nexpect clickBlocked == false\n");
    const json before = run.Dump();
    const char* kSides[] = {"shuffleButton", "bagwordCounter", "hint", "targettedHint", "rocket"};
    EXPECT_LT(CentreX(before, "shuffleButton"), 540);
    EXPECT_GT(CentreX(before, "hint"), 540);

    run.Play("comfort leftHanded on\nwait 1\n");
    const json mirrored = run.Dump();
    for (const char* name : kSides) {
        EXPECT_NEAR(CentreX(mirrored, name), 1080 - CentreX(before, name), 0.5f) << name;
    }
    // The columns still work where they went: the bag opens its popup.
    run.Play("press bagwordCounter\nwait 0.6\nexpect hud.bonusWordPopupOpen == true\nkey Escape\nwait 0.6\n");

    run.Play("comfort leftHanded off\nwait 0.2\n");
    const json back = run.Dump();
    for (const char* name : kSides) {
        EXPECT_EQ((*Find(back, name))["rect"], (*Find(before, name))["rect"]) << name;
    }
}

// Frames from the last word of level 1 to a Play button that takes a press,
// the player tapping "Tap to continue" as soon as it shows.
int FramesToPlay(testing::GameRun& run) {
    run.Play("wait 2.5\ntrace PAST\ntrace PAT\nwait 1\ntrace SAT\n");
    for (int frame = 1; frame <= 60 * 30; ++frame) {
        run.Play("frames 1\n");
        const json d = run.Dump();
        if (d["successPopup"].is_object() && d["successPopup"]["tapToContinue"] == true) run.Play("tap 540 1900\n");
        const json* play = Find(d, "levelButton");
        if (d["screen"] == "home" && d["clickBlocked"] == false && play && (*play)["interactable"] == true &&
            (*play)["rect"][2].get<float>() >= 600)
            return frame;
    }
    ADD_FAILURE() << "Play never became pressable";
    return 0;
}

TEST_F(Comfort, ReduceMotionHalvesTheWaitFromTheLastWordToPlay) {
    std::ofstream(dir_ / "PlayerData.json") << kFirstLevel;
    WritePrefs("");
    Start();
    const int asMade = FramesToPlay(run);

    run.app.reset();  // its quit saves: before the storage starts again
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "PlayerData.json") << kFirstLevel;
    WritePrefs(R"(,"ReduceMotion":1)");
    Start();
    const int reduced = FramesToPlay(run);
    RecordProperty("framesAsMade", asMade);
    RecordProperty("framesReduced", reduced);
    EXPECT_GT(asMade, 0);
    EXPECT_LE(reduced * 2, asMade) << "as made " << asMade << " frames, reduced " << reduced;
    // Every reward is still paid.
    EXPECT_EQ(run.Dump()["profile"]["coinAmount"], 30);
}

}  // namespace
}  // namespace Qorbin::App
