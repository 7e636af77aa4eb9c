// The boosters in the whole game, on level 1 (PAST across y 2; PAT and SAT down
// from its P and S): buying through the popup, the counters' badges, the Hint,
// the Spatula with its cancelling, the Cream Whisk, the Tasty Letters at a
// level's start and a booster that finds no Empty tile; the Spatula's picker
// holding the game while it is open, and the wheel shown as not ready while a
// booster holds it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/script.h"
#include "app/script_driver.h"
#include "boosters/booster_manager.h"
#include "boosters/booster_popup.h"
#include "boosters/spelling_bee.h"
#include "boosters/targetted_hint.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_manager.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A player who has met every booster and been through the tutorials.
constexpr const char* kSeen = R"("hintSeen": true, "targettedHintSeen": true, "rocketSeen": true, )"
    R"("completedTutorialIdList": ["traceFirstWord", "firstBonusWord", "hintButton", "spatulaButton", "creamWhiskButton", "tastyLetterButton", "bakeryLevel"])";
// Preferences under which no home popup opens by itself.
constexpr const char* kNoHomePopups = R"({"ints": {"RateStatus": 5}, "strings": {)"
    R"("LastAutoPopupShownTime_DeliciousWeek_2026-04-27": "2026/05/01 10:00:00 AM", )"
    R"("LastAutoPopupShownTime_WonderfulWeekend_2026-05-01": "2026/05/01 10:00:00 AM", )"
    R"("LastAutoPopupShownTime_ChefsCup_2026-04-29": "2026/05/01 10:00:00 AM"}})";

// A level-1 save whose tiles are Hint except those at `empty` ("x,y" each), so
// no word is full; `coinAt` carries a coin.
json LevelOneSave(const std::vector<std::string>& empty, const std::string& coinAt = "") {
    // Only the word list comes from the level file in the assets. The fields of a save around it
    // are filled in here, with nothing found and no time or boosters used.
    std::ifstream level(std::string(CRUMBELLE_ASSETS_DIR) + "/Levels/level1.json");
    json save = {{"wordList", json::parse(level)["wordList"]}, {"alreadyFound", json::array()},
                 {"foundBonusWords", json::array()}, {"levelNumber", 1}, {"levelType", 0},
                 {"totalSecondsSpent", 0}, {"totalBoosterUsage", 0}};
    // A crossing tile is listed in the cells of both its words. Matching by coordinates gives both
    // copies the same state: "0,2" empties the P in PAST and in PAT.
    for (json& word : save["wordList"]) {
        for (json& cell : word["cells"]) {
            const std::string at = std::to_string(cell["x"].get<int>()) + "," + std::to_string(cell["y"].get<int>());
            const bool keep = std::find(empty.begin(), empty.end(), at) != empty.end();
            // 0 loads as Empty and 2 as Hint, a letter that is shown although its word is not
            // found yet.
            cell["savedState"] = keep ? 0 : 2;
            if (at == coinAt) cell["collectibleType"] = 1;
        }
    }
    return save;
}

