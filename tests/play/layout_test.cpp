// The game's screens on every supported screen shape, from 21:9 and 19.5:9
// phones through 16:9 to 4:3 tablets: every control a finger can reach is big
// enough, the daily-puzzle toast keeps off the play button, and the praise
// ribbon sits in the free band between the board and the wheel. Each case runs
// the real game headless in this process, driven by a short script.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/game_scene_parts.h"
#include "app/script.h"
#include "app/script_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sdl/image_loader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "progression/area.h"
#include "progression/area_manager.h"
#include "puzzle/answer_feedback.h"
#include "puzzle/bonus_word_popup.h"
#include "puzzle/feedback.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A finger's least target, in pixels of a 1080-wide screen.
constexpr float kMinTarget = 130;

struct Size {
    int w, h;
    bool comfort = false;  // larger text and left-handed play on
};
// 1440x3120 and 720x1600: a dense and a plain phone of the same shapes, one per pixel density.
const Size kScreens[] = {{1080, 2340}, {1080, 1920}, {1080, 2520}, {1536, 2048}, {720, 1280}, {1440, 3120}, {720, 1600}};

std::string Name(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h) + (s.comfort ? "_comfort" : ""); }
// The main shapes again with the comfort choices that move and grow things.
const Size kComfortScreens[] = {{1080, 2340, true}, {1080, 1920, true}, {1536, 2048, true}, {720, 1280, true}};

constexpr const char* kTutorialsDone = R"("completedTutorialIdList": ["traceFirstWord", "firstBonusWord", "hintButton", "spatulaButton", "creamWhiskButton", "tastyLetterButton"])";

// One headless game on a fresh storage, optionally at a given level.
class Game {
public:
    Game(Size size, int level, const std::string& profile = "", const std::string& resources = "",
         const char* now = "2026/05/01 10:00:00 AM") {
        dir_ = fs::temp_directory_path() / ("crumbelle_layout_" + std::to_string(::getpid()) + "_" + Name(size));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A player through the tutorials: the screens as they are in play, no lesson over them.
        std::ofstream(dir_ / "PlayerData.json") << "{\"gameLevel\": " << level << ", " << kTutorialsDone
                                                << (profile.empty() ? "" : ", ") << profile << "}";
        if (size.comfort) std::ofstream(dir_ / "PlayerPrefs.json") << R"({"ints": {"LargerText": 1, "LeftHanded": 1}})";
        Options o;
        o.headless = true;
        // Driven by a script, as with --script: frames are drawn only for screenshots.
        o.script = "layout";
        o.screenWidth = size.w;
        o.screenHeight = size.h;
        o.storage = dir_.string();
        o.seed = 1;
        // Driven by a script: frames are drawn only for screenshots, none here.
        o.script = "layout";
        o.now = engine::DateTime::ParseGameString(now);
        if (!resources.empty()) o.resources.push_back(std::string(CRUMBELLE_TESTS_DIR) + "/play/" + resources);
        app_ = std::make_unique<App>(o, "crumbelle");
        started_ = app_->Start() == 0;
    }
    ~Game() {
        app_.reset();
        fs::remove_all(dir_);
    }
    bool started() const { return started_; }

    // Plays script lines; true when they all ran.
    bool Play(const std::string& lines) {
        ScriptParse parsed = ParseScript(lines);
        if (!parsed.ok()) {
            ADD_FAILURE() << parsed.error;
            return false;
        }
        std::ostringstream out, err;
        ScriptDriver driver(*app_, out, err);
        ScriptOutcome r = driver.Run(parsed.commands, "layout");
        EXPECT_EQ(r.exitCode, 0) << err.str();
        return r.exitCode == 0;
    }
    json Dump() { return app_->Dump(); }

private:
    fs::path dir_;
    std::unique_ptr<App> app_;
    bool started_ = false;
};

