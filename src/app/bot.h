#pragma once
// The bot: plays levels by itself the way a player would, through script lines
// (trace, press, tile, key, tap, wait) and the state dump, so it sees and touches
// only what a script can. Used by the play-script command `bot LEVELS` and the
// soak run (scripts/soak).
//
// Each step reads the dump and does one thing: closes what covers the screen
// (the buy popup, a dialog, the bonus-word popup, the settings menu: the back
// key, then the top-most button when the back key does not help), taps through
// the success popups, starts the next level from home, and in a level traces
// its answers. Along the way it traces a wrong word and a bonus word in every
// normal level, uses a booster every third level, goes home and back every
// seventh, and goes to the background and back every tenth. A traced word that
// the game refuses (a tutorial asking for another one) is tried again after the
// others. It fails when nothing moves for `stuckSeconds` of game time. With
// `claims` an event dialog's Claim is pressed, the tournament joined from its
// landing page and its claim page's button pressed, instead of the back key.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script_extensions.h"

namespace Qorbin::App {

struct BotSettings {
    int levels = 1;                                  // profile levels to advance (gameLevel)
    std::function<bool(std::string_view)> isWord;    // the dictionary (any letter case)
    double stuckSeconds = 120;                       // game seconds without progress before failing
    std::ostream* out = nullptr;                     // one progress line per level, and the tally
    bool claims = false;  // takes what the events offer: a step's Claim, the tournament's join and prize
};

struct BotTally {
    int levels = 0, words = 0, bonusWords = 0, wrongWords = 0, boosters = 0, popupsClosed = 0,
        homeTrips = 0, pauses = 0, refused = 0, claims = 0;
};

class Bot {
public:
    Bot(ScriptRunner& runner, BotSettings settings);

    // Plays until the profile's gameLevel has advanced by settings.levels.
    ExtensionResult Play();
    const BotTally& tally() const { return tally_; }

    // Every word of 3 or more letters `isWord` accepts that the letters spell, each letter
    // used once (a letter is one wheel ball, so "É" counts once), longest first.
    static std::vector<std::string> Spellable(const std::vector<std::string>& letters,
                                              const std::function<bool(std::string_view)>& isWord,
                                              std::size_t limit = 200);
    // Resident memory of this process in KiB (0 where it cannot be read).
    static long ResidentKiB();
    // Bytes in live heap allocations in KiB, as the sanitizers' allocator counts them;
    // -1 in a build without one.
    static long HeapKiB();
    // "rss N kB" and, under the sanitizers, ", heap N kB".
    static std::string MemoryText();

private:
    struct LevelPlan {  // what has been done in the level being played
        int levelNumber = -1;
        bool wrongDone = false, bonusDone = false, boosterDone = false, homeDone = false, pauseDone = false;
        std::vector<std::pair<std::string, int>> attempts;  // answer -> times traced
    };

    bool Step(const nlohmann::json& d);  // false: a command failed (error_ set)
    bool CloseCover(const nlohmann::json& d);
    bool TakeEventOffer(const nlohmann::json& d, const std::string& dialog);
    bool FollowTutorial(const nlohmann::json& d);
    bool PlayNormal(const nlohmann::json& d);
    bool PlayBakery(const nlohmann::json& d);
    bool PlayBooster(const nlohmann::json& d);
    bool Trace(const nlohmann::json& d, const std::string& word);
    bool Run(const std::string& line);
    bool Wait(double seconds) { return Run("wait " + std::to_string(seconds)); }

    ScriptRunner& runner_;
    BotSettings settings_;
    BotTally tally_;
    LevelPlan plan_;
    std::string error_;
    int escapesWithoutEffect_ = 0;
    std::size_t lastDialogCount_ = 0;
};

}  // namespace Qorbin::App
