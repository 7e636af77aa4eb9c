// The booster lessons in the whole game, where they meet the rest of it: the
// level's Tasty Letters held back by the Spatula's lesson come once its picker
// closes, however late the tile is chosen; the Tasty Letter lesson has letters
// to let go; and a lesson stays under a panel opened over it. How the lessons
// look at every screen shape: what the tracing lesson keeps over its dimming, the
// booster lessons' centred card and the arrow at their button, the bakery's panel
// clear of the customers.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    void Start(int level, const std::string& done, const std::string& fields = "", int width = 1080,
               int height = 2340) {
        dir_ = fs::temp_directory_path() / ("crumbelle_lessons_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "PlayerData.json") << "{\"gameLevel\": " << level << ", \"completedTutorialIdList\": ["
                                                << done << "]" << (fields.empty() ? "" : ", ") << fields << "}";
        game_.seed = 1;
        game_.width = width;
        game_.height = height;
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

    // Screen rects from the dump: x, y of the top-left corner, width, height.
    struct Box {
        float x, y, w, h;
        float right() const { return x + w; }
        float bottom() const { return y + h; }
        bool Contains(float px, float py) const { return px >= x && px <= right() && py >= y && py <= bottom(); }
        bool Meets(const Box& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
        bool Inside(float width, float height) const { return x >= -0.5f && y >= -0.5f && right() <= width + 0.5f &&
                                                              bottom() <= height + 0.5f; }
    };
    static Box BoxOf(const json& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }
    static Box Named(const json& dump, const std::string& name) {
        int at = DrawnAt(dump, name);
        EXPECT_GE(at, 0) << name << " is not on screen";
        return at < 0 ? Box{0, 0, 0, 0} : BoxOf(dump["ui"][at]["rect"]);
    }
    // Every entry whose name starts with `prefix`, with where it is drawn.
    static std::vector<std::pair<int, Box>> AllNamed(const json& dump, const std::string& prefix) {
        std::vector<std::pair<int, Box>> out;
        for (std::size_t i = 0; i < dump["ui"].size(); ++i) {
            const std::string name = dump["ui"][i]["name"];
            if (name.rfind(prefix, 0) == 0) out.emplace_back(int(i), BoxOf(dump["ui"][i]["rect"]));
        }
        return out;
    }

    fs::path dir_;
    testing::GameRun game_;
};

struct Screen {
    int w, h;
    std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
// A tall phone, a 16:9 phone and a 4:3 tablet.
const Screen kScreens[] = {{1080, 2340}, {1080, 1920}, {1536, 2048}};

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

TEST_F(Lessons, TheTracingLessonKeepsTheTracedWordTheWheelAndThePatTilesOverItsDimming) {
    // A plain phone besides: its tiles stand closest together.
    std::vector<Screen> screens(std::begin(kScreens), std::end(kScreens));
    screens.push_back({720, 1280});
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name());
        Start(1, "", "", screen.w, screen.h);
        Play("wait 3\n");
        json d = Dump();
        ASSERT_EQ(d["tutorial"]["step"]["word"], "PAT");
        // Halfway through the word: P, then A, the finger still down.
        const json wheel = d["level"]["wheel"];
        auto ball = [&](const std::string& letter) {
            for (const json& b : wheel) {
                if (b["letter"] == letter) return b["center"];
            }
            ADD_FAILURE() << "no ball " << letter;
            return json::array({0, 0});
        };
        const json p = ball("P"), a = ball("A");
        Play("down " + std::to_string(int(p[0])) + " " + std::to_string(int(p[1])) + "\nmove " +
             std::to_string(int(a[0])) + " " + std::to_string(int(a[1])) + "\nwait 0.3\n");
        d = Dump();
        ASSERT_GE(DrawnAt(d, "currentText"), 0) << d["level"]["wheel"].dump();
        ASSERT_EQ(d["ui"][DrawnAt(d, "currentText")]["text"], "PA");
        std::vector<std::pair<int, Box>> dim = AllNamed(d, "dimPiece");
        const std::vector<std::pair<int, Box>> corners = AllNamed(d, "dimCorner");
        ASSERT_FALSE(dim.empty());
        dim.insert(dim.end(), corners.begin(), corners.end());
        int lastDim = 0;
        for (const auto& [at, box] : dim) lastDim = std::max(lastDim, at);
        // The word being traced, over the dimming (or clear of every piece of it).
        for (const char* name : {"aboveTextBackground", "currentText"}) {
            SCOPED_TRACE(name);
            const int at = DrawnAt(d, name);
            const Box box = Named(d, name);
            const bool covered = std::any_of(dim.begin(), dim.end(), [&](const auto& piece) {
                return piece.second.Meets(box) && piece.first > at;
            });
            EXPECT_FALSE(covered) << "drawn at " << at << ", the dimming up to " << lastDim;
        }
        // The wheel's balls and the word's tiles lie in its holes.
        for (const json& b : wheel) {
            for (const auto& [at, box] : dim) EXPECT_FALSE(box.Contains(b["center"][0], b["center"][1])) << b["letter"];
        }
        const std::vector<std::pair<int, Box>> frames = AllNamed(d, "highlightMask");
        ASSERT_EQ(frames.size(), 3u);
        for (const auto& [at, frame] : frames) {
            // The frame is a little larger than its tile.
            const float tw = frame.w / 1.12f;
            const Box tile{frame.x + (frame.w - tw) / 2, frame.y + (frame.h - tw) / 2, tw, tw};
            for (const auto& [pieceAt, piece] : AllNamed(d, "dimPiece")) EXPECT_FALSE(piece.Meets(tile));
        }
        // The hole round the tiles is rounded as they are: a quarter piece in each of its
        // corners, about a tile's rounding big, outside the tiles' own corners.
        ASSERT_EQ(corners.size(), 4u);
        const float tile = frames.front().second.w / 1.12f;
        Box hole = frames.front().second;
        for (const auto& [at, frame] : frames) {
            const float x0 = std::min(hole.x, frame.x), y0 = std::min(hole.y, frame.y);
            hole = {x0, y0, std::max(hole.right(), frame.right()) - x0, std::max(hole.bottom(), frame.bottom()) - y0};
        }
        // Level 1's top row runs right from P: the hole stops short of that neighbour's face.
        const Box& top = frames.front().second;
        const float pitch = std::abs(frames[1].second.y - top.y);
        const float neighbourFace = top.x + (top.w - tile) / 2 + pitch + tile * 4 / 160;
        float holeRight = 0;
        for (const auto& [at, corner] : corners) holeRight = std::max(holeRight, corner.right());
        EXPECT_LT(holeRight, neighbourFace + 0.5f);
        for (const auto& [at, corner] : corners) {
            EXPECT_NEAR(corner.w, corner.h, 1);
            EXPECT_GT(corner.w, 0.2f * tile);
            EXPECT_LT(corner.w, 0.4f * tile);
            const bool atCorner = (std::abs(corner.x - hole.x) < 12 || std::abs(corner.right() - hole.right()) < 12) &&
                                  (std::abs(corner.y - hole.y) < 12 || std::abs(corner.bottom() - hole.bottom()) < 12);
            EXPECT_TRUE(atCorner) << corner.x << "," << corner.y << " of the hole " << hole.x << "," << hole.y;
        }
        // The finger lifts (PA is no answer), so the next run starts with it up.
        Play("up\n");
        game_.app.reset();
    }
}

TEST_F(Lessons, TheBoosterLessonsCentreTheirCardAndPointAtTheButton) {
    struct Case {
        int level;
        const char* done;
        const char* fields;
        const char* button;
    };
    const Case cases[] = {
        {3, R"("traceFirstWord", "firstBonusWord")", "", "hint"},
        {5, R"("traceFirstWord", "firstBonusWord", "hintButton")", R"("hintSeen": true)", "targettedHint"},
        {7, R"("traceFirstWord", "firstBonusWord", "hintButton", "spatulaButton")",
         R"("hintSeen": true, "targettedHintSeen": true)", "rocket"},
        {15, R"("traceFirstWord", "firstBonusWord", "hintButton", "spatulaButton", "creamWhiskButton")",
         R"("hintSeen": true, "targettedHintSeen": true, "rocketSeen": true)", "spellingBee"},
    };
    for (const Screen& screen : kScreens) {
        for (const Case& c : cases) {
            SCOPED_TRACE(screen.name() + " " + c.button);
            Start(c.level, c.done, c.fields, screen.w, screen.h);
            Play("wait 4\n");
            const json d = Dump();
            ASSERT_EQ(d["tutorial"]["step"]["button"], c.button);
            const Box card = Named(d, "toastMessageHolder"), text = Named(d, "tutorialText");
            const Box button = Named(d, c.button);
            EXPECT_NEAR(card.x, screen.w - card.right(), 1.5) << "as far from the left as from the right";
            EXPECT_TRUE(card.Inside(screen.w, screen.h));
            EXPECT_FALSE(card.Meets(button));
            // The line keeps clear of the card's frame.
            const float pad = 40.0f * screen.w / 1080;
            EXPECT_GE(text.x - card.x, pad);
            EXPECT_GE(card.right() - text.right(), pad);
            EXPECT_GE(text.y - card.y, pad);
            EXPECT_GE(card.bottom() - text.bottom(), pad);
            // The arrow: on screen, clear of the card and the button, its tip near the
            // button and its line through the button.
            const json pointer = d["tutorial"]["step"].value("pointer", json());
            ASSERT_TRUE(pointer.is_object());
            const Box arrow = Named(d, "tutorialPointer");
            EXPECT_TRUE(arrow.Inside(screen.w, screen.h));
            EXPECT_FALSE(arrow.Meets(card));
            const float tx = pointer["tip"][0], ty = pointer["tip"][1];
            EXPECT_FALSE(button.Contains(tx, ty)) << "the tip stops short of the button";
            const float dx = tx - float(pointer["tail"][0]), dy = ty - float(pointer["tail"][1]);
            const float cx = button.x + button.w / 2, cy = button.y + button.h / 2;
            const float len = std::hypot(dx, dy), toCentre = std::hypot(cx - tx, cy - ty);
            ASSERT_GT(len, 0);
            EXPECT_LT(toCentre - button.w / 2, 90.0f * screen.w / 1080) << "the tip is near the button";
            const float cosine = (dx * (cx - tx) + dy * (cy - ty)) / (len * toCentre);
            EXPECT_GT(cosine, 0.98f) << "the arrow points at the button's middle";
            game_.app.reset();
        }
    }
}

TEST_F(Lessons, TheBakeryLessonsPanelsKeepOffTheCustomersAndTheirOrders) {
    const char* done = R"("traceFirstWord", "firstBonusWord", "hintButton", "spatulaButton", "creamWhiskButton",
                          "tastyLetterButton")";
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name());
        // Level 18 is the first bakery level.
        Start(18, done, R"("hintSeen": true, "targettedHintSeen": true, "rocketSeen": true, "spellingBeesSeen": true)",
              screen.w, screen.h);
        Play("wait 4\n");
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(step);
            const json d = Dump();
            ASSERT_EQ(d["tutorial"]["currentTutorialId"], "bakeryLevel");
            ASSERT_EQ(d["tutorial"]["step"]["kind"], "Info");
            const Box panel = Named(d, "infoCard");
            EXPECT_TRUE(panel.Inside(screen.w, screen.h));
            EXPECT_TRUE(Named(d, "gotItButton").Inside(screen.w, screen.h));
            ASSERT_FALSE(d["bakery"]["customers"].empty());
            for (const json& customer : d["bakery"]["customers"]) {
                EXPECT_FALSE(panel.Meets(BoxOf(customer["rect"])));
                EXPECT_FALSE(panel.Meets(BoxOf(customer["orderRect"])));
            }
            Play("press gotItButton\nwait 0.5\n");
        }
        EXPECT_EQ(Dump()["tutorial"]["completed"].back(), "bakeryLevel");
        game_.app.reset();
    }
}

}  // namespace
}  // namespace Qorbin::App