struct Box {
    float x, y, w, h;  // top-left origin, as in the dump
    bool Overlaps(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

Box BoxOf(const json& entry) {
    const json& r = entry["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Every control that takes touches and lies on the screen is at least kMinTarget
// on its smaller side, measured at 1080-wide scale.
void ExpectBigEnoughTargets(const json& dump, Size size, const std::string& where) {
    const Box screen{0, 0, float(size.w), float(size.h)};
    const float toReference = 1080.0f / float(size.w);
    int seen = 0;
    for (const json& e : dump["ui"]) {
        if (!e.value("interactable", false)) continue;
        Box b = BoxOf(e);
        if (b.w <= 0 || b.h <= 0 || !b.Overlaps(screen)) continue;  // away or shrunk: nothing to touch
        ++seen;
        EXPECT_GE(std::min(b.w, b.h) * toReference + 0.5f, kMinTarget)
            << Name(size) << " " << where << ": " << e["name"].get<std::string>() << " is "
            << std::min(b.w, b.h) * toReference << " px at 1080-wide scale";
    }
    EXPECT_GT(seen, 0) << Name(size) << " " << where << ": no control on screen";
}

std::vector<std::string> VisibleNames(const json& dump, Size size) {
    std::vector<std::string> names;
    const Box screen{0, 0, float(size.w), float(size.h)};
    for (const json& e : dump["ui"]) {
        Box b = BoxOf(e);
        if (b.w > 0 && b.h > 0 && b.Overlaps(screen)) names.push_back(e["name"]);
    }
    return names;
}

const json* Find(const json& dump, const std::string& name) {
    for (const json& e : dump["ui"]) {
        if (e.value("name", "") == name) return &e;
    }
    return nullptr;
}

class ScreenLayout : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenLayout, EveryControlIsBigEnoughAndDoesSomething) {
    {
        const Size size = GetParam();
        Game game(size, 1);
        ASSERT_TRUE(game.started()) << Name(size);
        // A first start opens level 1.
        ASSERT_TRUE(game.Play("wait 2.5\nexpect screen == \"level\"\n"));
        ExpectBigEnoughTargets(game.Dump(), size, "level");

        ASSERT_TRUE(game.Play("press backButton\nwait 2.5\nexpect screen == \"home\"\n"));
        json home = game.Dump();
        ExpectBigEnoughTargets(home, size, "home");
        // Controls without a job yet are not shown at all.
        std::vector<std::string> shown = VisibleNames(home, size);
        for (const char* idle : {"giftButton", "mailButton", "bakeryButton", "rewardsButton", "shopButton",
                                 "coinPlus", "menuBottomBar"}) {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), idle), 0) << Name(size) << ": " << idle << " shows";
        }
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "dailyPuzzleButton"), 1) << Name(size);

        // The daily screen: its controls finger-sized, its card on the screen.
        ASSERT_TRUE(game.Play("press dailyPuzzleButton\nwait 0.8\nexpect daily.screen.playShown == true\n"));
        json daily = game.Dump();
        ExpectBigEnoughTargets(daily, size, "daily screen");
        const Box screen{0, 0, float(size.w), float(size.h)};
        for (const char* name : {"title", "playButton", "closeButton", "day_1", "day_28"}) {
            const json* e = Find(daily, name);
            ASSERT_NE(e, nullptr) << name;
            const Box b = BoxOf(*e);
            EXPECT_TRUE(b.x >= screen.x && b.y >= screen.y && b.x + b.w <= screen.w && b.y + b.h <= screen.h)
                << Name(size) << ": " << name << " leaves the screen";
        }
        ASSERT_TRUE(game.Play("press closeButton\nwait 0.6\n"));

        ASSERT_TRUE(game.Play("wait 1\npress settings\nwait 0.6\nexpect hud.settingsOpen == true\n"));
        ExpectBigEnoughTargets(game.Dump(), size, "settings");
    }
}

// The bonus-word list: each word takes a tap (its meaning), so each is a finger's
// target, inside the screen and the panel, clear of the others, the panel under the
// coin counter, for a short bag and for the longest ones.
TEST_P(ScreenLayout, BonusWordsAreFingerSizedInsideTheirPanel) {
    const Size size = GetParam();
    Game game(size, 3, "\"hintSeen\": true, \"targettedHintSeen\": true, \"rocketSeen\": true");
    ASSERT_TRUE(game.started()) << Name(size);
    ASSERT_TRUE(game.Play("wait 4\npress bagwordCounter\nwait 0.6\nexpect hud.bonusWordPopupOpen == true\n"));
    BonusWordPopup* popup = engine::Scene::Current()->FindObjectOfType<BonusWordPopup>();
    ASSERT_NE(popup, nullptr);
    const Box screen{0, 0, float(size.w), float(size.h)};
    const float toReference = 1080.0f / float(size.w);
    for (int count : {1, 12, 20, 28}) {
        std::string bag;
        for (int i = 0; i < count; ++i) bag += "*WORD" + std::to_string(i) + " ";
        popup->Initialize(bag);
        ASSERT_TRUE(game.Play("frames 1\n"));
        const json d = game.Dump();
        const std::string where = Name(size) + " " + std::to_string(count) + " words";
        const json* panelEntry = Find(d, "bonuswordPopupBg");
        const json* coinsEntry = Find(d, "coinCounter");
        ASSERT_TRUE(panelEntry && coinsEntry) << where;
        const Box panel = BoxOf(*panelEntry), coins = BoxOf(*coinsEntry);
        EXPECT_FALSE(panel.Overlaps(coins)) << where << ": the panel meets the coin counter";
        EXPECT_LE(panel.y + panel.h, screen.h + 0.5f) << where << ": the panel leaves the screen";
        std::vector<Box> cells;
        for (int i = 0; i < count; ++i) {
            const json* e = Find(d, "bonusWord" + std::to_string(i));
            ASSERT_NE(e, nullptr) << where << " word " << i;
            const Box b = BoxOf(*e);
            EXPECT_GE(std::min(b.w, b.h) * toReference + 0.5f, kMinTarget) << where << " word " << i;
            EXPECT_TRUE(b.x >= panel.x && b.y >= panel.y && b.x + b.w <= panel.x + panel.w + 0.5f &&
                        b.y + b.h <= panel.y + panel.h + 0.5f)
                << where << " word " << i << " leaves the panel";
            // Rows meet edge to edge: half a pixel of rounding is no overlap.
            const Box inner{b.x + 0.5f, b.y + 0.5f, b.w - 1, b.h - 1};
            for (const Box& other : cells) EXPECT_FALSE(inner.Overlaps(other)) << where << " word " << i;
            cells.push_back(b);
        }
        for (const char* chrome : {"bonuswordPopupHeader", "bonuswordPopupClose"}) {
            const json* e = Find(d, chrome);
            ASSERT_NE(e, nullptr) << chrome;
            for (const Box& c : cells) EXPECT_FALSE(BoxOf(*e).Overlaps(c)) << where << ": " << chrome << " on a word";
        }
    }
}