class Boosters : public ::testing::Test {
protected:
    // A game on a fresh storage with this profile (fields inside the braces) and,
    // unless null, this level save.
    void Start(const std::string& profile, const json& save = nullptr) {
        dir_ = fs::temp_directory_path() / ("crumbelle_boosters_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "PlayerData.json") << "{" << kSeen << (profile.empty() ? "" : ", ") << profile << "}";
        std::ofstream(dir_ / "PlayerPrefs.json") << kNoHomePopups;
        if (!save.is_null()) std::ofstream(dir_ / "SavedGame.json") << save.dump();
        Options o;
        o.headless = true;
        o.screenWidth = 1080;
        o.screenHeight = 2340;
        o.storage = dir_.string();
        o.seed = 1;
        o.script = "boosters";
        o.now = engine::DateTime::ParseGameString("2026/05/01 10:00:00 AM");
        app_ = std::make_unique<App>(o, "crumbelle");
        ASSERT_EQ(app_->Start(), 0);
    }
    ~Boosters() override {
        app_.reset();
        fs::remove_all(dir_);
    }
    void Play(const std::string& lines) {
        ScriptParse parsed = ParseScript(lines);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        std::ostringstream out, err;
        ScriptDriver driver(*app_, out, err);
        EXPECT_EQ(driver.Run(parsed.commands, "boosters").exitCode, 0) << err.str() << out.str();
    }
    json Dump() { return app_->Dump(); }
    static json TileAt(const json& dump, int x, int y) {
        for (const json& t : dump["level"]["tiles"]) {
            if (t["x"] == x && t["y"] == y) return t;
        }
        return nullptr;
    }
    // The picker is on screen (its prompt among the UI objects).
    static bool PickerShown(const json& dump) {
        for (const json& o : dump["ui"]) {
            if (o["name"] == "targettedHintPromptText") return true;
        }
        return false;
    }
    // Every ball of the wheel drawn as `ready` says (dimmed while not), and the dump agreeing.
    void ExpectWheelLooks(bool ready) {
        PuzzleManager* wheel = PuzzleManager::instance();
        ASSERT_NE(wheel, nullptr);
        ASSERT_FALSE(wheel->letters.empty());
        for (LetterBall* ball : wheel->letters) {
            EXPECT_EQ(ball->sr.Get()->color == ball->startBgColor, ready) << ball->letter;
        }
        const json d = Dump();
        for (const json& ball : d["level"]["wheel"]) EXPECT_EQ(ball.value("ready", json()), ready) << ball["letter"];
    }
    static int Count(const json& dump, const char* field, const char* value) {
        int n = 0;
        for (const json& t : dump["level"]["tiles"]) n += t[field] == value;
        return n;
    }

    fs::path dir_;
    // Null until Start and again after a reset. Play and Dump use it without checking.
    std::unique_ptr<App> app_;
};

TEST_F(Boosters, BuyingNeedsTheWholePriceAndTheBoostersFlyToTheirButton) {
    struct Case {
        int coins;
        bool bought;
    };
    for (Case c : {Case{1900, true}, Case{1899, false}}) {
        SCOPED_TRACE(c.coins);
        Start("\"coinAmount\": " + std::to_string(c.coins) + ", \"hintAmount\": 0");
        Play("wait 3\npress hint\nwait 0.6\npress priceButton\nframes 1\n");
        json d = Dump();
        EXPECT_EQ(d["profile"]["hintAmount"], c.bought ? 3 : 0);
        EXPECT_EQ(d["profile"]["coinAmount"], c.bought ? 0 : c.coins);
        if (!c.bought) {
            EXPECT_EQ(d["boosters"]["popup"]["missing"], "1 more coin needed");
        }
        // The profile holds the boosters at once; the counter waits for them.
        EXPECT_EQ(d["hud"]["boosters"]["hint"]["badge"], "plus");
        EXPECT_EQ(d["hud"]["boosters"]["hint"]["text"], "");
        Play("wait 6\n");
        d = Dump();
        EXPECT_EQ(d["boosters"]["popup"].is_null(), c.bought);
        EXPECT_EQ(d["hud"]["boosters"]["hint"]["text"], c.bought ? "3" : "");
        EXPECT_EQ(d["hud"]["boosters"]["hint"]["badge"], c.bought ? "count" : "plus");
        app_.reset();
    }
}

TEST_F(Boosters, ASecondManagerGoesAndAnUnknownKindLeavesThePopupAsItWas) {
    Start("\"hintAmount\": 0");
    Play("wait 3\n");
    BoosterManager* first = BoosterManager::instance();
    ASSERT_NE(first, nullptr);
    engine::GameObject* second = first->scene().CreateObject("secondBoosterManager");
    second->AddBehaviour<BoosterManager>();
    Play("frames 1\n");
    EXPECT_EQ(BoosterManager::instance(), first);
    EXPECT_EQ(first->scene().Find("secondBoosterManager"), nullptr);

    BoosterPopup* popup = first->SpendCoinForBoosterPopup(BoosterManager::BoosterType::Rocket);
    ASSERT_NE(popup, nullptr);
    popup->Set(7);
    Play("wait 0.6\n");
    EXPECT_EQ(Dump()["boosters"]["popup"], (json{{"affordable", false}, {"missing", "2900 more coins needed"}, {"price", 2900}, {"type", "Rocket"}}));
}

TEST_F(Boosters, CountersAtZeroShowThePlusBadgeButTheTastyLetterItsNumber) {
    // Three counters at zero and one at 1 show both looks side by side: a plus with no text for an
    // empty Hint or Cream Whisk, a number for the Spatula and for the Tasty Letters even at 0.
    Start("\"hintAmount\": 0, \"rocketAmount\": 0, \"targettedHintAmount\": 1, \"spellingBeesAmount\": 0");
    Play("wait 3\n");
    const json b = Dump()["hud"]["boosters"];
    EXPECT_EQ(b["hint"], (json{{"badge", "plus"}, {"shown", true}, {"text", ""}}));
    EXPECT_EQ(b["rocket"]["badge"], "plus");
    EXPECT_EQ(b["targettedHint"]["text"], "1");
    EXPECT_EQ(b["spellingBee"]["text"], "0");
    EXPECT_EQ(b["spellingBee"]["badge"], "count");
}

TEST_F(Boosters, AHintLandsOnlyOnEmptyTilesAndTheWordsOwnTiles) {
    // The Empty tiles are PAT's T, PAST's A and SAT's T, one in each word, so a pick restricted to
    // one word has a single right answer.
    Start("", LevelOneSave({"0,0", "1,2", "2,0"}));
    Play("wait 3\n");
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    // The picks are random, so one good draw would prove little. Asking for a tile doesn't fill
    // it, which is why the same three stay Empty through all forty rounds.
    for (int i = 0; i < 40; ++i) {
        Tile* t = gm->GetRandomEmptyTile();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->currentState, TileStates::Empty) << t->x << "," << t->y;
        Tile* w = gm->GetRandomEmptyTileFromWord("PAT");
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->x == 0 && w->y == 0) << "PAT's only Empty tile is its T";
    }
    EXPECT_EQ(gm->GetRandomEmptyTileFromWord("PAST")->x, 1);
    Play("press hint\nwait 1\n");
    const json d = Dump();
    // Whichever of the three the Hint lands on, two remain Empty, and the stock of a new profile
    // goes from 3 to 2.
    EXPECT_EQ(Count(d, "state", "Empty"), 2);
    EXPECT_EQ(d["profile"]["hintAmount"], 2);
}

