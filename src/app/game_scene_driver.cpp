// What the play scripts see of the game and how they play it: the dump sections
// "profile", "level" and "files", and the commands "trace WORD" and "tile X Y".
// Both commands are made of pointer events at screen points, so the wheel's and
// the tiles' own input code runs as for a finger.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot.h"
#include "app/game_scene_parts.h"
#include "app/script_extensions.h"
#include "app/state_dump.h"
#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/json_parse.h"
#include "engine/storage/json_record.h"
#include "engine/storage/storage.h"
#include "profile/player_data.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"

namespace Qorbin::App {
namespace {

using nlohmann::json;

// Half steps round away from zero. The scale sets the digits kept: 12.3456 gives 12.35 at the
// default 100 and 12.346 at 1000.
double Round(double v, double scale = 100.0) { return std::round(v * scale) / scale; }

// The names are part of the dump that scripts read, so renaming one here changes what a script
// sees. A value outside the listed cases falls through to "?".
const char* StateName(TileStates s) {
    switch (s) {
        case TileStates::Empty: return "Empty";
        case TileStates::Completed: return "Completed";
        case TileStates::Hint: return "Hint";
    }
    return "?";
}

const char* CollectibleName(CollectibleType c) {
    switch (c) {
        case CollectibleType::None: return "None";
        case CollectibleType::Coin: return "Coin";
        case CollectibleType::Creme: return "Creme";
        case CollectibleType::ChefsCup: return "ChefsCup";
        case CollectibleType::BakeryStar: return "BakeryStar";
    }
    return "?";
}

const char* LevelTypeName(LevelType t) {
    switch (t) {
        case LevelType::Normal: return "Normal";
        case LevelType::PictureUnlock: return "PictureUnlock";
        case LevelType::Bakery: return "Bakery";
        case LevelType::None: return "None";
    }
    return "?";
}

// A world point in engine screen pixels (bottom-left origin); nullopt without a camera.
std::optional<engine::Vec2> ScreenPoint(const engine::GameObject& object) {
    // The camera is looked up on each call, so a point reflects the camera as it is now.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::Vec3 p = camera->WorldToScreenPoint(object.transform().position());
    return engine::Vec2{p.x, p.y};
}

// One ball as the scripts see it.
struct WheelBall {
    // Not null in a list made by WheelOrder, which skips empty entries, so callers use it without
    // a test.
    LetterBall* ball;
    int slot;  // 1 at the top, then clockwise, 0 one step counter-clockwise of the top
};

// The slot a ball sits in now (after a shuffle too), from its angle on the wheel.
int SlotOf(const LetterBall& ball, int count) {
    // Guards the division and the remainder below against a count of zero.
    if (count <= 0) return 0;
    engine::Vec3 p = ball.transform().localPosition();
    double theta = std::atan2(double(p.y), double(p.x));
    // The angle from the top, turned clockwise and measured in ball steps. With 4 balls, the one
    // on the right has theta 0, so steps is 1 and its slot 2; the one on the left has theta pi, so
    // steps is -1 and its slot 0.
    double steps = (std::numbers::pi / 2 - theta) * count / (2 * std::numbers::pi);
    // Rounding absorbs small offsets from the exact angle. The remainder wraps into the count, so
    // a lone ball at the top gets slot 0, not 1.
    int slot = int(std::lround(1 + steps)) % count;
    // The remainder keeps the sign of its left side: with 12 balls, the one on the left has steps
    // -3, which gives -2 and then slot 10.
    return slot < 0 ? slot + count : slot;
}

// The wheel's balls in slot order.
std::vector<WheelBall> WheelOrder() {
    std::vector<WheelBall> out;
    PuzzleManager* wheel = PuzzleManager::instance();
    if (!wheel) return out;
    // Empty entries count towards the spacing here, though the loop leaves them out of the result.
    int count = int(wheel->letters.size());
    for (LetterBall* ball : wheel->letters) {
        if (ball) out.push_back({ball, SlotOf(*ball, count)});
    }
    // Slot 0 sorts first, so the list starts one step before the top ball. Balls that share a slot
    // keep their order in the wheel's own list.
    std::stable_sort(out.begin(), out.end(), [](const WheelBall& a, const WheelBall& b) { return a.slot < b.slot; });
    return out;
}

json ToJsonArray(const std::vector<std::string>& list) {
    // A default json value is null; starting from an array makes an empty list print as [].
    json a = json::array();
    for (const auto& s : list) a.push_back(s);
    return a;
}

// Builds the section afresh from the live game on each call. Without a game it is an empty object;
// without a wheel the ball list is empty and the keys of the last block are absent, so a reader
// must allow for missing keys.
json LevelSection() {
    json level = json::object();
    engine::Camera* camera = engine::Camera::main();
    // The 0 never reaches a result: it is used only where ScreenPoint gave a point, which needs a
    // camera too.
    float screenHeight = camera ? camera->screenSize().y : 0;
    GameManager* game = GameManager::instance();
    PuzzleManager* wheel = PuzzleManager::instance();
    if (!game) return level;
    level["isInGame"] = game->isInGame;
    if (PlayerData* profile = PlayerData::instance()) level["paidSinceSave"] = profile->PaidSinceSave();
    level["levelNumber"] = game->levelNumber;
    level["levelType"] = LevelTypeName(game->GetCurrentLevelType());
    json answers = json::array();
    for (const Word& w : game->GetWordList()) answers.push_back(w.word);
    level["answers"] = answers;
    level["charList"] = game->charList;
    json balls = json::array();
    for (const WheelBall& b : WheelOrder()) {
        json entry = {{"letter", b.ball->letter}, {"slot", b.slot}, {"selected", b.ball->selected},
                     {"ready", b.ball->ready}};
        // Engine points count up from the bottom and the dump counts down from the top, hence the
        // flip: on a screen 2340 high, y 585 is written as 1755.
        if (auto p = ScreenPoint(b.ball->gameObject()))
            entry["center"] = {Round(p->x), Round(screenHeight - p->y)};
        balls.push_back(std::move(entry));
    }
    level["wheel"] = balls;
    json tiles = json::array();
    for (Tile* t : game->tiles) {
        if (!t) continue;
        // The logical state and the visual state are written apart, so a script can tell when the
        // two differ.
        tiles.push_back({{"x", t->x},
                         {"y", t->y},
                         {"letter", t->myLetter},
                         {"state", StateName(t->currentState)},
                         {"visualState", StateName(t->currentVisualState)},
                         {"collectible", CollectibleName(t->currentCollectibleType)},
                         {"collectibleShown", t->currentCollectible.Get() != nullptr}});
        if (auto p = ScreenPoint(t->gameObject()))
            tiles.back()["center"] = {Round(p->x), Round(screenHeight - p->y)};
        if (engine::SpriteRenderer* sr = t->background.Get()) {
            // SpriteScreenRect already measures from the top-left, so this one is not flipped as
            // the centre is.
            const engine::Rect r = SpriteScreenRect(*sr);
            tiles.back()["rect"] = {Round(r.x), Round(r.y), Round(r.width), Round(r.height)};
        }
    }
    level["tiles"] = tiles;
    level["foundWords"] = ToJsonArray(game->foundWords);
    // Three decimals here, where the coordinates keep two.
    level["levelTimer"] = Round(game->levelTimer, 1000.0);
    if (wheel) {
        level["foundBagWords"] = ToJsonArray(wheel->foundBagWords);
        level["wordBeingWritten"] = wheel->wordBeingWritten;
        level["serialCorrectWordCounter"] = wheel->serialCorrectWordCounter;
        level["comboCounter"] = wheel->comboCounter;
    }
    return level;
}

// Goes through the profile's own JSON text, so the section shows the data as that serializer
// writes it.
json ProfileSection() {
    PlayerData* profile = PlayerData::instance();
    if (!profile) return nullptr;
    // The last argument turns exceptions off: text that does not parse comes back as a discarded
    // value, which the next line turns into null.
    json data = json::parse(engine::ToJson(profile->GetPlayerData()), nullptr, false);
    return data.is_discarded() ? json(nullptr) : data;
}

// The JSON files of the storage directory by name without ".json"; the two
// save files are always listed (null when absent).
json FilesSection() {
    // Both keys start as null and are overwritten below only when their file is listed and read.
    json files = {{"PlayerData", nullptr}, {"SavedGame", nullptr}};
    engine::Storage& storage = engine::Storage::Current();
    for (const std::string& name : storage.List("*.json")) {
        // Drops the five characters of ".json", which the pattern given to List ensures are there:
        // "SavedGame.json" becomes "SavedGame".
        std::string key = name.substr(0, name.size() - 5);
        auto text = storage.ReadAllText(name);
        // A file that cannot be read is left out, or stays null if it is one of the two save
        // files.
        if (!text) continue;
        json value;
        std::string why;
        if (engine::ParseJsonGuarded(*text, value, &why)) {
            files[key] = std::move(value);
        } else if (why.rfind("nested", 0) == 0) {
            // Too deep to copy or print without overflowing the stack.
            static std::set<std::string> reported;
            // The set outlives the call, so repeated dumps log one warning for each file name, not
            // one per dump.
            if (reported.insert(name).second)
                engine::Log::Warning("Storage file " + name + " is " + why + "; the dump shows it as unreadable");
            files[key] = "unreadable: " + why;
        } else {
            // Other text that fails to parse is shown raw as a string, so a script can still look
            // at it.
            files[key] = *text;
        }
    }
    return files;
}

// True only when the whole string is a number that fits: "-3" passes, while "", "+3" and "12a"
// fail. On failure `out` may still have changed, since "12a" stores 12 before the end is checked.
bool ParseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Letters in slot order with spaces between, such as "C A T", for the failure message of trace.
std::string WheelText(const std::vector<WheelBall>& balls) {
    std::string text;
    for (const WheelBall& b : balls) text += (text.empty() ? "" : " ") + b.ball->letter;
    return text.empty() ? "no balls" : text;
}

// Reads args[0] without a size test, relying on the check registered with the command.
ExtensionResult RunTrace(const ScriptExtension::Args& args, ScriptRunner& run) {
    const std::string& word = args[0];
    std::vector<WheelBall> balls = WheelOrder();
    // Every ball is chosen before the finger goes down, so an impossible word sends nothing.
    std::vector<LetterBall*> path;
    std::vector<bool> used(balls.size(), false);
    // One ball per character, as the wheel has them ("É" is one letter).
    for (const std::string& letter : engine::Utf8::Split(word)) {
        std::size_t pick = balls.size();
        // The second condition ends the search at the first free match, so of two equal letters
        // the one with the lower slot goes first and a repeated letter in the word takes the next
        // ball.
        for (std::size_t i = 0; i < balls.size() && pick == balls.size(); ++i) {
            if (!used[i] && balls[i].ball->letter == letter) pick = i;
        }
        if (pick == balls.size()) {
            return ExtensionResult::Fail("trace " + word + ": no free ball for '" + letter + "' (wheel: " +
                                             WheelText(balls) + ")",
                                         2);
        }
        // Keeps a word with two of a letter from passing on a wheel that has just one.
        used[pick] = true;
        path.push_back(balls[pick].ball);
    }
    auto& input = engine::Input::Get();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Taken again for each ball, because the frame run after the previous event may have moved
        // things.
        auto p = ScreenPoint(path[i]->gameObject());
        if (!p) return ExtensionResult::Fail("trace " + word + ": no camera", 2);
        // The first ball starts the touch and the others are reached by dragging it, one unbroken
        // stroke until PointerUp.
        if (i == 0)
            input.PointerDown(*p);
        else
            input.PointerMove(*p);
        // A frame after each event lets the game handle that position before the next one replaces
        // it.
        run.RunFrames(1);
    }
    input.PointerUp();
    run.RunFrames(1);
    return {};
}

ExtensionResult RunTile(const ScriptExtension::Args& args, ScriptRunner& run) {
    int x = 0, y = 0;
    // The results can be ignored because the registered check has already parsed both arguments.
    ParseInt(args[0], x);
    ParseInt(args[1], y);
    GameManager* game = GameManager::instance();
    Tile* tile = nullptr;
    if (game) {
        for (Tile* t : game->tiles) {
            // There is no early exit, so if two tiles shared a position the later one would be
            // taken.
            if (t && t->x == x && t->y == y) tile = t;
        }
    }
    if (!tile) return ExtensionResult::Fail("tile " + args[0] + " " + args[1] + ": no tile there", 2);
    auto p = ScreenPoint(tile->gameObject());
    if (!p) return ExtensionResult::Fail("tile: no camera", 2);
    auto& input = engine::Input::Get();
    input.PointerDown(*p);
    // Press and release fall in separate frames, so the game can see the pointer held before it is
    // lifted.
    run.RunFrames(1);
    input.PointerUp();
    run.RunFrames(1);
    return {};
}

ExtensionResult RunBot(const ScriptExtension::Args& args, ScriptRunner& run) {
    BotSettings settings;
    ParseInt(args[0], settings.levels);
    // The check allows no second argument but "claims", so the count alone decides.
    settings.claims = args.size() == 2;
    settings.isWord = [](std::string_view word) {
        // Looked up on every call rather than captured, so the bot follows the current dictionary;
        // without one, no word is accepted.
        DictionaryChecker* dictionary = DictionaryChecker::instance();
        return dictionary && dictionary->IsWordInList(word);
    };
    settings.out = &std::cout;
    return Bot(run, std::move(settings)).Play();
}

}  // namespace