// The buy popup's controls and the Spatula picker's: finger-sized, the popup on
// the screen, the picker's spotlights one per tile without covering a neighbour.
TEST_P(ScreenLayout, BoosterPopupAndSpatulaPickerFitTheScreen) {
    const Size size = GetParam();
    Game game(size, 3, "\"hintSeen\": true, \"targettedHintSeen\": true, \"rocketSeen\": true, \"hintAmount\": 0");
    ASSERT_TRUE(game.started()) << Name(size);
    ASSERT_TRUE(game.Play("wait 2.5\npress hint\nwait 0.6\nexpect boosters.popup.type == \"Hint\"\n"));
    json d = game.Dump();
    ExpectBigEnoughTargets(d, size, "buy popup");
    const Box screen{0, 0, float(size.w), float(size.h)};
    for (const char* name : {"panel", "priceButton", "closeButton"}) {
        const json* e = Find(d, name);
        ASSERT_NE(e, nullptr) << name;
        const Box b = BoxOf(*e);
        EXPECT_TRUE(b.x >= screen.x && b.y >= screen.y && b.x + b.w <= screen.w && b.y + b.h <= screen.h)
            << Name(size) << ": " << name << " leaves the screen";
    }
    ASSERT_TRUE(game.Play("press closeButton\nwait 0.8\npress targettedHint\nwait 0.6\n"
                          "expect boosters.tilesClickable == true\n"));
    d = game.Dump();
    ExpectBigEnoughTargets(d, size, "spatula picker");
    std::vector<Box> masks;
    for (const json& e : d["ui"]) {
        if (e.value("name", "") == "highlightMask") masks.push_back(BoxOf(e));
    }
    EXPECT_EQ(masks.size(), d["boosters"]["overlayTiles"].size()) << Name(size);
    for (std::size_t i = 0; i < masks.size(); ++i) {
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            EXPECT_FALSE(masks[i].Overlaps(masks[j])) << Name(size) << ": spotlights " << i << " and " << j;
        }
    }
}

// Every control of every dialog, at every screen shape: at least a finger big
// at 1080-wide scale and wholly on the screen, whichever dialog it belongs to.
void ExpectDialogFits(const json& dump, Size size, const std::string& where, std::vector<std::string> controls) {
    ExpectBigEnoughTargets(dump, size, where);
    const Box screen{0, 0, float(size.w), float(size.h)};
    // The dialog's own controls are there, on the screen (one wholly off it is checked nowhere else).
    for (const std::string& name : controls) {
        const json* e = Find(dump, name);
        ASSERT_NE(e, nullptr) << Name(size) << " " << where << ": no " << name;
        const Box b = BoxOf(*e);
        EXPECT_TRUE(e->value("interactable", false) && b.w > 0 && b.Overlaps(screen))
            << Name(size) << " " << where << ": " << name << " is not on the screen to press";
    }
    for (const json& e : dump["ui"]) {
        if (!e.value("interactable", false)) continue;
        const Box b = BoxOf(e);
        if (b.w <= 0 || b.h <= 0 || !b.Overlaps(screen)) continue;
        EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= screen.w + 0.5f && b.y + b.h <= screen.h + 0.5f)
            << Name(size) << " " << where << ": " << e["name"].get<std::string>() << " leaves the screen";
    }
    // Gifts side by side never share a finger's place.
    std::vector<Box> gifts;
    for (const json& e : dump["ui"]) {
        const std::string name = e.value("name", "");
        if (name.rfind("gift", 0) == 0 && e.value("interactable", false)) gifts.push_back(BoxOf(e));
    }
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        for (std::size_t j = i + 1; j < gifts.size(); ++j) {
            EXPECT_FALSE(gifts[i].Overlaps(gifts[j])) << Name(size) << " " << where << ": gifts " << i << " and " << j;
        }
    }
}

// A pressed gift's bubble: wholly on its dialog's panel, its pointer over the gift
// and touching it; a press anywhere else closes it.
void ExpectBubbleAt(Game& game, Size size, const std::string& gift) {
    ASSERT_TRUE(game.Play("press " + gift + "\nwait 0.5\n"));
    json d = game.Dump();
    const json *bubble = Find(d, "bubbleBackground"), *tick = Find(d, "bubbleTick"), *g = Find(d, gift),
               *panel = Find(d, "panel");
    ASSERT_TRUE(bubble && tick && g && panel) << Name(size) << " " << gift << ": no bubble";
    const Box b = BoxOf(*bubble), t = BoxOf(*tick), gb = BoxOf(*g), p = BoxOf(*panel);
    EXPECT_TRUE(b.x >= p.x - 0.5f && b.y >= p.y - 0.5f && b.x + b.w <= p.x + p.w + 0.5f && b.y + b.h <= p.y + p.h + 0.5f)
        << Name(size) << " " << gift << ": the bubble leaves the panel";
    const float tickX = t.x + t.w / 2;
    EXPECT_TRUE(tickX > gb.x && tickX < gb.x + gb.w) << Name(size) << " " << gift << ": the pointer misses its gift";
    const float gap = std::min(std::abs(t.y + t.h - gb.y), std::abs(gb.y + gb.h - t.y));
    EXPECT_LE(gap, 30.0f * float(size.w) / 1080) << Name(size) << " " << gift << ": the pointer is off the gift";
    ASSERT_TRUE(game.Play("tap " + std::to_string(size.w / 2) + " " + std::to_string(int(b.y + b.h + 20) < size.h / 2 ? size.h - 80 : 80) + "\nwait 0.3\n"));
    const json* after = Find(game.Dump(), "bubbleBackground");
    EXPECT_TRUE(after == nullptr || BoxOf(*after).w <= 0) << Name(size) << " " << gift << ": the bubble stays after a tap";
}