TEST_F(Boosters, AHintOnTheSharedLetterCompletesBothCrossingWords) {
    // Only the P of PAST and PAT is missing.
    Start("", LevelOneSave({"0,2"}));
    Play("wait 3\npress hint\nwait 0.6\n");
    const json d = Dump();
    EXPECT_EQ(TileAt(d, 0, 2)["state"], "Completed");
    // The profile moves on to level 2 only if the one revealed letter was credited to both words
    // that cross there.
    EXPECT_EQ(d["profile"]["gameLevel"], 2) << "every word found";
    for (const char* word : {"PAST", "PAT"}) {
        EXPECT_NE(std::find(d["level"]["foundWords"].begin(), d["level"]["foundWords"].end(), word),
                  d["level"]["foundWords"].end())
            << word;
    }
}

TEST_F(Boosters, ASpatulaOnACoinTilePaysTheCoinAndCancellingSpendsNothing) {
    // The coin lies on PAST's A at (1, 2), which is Empty. Ten coins to begin with make its
    // payment visible as 11.
    Start("\"coinAmount\": 10", LevelOneSave({"0,0", "1,2", "2,0"}, "1,2"));
    Play("wait 3\n");
    // Cancelled by the coin counter and by the overlay's own button: nothing spent,
    // and a later tap on an Empty tile does nothing.
    for (const char* cancel : {"coinCounter", "button"}) {
        SCOPED_TRACE(cancel);
        Play("press targettedHint\nwait 0.5\n");
        json d = Dump();
        // While the player chooses, the tiles take taps and the overlay lifts exactly the three
        // Empty ones.
        EXPECT_EQ(d["boosters"]["tilesClickable"], true);
        EXPECT_EQ(d["boosters"]["overlayTiles"].size(), 3u);
        // The tap on (0, 0) comes after the cancel. That tile is Empty and would have been a valid
        // target, so its staying Empty shows that the choosing really ended.
        Play(std::string("press ") + cancel + "\nwait 0.5\ntile 0 0\nwait 2\n");
        d = Dump();
        EXPECT_EQ(d["boosters"]["tilesClickable"], false);
        EXPECT_EQ(d["boosters"]["overlayTiles"], json::array());
        EXPECT_EQ(d["profile"]["targettedHintAmount"], 2);
        EXPECT_EQ(TileAt(d, 0, 0)["state"], "Empty");
        EXPECT_EQ(d["clickBlocked"], false);
    }
    // A tap on a tile that is not Empty keeps the choosing going.
    Play("press targettedHint\nwait 0.5\ntile 0 2\nframes 2\n");
    EXPECT_EQ(Dump()["boosters"]["tilesClickable"], true);
    // The A was the last letter PAST lacked, so the tile goes straight to Completed. The coin
    // brings 10 to 11 and one Spatula of two is spent.
    Play("tile 1 2\nwait 3\n");
    const json d = Dump();
    EXPECT_EQ(TileAt(d, 1, 2)["state"], "Completed") << "PAST is full now";
    EXPECT_EQ(d["profile"]["coinAmount"], 11);
    EXPECT_EQ(d["profile"]["targettedHintAmount"], 1);
    EXPECT_EQ(d["clickBlocked"], false);
}