// Sections are registered as functions, not values. Each command comes with its usage text, a
// check that returns an empty string for good arguments or else the message, and a function to run
// that relies on that check.
void RegisterGameDriver() {
    StateDump::Register("profile", ProfileSection);
    StateDump::Register("level", LevelSection);
    StateDump::Register("files", FilesSection);
    StateDump::Register("storage", [] {
        const auto& times = engine::Storage::Current().Times();
        return nlohmann::json{{"writes", times.writes},
                              {"slowestWrite", {{"file", times.slowestName}, {"ms", times.slowestMs}}}};
    });
    RegisterProgressionDump();
    RegisterBoostersDump();
    RegisterAnalyticsDump();
    StateDump::Register("bakery", [] {
        // The section is null, not an empty object, when there is no manager to ask.
        BakeryManager* bakery = BakeryManager::Existing();
        return bakery ? bakery->DumpState() : nlohmann::json(nullptr);
    });
    RegisterEventsDump();
    RegisterChefsCupDump();
    RegisterRateDump();
    RegisterAutoPopupsDump();
    RegisterComfortDump();
    RegisterDefinitionDump();

    ScriptExtensions::Register(
        "trace", {"trace WORD",
                  [](const ScriptExtension::Args& args) -> std::string {
                      return args.size() == 1 ? "" : "trace needs one WORD (the letters as the wheel shows them)";
                  },
                  RunTrace});
    ScriptExtensions::Register(
        "tile", {"tile X Y",
                 [](const ScriptExtension::Args& args) -> std::string {
                     // Only whether the text parses matters here; RunTile parses it again for the
                     // values.
                     int v = 0;
                     if (args.size() != 2 || !ParseInt(args[0], v) || !ParseInt(args[1], v))
                         return "tile needs the grid position X Y (whole numbers)";
                     return "";
                 },
                 RunTile});
    ScriptExtensions::Register(
        "bot", {"bot LEVELS [claims]",
                [](const ScriptExtension::Args& args) -> std::string {
                    int v = 0;
                    // The order matters: the size tests come before args[0] is read, and args[1]
                    // is read only when there are exactly two. "1" and "100000" pass, "0" and
                    // "100001" do not.
                    if (args.empty() || args.size() > 2 || !ParseInt(args[0], v) || v < 1 || v > 100000 ||
                        (args.size() == 2 && args[1] != "claims"))
                        return "bot needs the number of LEVELS to play (1 to 100000), then optionally claims";
                    return "";
                },
                RunBot});
}

void UnregisterGameDriver() {
    StateDump::Unregister("profile");
    StateDump::Unregister("level");
    StateDump::Unregister("files");
    UnregisterProgressionDump();
    UnregisterBoostersDump();
    UnregisterAnalyticsDump();
    StateDump::Unregister("bakery");
    UnregisterEventsDump();
    UnregisterChefsCupDump();
    UnregisterRateDump();
    UnregisterComfortDump();
    UnregisterAutoPopupsDump();
    UnregisterDefinitionDump();
    // The names must stay the same as those registered above.
    ScriptExtensions::Unregister("trace");
    ScriptExtensions::Unregister("tile");
    ScriptExtensions::Unregister("bot");
}

}  // namespace Qorbin::App