// The leaderboard's gift bubble sits at the gift's left, its pointer drawn facing
// right at the gift: in the pointer's box the top and bottom of its right end are
// the row behind, not the pointer's caramel rim (as a pointer drawn facing down has).
void ExpectLeaderboardPointerFacesItsGift(Game& game, Size size) {
    const std::string drag = "drag " + std::to_string(size.w / 2) + " " + std::to_string(size.h * 3 / 10) + " " +
                             std::to_string(size.w / 2) + " " + std::to_string(size.h * 7 / 10) + "\nwait 0.5\n";
    ASSERT_TRUE(game.Play(drag + drag + drag + drag + "wait 1\n"));
    json d = game.Dump();
    std::vector<Box> boxes;
    for (const json& e : d["ui"]) {
        if (e.value("name", "") == "rewardBox") boxes.push_back(BoxOf(e));
    }
    ASSERT_GE(boxes.size(), 4u) << Name(size);
    const Box gift = boxes[3];
    ASSERT_TRUE(game.Play("tap " + std::to_string(int(gift.x + gift.w / 2)) + " " + std::to_string(int(gift.y + gift.h / 2)) +
                          "\nwait 0.5\n"));
    const fs::path shot = fs::temp_directory_path() / ("crumbelle_layout_tick_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(game.Play("screenshot " + shot.string() + "\n"));
    d = game.Dump();
    const json* tick = Find(d, "bubbleTick");
    ASSERT_NE(tick, nullptr) << Name(size) << ": no bubble";
    const Box t = BoxOf(*tick);
    EXPECT_LE(t.x + t.w, gift.x + gift.w / 2) << Name(size) << ": the pointer is not at the gift's left";
    engine::image::Pixels px;
    std::string error;
    ASSERT_TRUE(engine::image::Decode(shot.string(), 0, 0, px, error)) << error;
    fs::remove(shot);
    // The rim's caramel, D9893A.
    auto rim = [&](int x, int y) {
        const uint8_t* p = px.rgba + (std::size_t(y) * px.width + x) * 4;
        return std::abs(p[0] - 0xD9) < 40 && std::abs(p[1] - 0x89) < 40 && std::abs(p[2] - 0x3A) < 40;
    };
    int rimInCorners = 0;
    for (int y = int(t.y); y < int(t.y + t.h * 0.15f); ++y) {
        for (int x = int(t.x + t.w * 0.7f); x < int(t.x + t.w); ++x) rimInCorners += rim(x, y);
    }
    for (int y = int(t.y + t.h * 0.85f); y < int(t.y + t.h); ++y) {
        for (int x = int(t.x + t.w * 0.7f); x < int(t.x + t.w); ++x) rimInCorners += rim(x, y);
    }
    EXPECT_EQ(rimInCorners, 0) << Name(size) << ": the pointer is not drawn facing the gift";
}

TEST_P(ScreenLayout, EveryDialogFitsTheScreenAndTheFinger) {
    const Size size = GetParam();
    {
        // Level 5 at home: both collection events' popups open by themselves, one after the other.
        Game game(size, 5);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.Play("wait 2.5\npress backButton\nwait 3\nexpect dialogs == [\"UIPrefabs/Events/DeliciousWeek\"]\n"));
        ExpectDialogFits(game.Dump(), size, "Zizozevir Udur", {"closeButton", "continueButton", "gift0"});
        // A gift over the bar and one under it: each bubble points at its own gift, on the panel.
        for (const char* gift : {"gift4", "gift5"}) ExpectBubbleAt(game, size, gift);
        ASSERT_TRUE(game.Play("key Escape\nwait 1.5\nexpect dialogs == [\"UIPrefabs/Events/WonderfulWeekend\"]\n"));
        ExpectDialogFits(game.Dump(), size, "Radoziver Evurura", {"closeButton", "continueButton", "nextGift"});
        ExpectBubbleAt(game, size, "nextGift");
        ASSERT_TRUE(game.Play("key Escape\nwait 1\ndialog UIPrefabs/RatePopup\nwait 1\n"));
        ExpectDialogFits(game.Dump(), size, "rate us", {"closeButton"});
        ASSERT_TRUE(game.Play("key Escape\nwait 1\ndialog UIPrefabs/PanelInfo\nwait 1\n"));
        ExpectDialogFits(game.Dump(), size, "info", {"button"});
        ASSERT_TRUE(game.Play("key Escape\nwait 1\ndialog UIPrefabs/Bakery/OutOfMoves\nwait 1\n"));
        ExpectDialogFits(game.Dump(), size, "out of moves", {"tryAgainButton", "homeButton"});
    }
    {
        // The tournament's landing page, then its leaderboard.
        Game game(size, 2, "", "cup_calendar", "2026/06/03 10:00:00 AM");
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.Play("wait 2.5\npress backButton\nwait 3\nexpect dialogs == [\"UIPrefabs/Events/Chef'sCupCombinedPopup\"]\n"));
        ExpectDialogFits(game.Dump(), size, "Zere'z Ozi landing", {"closeButton", "joinButton"});
        ASSERT_TRUE(game.Play("press joinButton\nwait 2\n"));
        ExpectDialogFits(game.Dump(), size, "Zere'z Ozi leaderboard", {"closeButton", "playButton"});
        ExpectLeaderboardPointerFacesItsGift(game, size);
    }
}