TEST_F(Boosters, WhileThePickerChoosesOnlyItsTilesItsCancelAndTheCoinCounterAct) {
    // Level 3: WARM, RAW, RAM and ARM, ten Empty tiles.
    Start("\"gameLevel\": 3");
    Play("wait 3\npress targettedHint\nwait 0.5\n");
    const json wheel = Dump()["level"]["wheel"];
    for (const char* control : {"hint", "rocket", "shuffleButton", "bagwordCounter", "rocket"}) {
        SCOPED_TRACE(control);
        Play(std::string("press ") + control + "\nwait 1.5\n");
        const json d = Dump();
        EXPECT_EQ(d["boosters"]["tilesClickable"], true);
        EXPECT_EQ(d["boosters"]["overlayTiles"].size(), 10u);
        EXPECT_EQ(d["profile"]["hintAmount"], 3);
        EXPECT_EQ(d["profile"]["rocketAmount"], 2);
        EXPECT_EQ(d["profile"]["targettedHintAmount"], 2);
        EXPECT_EQ(Count(d, "state", "Empty"), 10);
        EXPECT_EQ(d["level"]["wheel"], wheel) << "neither shuffled nor taking traces";
        EXPECT_EQ(d["hud"]["bonusWordPopupOpen"], false);
        EXPECT_EQ(d["dialogs"], json::array());
        EXPECT_EQ(d["clickBlocked"], false);
        ExpectWheelLooks(false);
    }
    // The board still takes its tap.
    Play("tile 0 1\nwait 3\n");
    const json d = Dump();
    EXPECT_EQ(TileAt(d, 0, 1)["state"], "Hint");
    EXPECT_EQ(d["profile"]["targettedHintAmount"], 1);
    EXPECT_EQ(d["boosters"]["tilesClickable"], false);
    EXPECT_FALSE(PickerShown(d));
    ExpectWheelLooks(true);
}

