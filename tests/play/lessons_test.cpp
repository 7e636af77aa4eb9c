// The booster lessons in the whole game, where they meet the rest of it: the
// level's Tasty Letters held back by the Spatula's lesson come once its picker
// closes, however late the tile is chosen; the Tasty Letter lesson has letters
// to let go; and a lesson stays under a panel opened over it.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "play/game_run.h"
#include "ui/ui_manager.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Lessons : public ::testing::Test {
protected:
    // A game at `level` on a fresh storage, the lessons in `done` completed, with these
    // further profile fields (inside the braces).
    void Start(int level, const std::string& done, const std::string& fields = "") {
        dir_ = fs::temp_directory_path() / ("crumbelle_lessons_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "PlayerData.json") << "{\"gameLevel\": " << level << ", \"completedTutorialIdList\": ["
                                                << done << "]" << (fields.empty() ? "" : ", ") << fields << "}";
        game_.seed = 1;
        game_.Start(dir_, "2026/05/01 10:00:00 AM");
    }
    ~Lessons() override {
        game_.app.reset();
        fs::remove_all(dir_);
    }
    void Play(const std::string& lines) { game_.Play(lines); }
    json Dump() { return game_.Dump(); }
    static int Coins(const json& dump) {
        int n = 0;
        for (const json& t : dump["level"]["tiles"]) n += t["collectible"] == "Coin";
        return n;
    }
    // Where `name` comes in the draw order (back to front); -1 when not on screen.
    static int DrawnAt(const json& dump, const std::string& name) {
        int last = -1;
        for (std::size_t i = 0; i < dump["ui"].size(); ++i) {
            if (dump["ui"][i]["name"] == name) last = int(i);
        }
        return last;
    }

    fs::path dir_;
    testing::GameRun game_;
};

constexpr const char* kBeforeSpatula = R"("traceFirstWord", "firstBonusWord", "hintButton")";

TEST_F(Lessons, TheSpatulaLessonsTastyLettersComeOnceThePickerClosesHoweverLate) {
    struct Case {
        const char* what;
        const char* choose;  // from the Spatula pressed
        bool lands;          // a Spatula flies to the tile
    };
    for (Case c : {Case{"a tile at once", "wait 0.5\ntile 0 1\n", true},
                   Case{"a tile 3 s later", "wait 3\ntile 0 1\n", true},
                   Case{"cancelled 3 s later", "wait 3\npress coinCounter\n", false}}) {
        SCOPED_TRACE(c.what);
        // Level 5 (LATE, ATE, TEA, LET) teaches the Spatula; the lesson holds back the letters.
        Start(5, kBeforeSpatula, "\"hintSeen\": true, \"spellingBeesAmount\": 2");
        Play("wait 5\n");
        ASSERT_EQ(Dump()["tutorial"]["step"]["button"], "targettedHint");
        Play("press targettedHint\n" + std::string(c.choose) + "wait 1.5\n");
        json d = Dump();
        if (c.lands) {
            // Not while the Spatula is in the air: the two would take turns with the wheel.
            EXPECT_EQ(d["boosters"]["currentSpellingBeeUsage"], 0);
            EXPECT_EQ(d["profile"]["spellingBeesAmount"], 2);
        }
        Play("wait 8\n");
        d = Dump();
        EXPECT_EQ(d["tutorial"]["completed"].back(), "spatulaButton");
        EXPECT_EQ(d["profile"]["spellingBeesAmount"], 0);
        EXPECT_EQ(d["profile"]["spellingBeesUsed"], true);
        EXPECT_EQ(d["profile"]["currentLevelCollectiblesPlaced"], true);
        EXPECT_GT(Coins(d), 0) << "the bees' coins on their words";
        EXPECT_EQ(d["profile"]["targettedHintAmount"], c.lands ? 1 : 2);
        EXPECT_EQ(d["boosters"]["currentSpellingBeeUsage"], 0);
        EXPECT_EQ(d["clickBlocked"], false);
        for (const json& ball : d["level"]["wheel"]) EXPECT_EQ(ball.value("ready", json()), true);
        game_.app.reset();
    }
}

TEST_F(Lessons, TheTastyLetterLessonHasLettersToLetGo) {
    struct Case {
        int owned;
        const char* badge;  // the button's badge during the lesson
        int flying;         // bees over level 15's five words, each with a coin or more
    };
    for (Case c : {Case{0, "2", 2}, Case{3, "3", 3}}) {
        SCOPED_TRACE(c.owned);
        Start(15, R"("traceFirstWord", "firstBonusWord", "hintButton", "spatulaButton", "creamWhiskButton")",
              R"("hintSeen": true, "targettedHintSeen": true, "rocketSeen": true, "spellingBeesAmount": )" +
                  std::to_string(c.owned));
        Play("wait 5\n");
        json d = Dump();
        ASSERT_EQ(d["tutorial"]["step"]["button"], "spellingBee");
        EXPECT_EQ(d["hud"]["boosters"]["spellingBee"]["text"], c.badge);
        Play("press spellingBee\nwait 8\n");
        d = Dump();
        EXPECT_EQ(d["tutorial"]["completed"].back(), "tastyLetterButton");
        EXPECT_EQ(d["profile"]["spellingBeesSeen"], true);
        EXPECT_EQ(d["profile"]["spellingBeesAmount"], 0);
        EXPECT_EQ(d["profile"]["currentLevelCollectiblesPlaced"], true);
        EXPECT_GE(Coins(d), c.flying) << "the bees' coins on their words";
        EXPECT_EQ(d["clickBlocked"], false);
        game_.app.reset();
    }
}

TEST_F(Lessons, ALessonStaysUnderThePanelOpenedOverIt) {
    struct Case {
        const char* what;
        int level;
        const char* done;
        const char* fields;
        const char* shown;  // the lesson's own picture over its dimming
    };
    for (Case c : {Case{"the hand of the tracing lesson", 1, "", "", "tutorialHand"},
                   Case{"the Hint lesson's button", 3, R"("traceFirstWord", "firstBonusWord")", "", "hint"}}) {
        SCOPED_TRACE(c.what);
        Start(c.level, c.done, c.fields);
        Play("wait 4\n");
        ASSERT_NE(Dump()["tutorial"]["step"], nullptr);
        UIManager::instance()->PushSettingsMenu();
        // Long enough for the hand to start its demonstration over.
        Play("wait 3\n");
        const json d = Dump();
        ASSERT_EQ(d["hud"]["settingsOpen"], true);
        ASSERT_GE(DrawnAt(d, c.shown), 0);
        EXPECT_LT(DrawnAt(d, c.shown), DrawnAt(d, "Settings"));
        EXPECT_LT(DrawnAt(d, "handTrailDot"), DrawnAt(d, "Settings"));
        EXPECT_LT(DrawnAt(d, "tutorialText"), DrawnAt(d, "Settings"));
        game_.app.reset();
    }
}

}  // namespace
}  // namespace Qorbin::App