// The praise ribbon's picture lies in the band between the board's lowest tile
// and the wheel's top and covers no tile.
TEST_P(ScreenLayout, PraiseRibbonSitsBetweenBoardAndWheel) {
    for (int level : {1, 56}) {
        {
            const Size size = GetParam();
            Game game(size, level);
            ASSERT_TRUE(game.started());
            // The wheel has landed by 4 s; a praise only ever follows a word traced on it.
            ASSERT_TRUE(game.Play("wait 4\nkey H\nwait 0.3\n"));
            GameManager* gm = GameManager::instance();
            engine::Camera* cam = engine::Camera::main();
            AnswerFeedback* feedback = AnswerFeedback::instance();
            ASSERT_TRUE(gm && cam && feedback && feedback->ribbon.Get());
            engine::Image* img = feedback->ribbon.Get()->img.Get();
            ASSERT_NE(img, nullptr);
            // Screen rects here in engine space (bottom-left origin).
            engine::Rect ribbon = img->gameObject().GetBehaviour<engine::RectTransform>()->GetScreenRect();
            float lowestTile = float(size.h);
            ASSERT_FALSE(gm->tiles.empty());
            for (Tile* t : gm->tiles) {
                engine::Vec3 c = cam->WorldToScreenPoint(t->transform().position());
                engine::Vec3 edge = cam->WorldToScreenPoint(t->transform().position() +
                                                            engine::Vec3{Tile::kSize / 2 * t->transform().lossyScale().x,
                                                                         Tile::kSize / 2 * t->transform().lossyScale().y, 0});
                float hx = edge.x - c.x, hy = edge.y - c.y;
                lowestTile = std::min(lowestTile, c.y - hy);
                bool overlaps = ribbon.x < c.x + hx && c.x - hx < ribbon.x + ribbon.width && ribbon.y < c.y + hy &&
                                c.y - hy < ribbon.y + ribbon.height;
                EXPECT_FALSE(overlaps) << Name(size) << " level " << level << ": the ribbon covers a tile";
            }
            engine::GameObject* wheel = gm->letterBallParent.Get();
            ASSERT_NE(wheel, nullptr);
            engine::Vec3 w = wheel->transform().position();
            float wheelTop =
                cam->WorldToScreenPoint(w + engine::Vec3{0, Qorbin::App::Layout::kPlateDiameter / 2 * wheel->transform().lossyScale().y, 0})
                    .y;
            float middle = ribbon.y + ribbon.height / 2;
            EXPECT_LT(middle, lowestTile) << Name(size) << " level " << level;
            EXPECT_GT(middle, wheelTop) << Name(size) << " level " << level;
            EXPECT_LE(ribbon.y + ribbon.height, lowestTile + 0.5f) << Name(size) << " level " << level;
        }
    }
}

// The level success popup on every canvas height: its title, card, waiting
// chest and tap texts lie on the screen, clear of the top bar (the coin
// counter), the bonus-word button hidden, and the chest's text off the chest.
TEST_P(ScreenLayout, SuccessPopupFitsBetweenTheTopBarAndTheBottomControls) {
    const Size size = GetParam();
    // One step short of the first gift: this level fills the tier bar and the chest waits.
    Game game(size, 1, "\"currentRewardProgress\": 3");
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.Play("wait 2.5\ntrace PAST\ntrace PAT\ntrace SAT\n"));
    const Box screen{0, 0, float(size.w), float(size.h)};
    auto check = [&](const json& dump, const std::vector<std::string>& names, const std::string& when) {
        const json* coins = Find(dump, "coinCounter");
        ASSERT_TRUE(coins) << when;
        // The bonus-word button hides while the popup pays: nothing there to press.
        EXPECT_EQ(Find(dump, "bagwordCounter"), nullptr) << Name(size) << " " << when << ": the bag shows";
        for (const std::string& name : names) {
            const json* e = Find(dump, name);
            ASSERT_NE(e, nullptr) << Name(size) << " " << when << ": no " << name;
            const Box b = BoxOf(*e);
            EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= screen.w + 0.5f && b.y + b.h <= screen.h + 0.5f)
                << Name(size) << " " << when << ": " << name << " leaves the screen";
            EXPECT_FALSE(b.Overlaps(BoxOf(*coins))) << Name(size) << " " << when << ": " << name << " meets the coins";
            for (const json& deco : dump["area"]["decorations"]) {
                EXPECT_FALSE(b.Overlaps(BoxOf(deco))) << Name(size) << " " << when << ": " << name << " meets "
                                                      << deco["sprite"].get<std::string>();
            }
        }
    };
    // The level's coins fly; then the chest waits, grown; then it is tapped and the popup waits for a tap.
    ASSERT_TRUE(game.Play("wait 2.2\nexpect successPopup.rewardCounter >= 1\n"));
    check(game.Dump(), {"successTitle", "successCard"}, "coins");
    ASSERT_TRUE(game.Play("wait 4\nexpect successPopup.waitingForClick == true\n"));
    json d = game.Dump();
    check(d, {"rewardButton", "tapToClaimText"}, "chest");
    EXPECT_FALSE(BoxOf(*Find(d, "rewardButton")).Overlaps(BoxOf(*Find(d, "tapToClaimText")))) << Name(size);
    ASSERT_TRUE(game.Play("tap 540 300\nwait 4\nexpect successPopup.tapToContinue == true\n"));
    check(game.Dump(), {"successTitle", "successCard", "tapToContinueText"}, "continue");
}