TEST_F(Boosters, TheBackKeyCancelsThePickerInNormalAndBakeryLevels) {
    struct Case {
        const char* what;
        int level;
    };
    for (Case c : {Case{"normal", 3}, Case{"bakery", 18}}) {
        SCOPED_TRACE(c.what);
        Start("\"gameLevel\": " + std::to_string(c.level));
        Play("wait 4\n");
        // A bakery level shows no Spatula; a picker opened there all the same goes the same way.
        if (c.level == 18) UIManager::instance()->PushTargettedHintPopup();
        else Play("press targettedHint\n");
        Play("wait 0.5\n");
        json d = Dump();
        ASSERT_EQ(d["boosters"]["tilesClickable"], true);
        ASSERT_TRUE(PickerShown(d));
        // The first press cancels and stays in the level; the next one leaves it.
        Play("key Escape\nwait 1\n");
        d = Dump();
        EXPECT_EQ(d["boosters"]["tilesClickable"], false);
        EXPECT_FALSE(PickerShown(d));
        EXPECT_EQ(d["screen"], "level");
        EXPECT_EQ(d["level"]["isInGame"], true);
        EXPECT_EQ(d["profile"]["targettedHintAmount"], 2);
        ExpectWheelLooks(true);
        Play("key Escape\nwait 3\n");
        EXPECT_EQ(Dump()["screen"], "home");
        app_.reset();
    }
}

TEST_F(Boosters, TheLevelsEndClosesThePickerAndNothingOfItReachesTheNextLevel) {
    Start("", LevelOneSave({"0,0", "1,2", "2,0"}));
    Play("wait 3\npress targettedHint\nwait 0.5\n");
    ASSERT_EQ(Dump()["boosters"]["tilesClickable"], true);
    // The last letters come up while the picker is open.
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    const std::vector<Tile*> tiles = gm->tiles;
    for (Tile* t : tiles) {
        if (t->currentState != TileStates::Empty) continue;
        t->SetTileData(TileStates::Hint, "");
        t->SetTile(TileStates::Hint, "", false);
        gm->CheckWordsOfThisTile(t);
    }
    json d = Dump();
    EXPECT_EQ(d["level"]["isInGame"], false);
    EXPECT_EQ(d["boosters"]["tilesClickable"], false);
    EXPECT_FALSE(PickerShown(d));
    // Through the success popup to the home screen and into level 2.
    Play("wait 3\ntap 540 1200\nwait 2\ntap 540 1200\nwait 2\ntap 540 1200\nwait 3\n");
    d = Dump();
    ASSERT_EQ(d["screen"], "home");
    EXPECT_FALSE(PickerShown(d));
    Play("press levelButton\nwait 4\n");
    d = Dump();
    ASSERT_EQ(d["level"]["levelNumber"], 2);
    EXPECT_EQ(d["boosters"]["tilesClickable"], false);
    EXPECT_FALSE(PickerShown(d));
    const json first = d["level"]["tiles"][0];
    Play("tile " + std::to_string(first["x"].get<int>()) + " " + std::to_string(first["y"].get<int>()) + "\nwait 3\n");
    d = Dump();
    EXPECT_EQ(d["level"]["tiles"][0]["state"], "Empty");
    EXPECT_EQ(d["profile"]["targettedHintAmount"], 2);
    // The back key leaves the level as it does without a Spatula pressed.
    Play("key Escape\nwait 3\n");
    EXPECT_EQ(Dump()["screen"], "home");
}

TEST_F(Boosters, TheWheelLooksNotReadyWhileASpatulaOrTheTastyLettersHoldIt) {
    struct Case {
        const char* what;
        const char* profile;
        const char* hold;  // from a level in play to the hold
        float held;        // seconds of it still to come
    };
    for (Case c : {Case{"a Spatula landing", "\"gameLevel\": 3", "wait 3\npress targettedHint\nwait 0.5\ntile 0 1\nwait 0.3\n", 1.8f},
                   Case{"Tasty Letters flying", "\"gameLevel\": 3, \"spellingBeesAmount\": 2", "wait 3.2\n", 2.2f}}) {
        SCOPED_TRACE(c.what);
        Start(c.profile);
        Play(c.hold);
        json d = Dump();
        ASSERT_EQ(d["clickBlocked"], true);
        ExpectWheelLooks(false);
        // A swipe meanwhile is taken by nothing, and the wheel says so.
        Play("trace WARM\nwait " + std::to_string(c.held + 1) + "\n");
        d = Dump();
        EXPECT_EQ(d["level"]["foundWords"], json::array());
        EXPECT_EQ(d["clickBlocked"], false);
        ExpectWheelLooks(true);
        app_.reset();
    }
}