// As the success popup closes, the bonus-word bag shows again on its way out
// while the home screen's event buttons come in at its side: they keep off it.
TEST_P(ScreenLayout, EventButtonsKeepOffTheBonusBagAfterALevel) {
    const Size size = GetParam();
    Game game(size, 6);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.Play("wait 3\ntrace SIS\nwait 1\ntrace SUES\ntrace SUE\ntrace USES\ntrace ISSUE\n"));
    // Through the payouts (a waiting chest tapped) to "Tap to continue", then the tap that closes it.
    json d;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        ASSERT_TRUE(game.Play("frames 1\n"));
        d = game.Dump();
        if (!d["successPopup"].is_object()) continue;
        if (d["successPopup"].value("waitingForClick", false)) {
            ASSERT_TRUE(game.Play("tap 540 300\n"));
        }
        if (d["successPopup"].value("tapToContinue", false)) break;
    }
    ASSERT_TRUE(game.Play("tap 540 300\nframes 3\n"));
    d = game.Dump();
    const json* bag = Find(d, "bagwordCounter");
    ASSERT_NE(bag, nullptr);
    int buttons = 0;
    for (const char* name : {"deliciousWeekButton", "wonderfulWeekendButton", "chefsCupButton"}) {
        const json* e = Find(d, name);
        if (!e || BoxOf(*e).w <= 0) continue;
        ++buttons;
        EXPECT_FALSE(BoxOf(*e).Overlaps(BoxOf(*bag))) << Name(size) << ": " << name << " covers the bag";
    }
    EXPECT_GT(buttons, 0) << Name(size) << ": no event button came in";
}

// The first bonus level: its picture's must-see area on screen, the pieces
// below the top bar and above the wheel's balls; its popup's card and
// continue button on screen, clear of the coins, the button big enough.
TEST_P(ScreenLayout, BonusPictureSitsBetweenTheTopBarAndTheWheel) {
    const Size size = GetParam();
    Game game(size, 12);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.Play("wait 2.5\nexpect level.levelType == \"PictureUnlock\"\n"));
    json d = game.Dump();
    const json& p = d["pictureUnlock"];
    ASSERT_TRUE(p.is_object());
    const float scale = float(size.w) / 1080.0f;
    const Box must = BoxOf({{"rect", p["mustSeeArea"]}});
    EXPECT_TRUE(must.x >= -0.5f && must.y >= -0.5f && must.x + must.w <= float(size.w) + 0.5f &&
                must.y + must.h <= float(size.h) + 0.5f)
        << Name(size) << ": the must-see area leaves the screen";
    const Box bar = BoxOf(*Find(d, "backHome"));
    float topBall = float(size.h);
    for (const json& ball : d["level"]["wheel"]) topBall = std::min(topBall, ball["center"][1].get<float>());
    for (const json& piece : p["pieces"]) {
        const Box b = BoxOf(piece);
        EXPECT_GE(b.y + 0.5f, bar.y + bar.h) << Name(size) << ": " << piece["word"] << " under the top bar";
        EXPECT_LE(b.y + b.h + 100 * scale, topBall) << Name(size) << ": " << piece["word"] << " on the wheel";
    }

    ASSERT_TRUE(game.Play("trace CAKE\nwait 2\ntrace SWEET\nwait 2\ntrace STAND\nwait 1.8\ntap 540 1000\nwait 1\n"
                          "expect pictureUnlock.popup.waiting == true\n"));
    d = game.Dump();
    ExpectBigEnoughTargets(d, size, "bonus popup");
    const Box coins = BoxOf(*Find(d, "coinCounter"));
    for (const char* name : {"bonusCard", "continueButton"}) {
        const json* e = Find(d, name);
        ASSERT_NE(e, nullptr) << name;
        const Box b = BoxOf(*e);
        EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= float(size.w) + 0.5f && b.y + b.h <= float(size.h) + 0.5f)
            << Name(size) << ": " << name << " leaves the screen";
        EXPECT_FALSE(b.Overlaps(coins)) << Name(size) << ": " << name << " meets the coins";
    }
}

// A bakery level's customers and their order bubbles, as the dump has them:
// each on the screen whole, clear of the HUD's top bar and move counter, and
// clear of one another (a bubble may touch only its own customer's portrait).
TEST_P(ScreenLayout, BakeryCustomersAndOrdersFitBelowTheHud) {
    const Size size = GetParam();
    const Box screen{0, 0, float(size.w), float(size.h)};
    for (int level : {18, 30}) {
        Game game(size, level);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.Play("wait 4\nexpect level.levelType == \"Bakery\"\n"));
        json d = game.Dump();
        const std::string where = Name(size) + " level " + std::to_string(level);
        std::vector<Box> hud;
        for (const char* name : {"backButton", "levelTitle", "starCounter", "moveCounter"}) {
            const json* e = Find(d, name);
            ASSERT_NE(e, nullptr) << where << ": no " << name;
            hud.push_back(BoxOf(*e));
        }
        struct Piece {
            Box box;
            std::size_t customer;
            std::string what;
        };
        std::vector<Piece> pieces;
        const json& customers = d["bakery"]["customers"];
        ASSERT_GE(customers.size(), 2u) << where;
        for (std::size_t i = 0; i < customers.size(); ++i) {
            pieces.push_back({BoxOf(customers[i]), i, "customer " + std::to_string(i)});
            pieces.push_back({BoxOf({{"rect", customers[i]["orderRect"]}}), i, "order " + std::to_string(i)});
        }
        std::vector<std::pair<std::string, Box>> controls;
        for (const json& e : d["ui"]) {
            const Box b = BoxOf(e);
            if (e.value("interactable", false) && b.w > 0 && b.h > 0 && b.Overlaps(screen)) controls.push_back({e["name"], b});
        }
        for (const Piece& p : pieces) {
            const Box& b = p.box;
            for (const auto& [name, box] : controls) EXPECT_FALSE(b.Overlaps(box)) << where << ": " << p.what << " meets " << name;
            EXPECT_TRUE(b.w > 0 && b.h > 0 && b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= screen.w + 0.5f &&
                        b.y + b.h <= screen.h + 0.5f)
                << where << ": " << p.what << " leaves the screen";
            for (const Box& h : hud) EXPECT_FALSE(b.Overlaps(h)) << where << ": " << p.what << " under the HUD";
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (pieces[i].customer == pieces[j].customer) continue;
                EXPECT_FALSE(pieces[i].box.Overlaps(pieces[j].box))
                    << where << ": " << pieces[i].what << " meets " << pieces[j].what;
            }
            // A bubble keeps off its own customer's face.
            if (i % 2 == 1) {
                const Box& order = pieces[i].box;
                const Box& face = pieces[i - 1].box;
                EXPECT_LE(order.y + order.h, face.y + 0.5f) << where << ": " << pieces[i].what << " over the face";
            }
        }
    }
}

// The controls a finger can reach on a screen: on it whole, and no two sharing a place.
void ExpectControlsApart(const json& dump, Size size, const std::string& where) {
    const Box screen{0, 0, float(size.w), float(size.h)};
    std::vector<std::pair<std::string, Box>> controls;
    for (const json& e : dump["ui"]) {
        if (!e.value("interactable", false)) continue;
        const Box b = BoxOf(e);
        if (b.w <= 0 || b.h <= 0 || !b.Overlaps(screen)) continue;
        controls.push_back({e["name"].get<std::string>(), b});
        EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= screen.w + 0.5f && b.y + b.h <= screen.h + 0.5f)
            << Name(size) << " " << where << ": " << controls.back().first << " leaves the screen";
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i].second.Overlaps(controls[j].second))
                << Name(size) << " " << where << ": " << controls[i].first << " meets " << controls[j].first;
        }
    }
}

// Every area with a board in it: each tile on the screen, clear of the HUD (the
// top bar, the wheel's buttons, the traced word's bubble), of the wheel's balls
// and of every decoration; the level's and the home screen's controls apart.
TEST_P(ScreenLayout, BoardClearsTheHudAndTheDecorations) {
    const Size size = GetParam();
    const Box screen{0, 0, float(size.w), float(size.h)};
    // A big board and small ones, each area once.
    const int levels[] = {266, 1, 56, 100, 266, 56, 2, 100};
    for (int n = 1; n <= 8; ++n) {
        const int level = levels[n - 1];
        const std::string where = Name(size) + " area " + std::to_string(n) + " level " + std::to_string(level);
        Game game(size, level, "\"currentAreaIndex\": " + std::to_string(n) + ", \"latestShownAreaIndex\": " + std::to_string(n));
        ASSERT_TRUE(game.started()) << where;
        ASSERT_TRUE(game.Play("wait 3\nexpect level.levelType == \"Normal\"\n"));
        json d = game.Dump();
        std::vector<std::pair<std::string, Box>> keepOff;
        for (const char* name : {"backButton", "levelTitle", "coinCounter", "shuffleButton", "bagwordCounter", "aboveTextImage"}) {
            const json* e = Find(d, name);
            ASSERT_NE(e, nullptr) << where << ": no " << name;
            keepOff.push_back({name, BoxOf(*e)});
        }
        const json& decorations = d["area"]["decorations"];
        ASSERT_FALSE(decorations.empty()) << where;
        for (const json& deco : decorations) keepOff.push_back({deco["sprite"].get<std::string>(), BoxOf(deco)});
        for (const json& ball : d["level"]["wheel"]) {
            const float x = ball["center"][0].get<float>(), y = ball["center"][1].get<float>();
            keepOff.push_back({"ball " + ball["letter"].get<std::string>(), {x - 1, y - 1, 2, 2}});
        }
        const json& tiles = d["level"]["tiles"];
        ASSERT_FALSE(tiles.empty()) << where;
        for (const json& t : tiles) {
            const Box b = BoxOf(t);
            const std::string tile = "tile " + std::to_string(t["x"].get<int>()) + "," + std::to_string(t["y"].get<int>());
            EXPECT_TRUE(b.w > 0 && b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= screen.w + 0.5f && b.y + b.h <= screen.h + 0.5f)
                << where << ": " << tile << " leaves the screen";
            for (const auto& [name, box] : keepOff) EXPECT_FALSE(b.Overlaps(box)) << where << ": " << tile << " meets " << name;
        }
        if (n == 1) {
            ExpectControlsApart(d, size, "level");
            // Home, once the popups that open there by themselves are closed (their own checks are above).
            ASSERT_TRUE(game.Play("press backButton\nwait 3\nexpect screen == \"home\"\n"));
            for (int i = 0; i < 4 && !game.Dump()["dialogs"].empty(); ++i) ASSERT_TRUE(game.Play("key Escape\nwait 1.5\n"));
            ASSERT_TRUE(game.Play("expect dialogs == []\n"));
            ExpectControlsApart(game.Dump(), size, "home");
        }
    }
}