TEST_F(Boosters, AWhiskWithThreeEmptyTilesRevealsThemAndTheLevelCompletes) {
    // Each of the three words lacks one letter, so revealing all three tiles finishes the level.
    Start("", LevelOneSave({"0,0", "1,2", "2,0"}));
    Play("wait 3\npress rocket\nwait 5\n");
    const json d = Dump();
    EXPECT_EQ(d["profile"]["rocketAmount"], 1);
    EXPECT_EQ(d["level"]["isInGame"], false);
    EXPECT_EQ(d["profile"]["gameLevel"], 2);
}

TEST_F(Boosters, NoEmptyTileSpendsNothingAndBlocksNothing) {
    Start("", LevelOneSave({"0,0"}));
    Play("wait 3\n");
    // The last Empty tile revealed without its words being checked yet.
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    // Sets the tiles directly, past the game's own reveal, so no word is checked and the level
    // stays open with nothing left to reveal.
    for (Tile* t : gm->tiles) t->SetTileData(TileStates::Hint, "");
    for (const char* booster : {"hint", "rocket"}) {
        SCOPED_TRACE(booster);
        Play(std::string("press ") + booster + "\nframes 3\n");
        const json d = Dump();
        // Both stocks are still those of a new profile, 3 Hints and 2 Cream Whisks, and the player
        // gets a message rather than a dialog.
        EXPECT_EQ(d["profile"]["hintAmount"], 3);
        EXPECT_EQ(d["profile"]["rocketAmount"], 2);
        EXPECT_EQ(d["clickBlocked"], false);
        EXPECT_EQ(d["dialogs"], json::array());
        EXPECT_NE(std::find(d["hud"]["messages"].begin(), d["hud"]["messages"].end(), "All letters are revealed!"),
                  d["hud"]["messages"].end());
        Play("wait 3\n");
    }
}

TEST_F(Boosters, TastyLettersFlyOncePerLevelOverOpenWordsOnly) {
    struct Case {
        const char* what;
        int owned;
        bool tutorial;
        int spent;
    };
    for (Case c : {Case{"three for two open words", 3, false, 2}, Case{"a tutorial running", 3, true, 0}}) {
        SCOPED_TRACE(c.what);
        // PAT found already: PAST and SAT are open. The game starts on the home screen.
        json save = LevelOneSave({"0,0", "0,1", "0,2", "1,2", "2,2", "3,2", "2,1", "2,0"});
        save["alreadyFound"] = {"PAT"};
        // Word 1 is PAT, and 1 marks its cells as completed. The P it shares with PAST is
        // therefore 0 in one list and 1 in the other, and the tile is expected to be Completed.
        for (json& cell : save["wordList"][1]["cells"]) cell["savedState"] = 1;
        Start("\"spellingBeesAmount\": " + std::to_string(c.owned) + ", \"latestCompletedPictureUnlockLevel\": 1",
              save);
        Play("wait 2\n");
        // Has to be set before the level is entered, because the Tasty Letters are handed out at
        // its start.
        TutorialManager::instance()->tutorialIsOn = c.tutorial;
        Play("press levelButton\nwait 8\n");
        json d = Dump();
        // Three owned and two open words leave 1. With a tutorial running all 3 stay, and the
        // level isn't marked as having had its coins placed.
        EXPECT_EQ(d["profile"]["spellingBeesAmount"], c.owned - c.spent);
        EXPECT_EQ(d["profile"]["spellingBeesUsed"], c.spent > 0);
        EXPECT_EQ(d["profile"]["currentLevelCollectiblesPlaced"], !c.tutorial);
        // Back at 0 once every bee has finished, with clicks let through again.
        EXPECT_EQ(d["boosters"]["currentSpellingBeeUsage"], 0);
        EXPECT_EQ(d["clickBlocked"], false);
        if (c.spent) {
            // Each open word: its first letter up, a coin on each other Empty tile.
            EXPECT_EQ(TileAt(d, 0, 2)["state"], "Completed");
            EXPECT_EQ(TileAt(d, 2, 2)["state"], "Hint");
            for (auto [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 0}}) {
                EXPECT_EQ(TileAt(d, x, y)["collectible"], "Coin") << x << "," << y;
                EXPECT_EQ(TileAt(d, x, y)["collectibleShown"], true) << x << "," << y;
            }
            // Leaving and coming back: no more Tasty Letters in this level.
            Play("press backButton\nwait 3\npress levelButton\nwait 8\n");
            // One Tasty Letter is still owned here, so the unchanged number comes from the
            // once-per-level rule and not from an empty stock.
            EXPECT_EQ(Dump()["profile"]["spellingBeesAmount"], c.owned - c.spent);
        }
        app_.reset();
    }
}

TEST_F(Boosters, AtMostFourTastyLettersFlyAtALevelStart) {
    // Level 11 has five words.
    Start("\"gameLevel\": 11, \"spellingBeesAmount\": 10");
    Play("wait 9\n");
    const json d = Dump();
    EXPECT_EQ(d["profile"]["spellingBeesAmount"], 6);
    EXPECT_EQ(Count(d, "state", "Hint") + Count(d, "state", "Completed"), 4) << "one first letter per bee";
    EXPECT_EQ(d["hud"]["boosters"]["spellingBee"]["text"], "6");
}

TEST_F(Boosters, ABeeBooksItsWordFirstAndDropsTheCoinsAlongItsPathEitherWay) {
    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        // All of PAST is Empty, and so are SAT's other letters, which lie off the bee's path and
        // must get no coin.
        Start("", LevelOneSave({"0,2", "1,2", "2,2", "3,2", "2,1", "2,0"}));
        Play("wait 3\n");
        GameManager* gm = GameManager::instance();
        ASSERT_NE(gm, nullptr);
        engine::GameObject* object = gm->scene().Instantiate(gm->spellingBeePrefab, gm->collectibleLayer.Get());
        ASSERT_NE(object, nullptr);
        // The bee is launched by hand here, so the count of bees in use is set by hand as well.
        gm->currentSpellingBeeUsage = 1;
        // Backward the path runs T, S, A, P, so its front is the T. The tile that gets booked is
        // the P in both directions.
        std::vector<Tile*> path = backward ? gm->GetWordTilesInReverseOrder("PAST") : gm->GetWordTiles("PAST");
        object->GetBehaviour<SpellingBee>()->SetTargetAndGo(path.front(), path, gm->coinCollectiblePrefab, backward, 0,
                                                           false);
        json d = Dump();
        // The state changes as soon as the bee is sent, while visualState follows only when the
        // bee reaches the tile. The coins work the same way: assigned now, shown later.
        EXPECT_EQ(TileAt(d, 0, 2)["state"], "Hint") << "booked before it flies";
        EXPECT_EQ(TileAt(d, 3, 2)["collectible"], "Coin");
        EXPECT_EQ(TileAt(d, 3, 2)["collectibleShown"], false);
        // Forward the P is drawn first and the coins follow; backward the coins come first.
        Play("wait 0.55\n");
        d = Dump();
        // (PAT's other letters are up: the P completes it.)
        EXPECT_EQ(TileAt(d, 0, 2)["visualState"] != "Empty", !backward);
        Play("wait 1.5\n");
        d = Dump();
        EXPECT_NE(TileAt(d, 0, 2)["visualState"], "Empty");
        for (int x : {1, 2, 3}) EXPECT_EQ(TileAt(d, x, 2)["collectibleShown"], true) << x;
        EXPECT_EQ(TileAt(d, 2, 1)["collectible"], "None") << "not on the bee's word";
        EXPECT_EQ(d["profile"]["currentLevelCollectiblesPlaced"], true);
        app_.reset();
    }
}

}  // namespace
}  // namespace Qorbin::App