// On a tablet's room a small board is drawn big: a 4-wide board takes half the screen's width at least.
TEST(BoardRoom, ASmallBoardUsesTheTabletsWidth) {
    const Size size{1536, 2048};
    Game game(size, 1);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.Play("wait 3\n"));
    float left = float(size.w), right = 0;
    const json d = game.Dump();
    for (const json& t : d["level"]["tiles"]) {
        const Box b = BoxOf(t);
        left = std::min(left, b.x), right = std::max(right, b.x + b.w);
    }
    EXPECT_GE(right - left, 0.5f * float(size.w));
}

// Every area's decorations keep below the HUD's top bar, in a level and at
// home, whatever the screen crops of the picture.
TEST_P(ScreenLayout, AreaDecorationsKeepBelowTheTopBar) {
    const Size size = GetParam();
    const float barBottom = Area::kTopBarBottom * float(size.w) / 1080;  // screen pixels from the top
    for (int n = 1; n <= 8; ++n) {
        const std::string profile = "\"currentAreaIndex\": " + std::to_string(n) +
                                    ", \"latestShownAreaIndex\": " + std::to_string(n);
        Game game(size, 1, profile);
        ASSERT_TRUE(game.started());
        for (const char* where : {"level", "home"}) {
            ASSERT_TRUE(game.Play(std::string(where) == "level" ? "wait 2.5\n" : "press backButton\nwait 2.5\n"));
            AreaManager* areas = AreaManager::instance();
            engine::Camera* cam = engine::Camera::main();
            ASSERT_TRUE(areas && cam && areas->currentArea.Get());
            Area* area = areas->currentArea.Get();
            EXPECT_EQ(area->picture, "Sprites/Areas/area" + std::to_string(n));
            int seen = 0;
            for (auto& handle : area->extraObjects) {
                engine::GameObject* deco = handle.Get();
                if (!deco || !deco->activeInHierarchy()) continue;
                auto* sprite = deco->GetBehaviour<engine::SpriteRenderer>();
                ASSERT_NE(sprite, nullptr);
                ++seen;
                const engine::Vec3 p = deco->transform().position();
                const float top = p.y + sprite->size.y / 2 * deco->transform().lossyScale().y;
                const float topFromScreenTop = float(size.h) - cam->WorldToScreenPoint({p.x, top, p.z}).y;
                EXPECT_GE(topFromScreenTop, barBottom - 0.5f)
                    << Name(size) << " area " << n << " " << where << ": "
                    << deco->name() << " reaches up under the top bar";
            }
            EXPECT_GT(seen, 0) << Name(size) << " area " << n;
        }
    }
}

// The background covers the screen at its own aspect, centred, cropping one axis.
TEST(CoverRect, KeepsThePicturesAspectAndCentresTheCrop) {
    struct Case {
        engine::Vec2 picture, screen;
        engine::Rect expected;
    } cases[] = {
        {{1080, 2340}, {1080, 2340}, {0, 0, 1080, 2340}},             // the reference: as it is
        {{1080, 2340}, {2160, 4680}, {0, 0, 2160, 4680}},             // same aspect, bigger
        {{1080, 2340}, {1536, 2048}, {0, -640, 1536, 3328}},          // a tablet: wider, top and bottom cropped
        {{1080, 2340}, {1080, 1920}, {0, -210, 1080, 2340}},          // 16:9
        {{1080, 2340}, {1080, 2520}, {-41.538f, 0, 1163.077f, 2520}},  // 21:9: taller, the sides cropped
        {{0, 0}, {720, 1280}, {0, 0, 720, 1280}},                     // no size: the screen itself
    };
    for (const Case& c : cases) {
        engine::Rect r = CoverRect(c.picture, c.screen);
        EXPECT_NEAR(r.x, c.expected.x, 0.01f);
        EXPECT_NEAR(r.y, c.expected.y, 0.01f);
        EXPECT_NEAR(r.width, c.expected.width, 0.01f);
        EXPECT_NEAR(r.height, c.expected.height, 0.01f);
        // Always the whole screen covered, the aspect kept.
        EXPECT_LE(r.x, 0.001f);
        EXPECT_GE(r.xMax(), c.screen.x - 0.001f);
        EXPECT_LE(r.y, 0.001f);
        EXPECT_GE(r.yMax(), c.screen.y - 0.001f);
        if (c.picture.y > 0) {
            EXPECT_NEAR(r.width / r.height, c.picture.x / c.picture.y, 0.001f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string("s").append(Name(info.param)); });
INSTANTIATE_TEST_SUITE_P(Comfort, ScreenLayout, ::testing::ValuesIn(kComfortScreens),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string("s").append(Name(info.param)); });

}  // namespace
}  // namespace Qorbin::App
