/*
 * Drives the running game through text commands and chooses each command from a fresh JSON dump of
 * its state. Play loops: it hands the dump to Step, dumps again, counts the levels gained and
 * watches a snapshot of visible state to tell a slow game from a stuck one. Step tries tutorial,
 * covers, success screens, home and level play in a fixed order and stops at the first that
 * applies, so decisions rest on a recent dump. The plan for the current level, the tally and the
 * Escape counters live in the Bot between steps, because a dump does not say what the bot has
 * already tried. A failed command leaves its text in error_, which Step and Play turn into the
 * final failure.
 */
#include "app/bot.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <set>

#if defined(__linux__)
#include <unistd.h>
#endif

// The sanitizers' allocator knows the bytes in live allocations (freed blocks held in
// its quarantine count in the resident size, not here); absent without a sanitizer.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace Qorbin::App {
namespace {

using nlohmann::json;

// Dump readers that tolerate a missing or differently typed key.
const json& At(const json& j, const char* key) {
    // One shared null is returned for anything missing, so the reference stays valid and calls can
    // be nested: At(At(d, "level"), "wheel") on a dump without a level gives null, and looping
    // over that runs zero times. Otherwise the result points into j and must not outlive it.
    static const json null;
    if (!j.is_object()) return null;
    auto it = j.find(key);
    return it == j.end() ? null : *it;
}
std::string Str(const json& j, const char* key) {
    const json& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}
double Num(const json& j, const char* key, double fallback = 0) {
    const json& v = At(j, key);
    // The fallback also covers a value of another type, so a number written as a string counts as
    // missing.
    return v.is_number() ? v.get<double>() : fallback;
}
bool Flag(const json& j, const char* key) {
    const json& v = At(j, key);
    return v.is_boolean() && v.get<bool>();
}
std::vector<std::string> Strings(const json& j) {
    std::vector<std::string> out;
    if (j.is_array())
        for (const json& v : j)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// The active UI object named `name`, or null.
const json* Ui(const json& d, const std::string& name) {
    // If several objects share the name, the last in dump order wins. The pointer leads into d, so
    // it dies with that dump.
    const json* found = nullptr;
    for (const json& o : At(d, "ui"))
        if (Str(o, "name") == name) found = &o;
    return found;
}
bool Interactable(const json& d, const std::string& name) {
    const json* o = Ui(d, name);
    return o && Flag(*o, "interactable");
}

// The wheel's letters in slot order, as `trace` picks balls.
std::vector<std::string> WheelLetters(const json& d) {
    std::vector<std::string> out;
    for (const json& b : At(At(d, "level"), "wheel")) out.push_back(Str(b, "letter"));
    return out;
}

// Splits a word into the wheel's letters; empty when the wheel cannot spell it.
bool CanTrace(const std::vector<std::string>& wheel, const std::string& word) {
    // Goes through the word from the left and takes the first unused ball that matches at the
    // current byte, so each ball serves once. With the wheel C, A, T the word "CAT" passes, while
    // "TAT" fails at its last letter because the single T is used up. An empty word gives false.
    std::vector<bool> used(wheel.size(), false);
    std::size_t at = 0;
    while (at < word.size()) {
        bool matched = false;
        for (std::size_t i = 0; i < wheel.size() && !matched; ++i) {
            const std::string& l = wheel[i];
            if (!used[i] && !l.empty() && word.compare(at, l.size(), l) == 0) {
                used[i] = true;
                // Advances by the ball's own byte length, since a letter such as "É" takes more
                // than one byte in UTF-8.
                at += l.size();
                matched = true;
            }
        }
        if (!matched) return false;
    }
    return !word.empty();
}

// The slots `trace word` goes through (the first free ball of each letter).
std::vector<int> TraceSlots(const std::vector<std::string>& wheel, const std::string& word) {
    std::vector<int> slots;
    std::vector<bool> used(wheel.size(), false);
    std::size_t at = 0;
    while (at < word.size()) {
        // wheel.size() stands for "no ball found yet": it ends the search loop once replaced, and
        // ends the whole walk if it is still there afterwards. Balls are picked in the same order
        // as in CanTrace. With the wheel T, A, T the word "TAT" gives slots 0, 1, 2.
        std::size_t pick = wheel.size();
        for (std::size_t i = 0; i < wheel.size() && pick == wheel.size(); ++i)
            if (!used[i] && !wheel[i].empty() && word.compare(at, wheel[i].size(), wheel[i]) == 0) pick = i;
        // A letter without a free ball ends the walk, and the slots found so far are returned.
        if (pick == wheel.size()) break;
        used[pick] = true;
        at += wheel[pick].size();
        slots.push_back(int(pick));
    }
    return slots;
}

}  // namespace

// The runner is kept by reference and has to outlive the bot.
Bot::Bot(ScriptRunner& runner, BotSettings settings) : runner_(runner), settings_(std::move(settings)) {}

long Bot::ResidentKiB() {
#if defined(__linux__)
    // The second number in statm is the resident size in pages. With 4096-byte pages each counts 4
    // KiB, so 1000 pages give 4000. If the file cannot be opened or parsed the result is 0.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return 0;
#endif
}

long Bot::HeapKiB() {
    // The weak symbol has a null address when no sanitizer runtime is linked, so it must be tested
    // before the call. The -1 tells MemoryText to leave the heap part out.
    return __sanitizer_get_current_allocated_bytes ? long(__sanitizer_get_current_allocated_bytes() / 1024) : -1;
}

std::string Bot::MemoryText() {
    std::string text = "rss " + std::to_string(ResidentKiB()) + " kB";
    if (long heap = HeapKiB(); heap >= 0) text += ", heap " + std::to_string(heap) + " kB";
    return text;
}

std::vector<std::string> Bot::Spellable(const std::vector<std::string>& letters,
                                        const std::function<bool(std::string_view)>& isWord, std::size_t limit) {
    // Wheels with repeated letters reach the same word by several paths; the set lets it into the
    // list once.
    std::set<std::string> seen;
    std::vector<std::string> words;
    // Calling an empty std::function would throw, so without a dictionary there are simply no
    // words.
    if (!isWord) return words;
    std::vector<bool> used(letters.size(), false);
    std::string word;
    // Every ordered selection, depth first; a wheel holds at most a handful of letters.
    std::function<void(std::size_t)> grow = [&](std::size_t depth) {
        // Once the limit is reached the remaining branches return at once. The sort below then
        // orders just the words found so far, which need not include the longest the wheel could
        // spell.
        if (words.size() >= limit) return;
        // depth counts balls, not bytes, so the minimum of three holds for accented letters too.
        // The search goes on below an accepted word, as a longer one may start with it.
        if (depth >= 3 && isWord(word) && seen.insert(word).second) words.push_back(word);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            // The byte length before the append is what resize returns to, which removes a letter
            // of several bytes whole. Word and used flag must both be restored before the next
            // ball is tried.
            std::size_t keep = word.size();
            word += letters[i];
            grow(depth + 1);
            word.resize(keep);
            used[i] = false;
        }
    };
    grow(0);
    // Lengths are compared in bytes, and words of equal length keep the order in which the search
    // found them.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return words;
}

bool Bot::Run(const std::string& line) {
    std::string why;
    if (runner_.RunLine(line, why)) return true;
    // The failing line is stored with the runner's reason. Callers that drop the returned bool
    // still report the failure, because Step checks whether error_ is empty.
    error_ = line + ": " + why;
    return false;
}

bool Bot::Trace(const json& d, const std::string& word) {
    // Skipping counts as success, so the caller goes on to its wait and the next step plans from a
    // new dump.
    if (!CanTrace(WheelLetters(d), word)) return true;  // the wheel changed under the plan
    return Run("trace " + word);
}

ExtensionResult Bot::Play() {
    json d = runner_.Dump();
    if (!At(d, "profile").is_object()) return ExtensionResult::Fail("bot: no game to play (no profile section)");
    // The goal is relative to the profile at the start: from level 12 with 5 levels to play, the
    // loop ends when gameLevel reaches 17.
    const int start = int(Num(At(d, "profile"), "gameLevel", 1));
    const int target = start + settings_.levels;
    int level = start;
    // Progress is anything a player would see move; the clock is the game's frame time.
    auto mark = [](const json& s) {
        // The time is left out on purpose: it changes by itself and would make every snapshot look
        // like progress.
        const json& lv = At(s, "level");
        return json{At(At(s, "profile"), "gameLevel"), At(s, "screen"), At(s, "dialogs"),
                    At(lv, "foundWords"),           At(lv, "foundBagWords"), At(lv, "isInGame"),
                    At(At(s, "bakery"), "remainingMoves"), At(At(s, "pictureUnlock"), "currentTargetWord"),
                    At(At(s, "successPopup"), "rewardCounter"), At(At(s, "rewards"), "showing")};
    };
    json lastMark = mark(d);
    double lastProgress = Num(d, "time");
    while (level < target) {
        if (!Step(d)) return ExtensionResult::Fail("bot: at level " + std::to_string(level) + ": " + error_);
        d = runner_.Dump();
        // If gameLevel is missing from this dump the current level stands in, which reads as no
        // change instead of a step back.
        int now = int(Num(At(d, "profile"), "gameLevel", level));
        if (now < level)
            return ExtensionResult::Fail("bot: the profile went back from level " + std::to_string(level) + " to " +
                                         std::to_string(now));
        // Counts one by one, so a jump over several levels still gives each its tally entry and
        // progress line.
        for (; level < now; ++level) {
            ++tally_.levels;
            if (settings_.out)
                *settings_.out << "bot: level " << level << " done, " << MemoryText() << std::endl;
        }
        json m = mark(d);
        double t = Num(d, "time");
        // Any difference restarts the stuck clock. With the default of 120 seconds, an unchanged
        // snapshot brings the Escape key after 30 seconds, a button press as well after 60, and
        // failure after 120.
        if (m != lastMark) {
            lastMark = std::move(m);
            lastProgress = t;
        } else if (t - lastProgress > settings_.stuckSeconds) {
            return ExtensionResult::Fail("bot: stuck at level " + std::to_string(level) + " for " +
                                         std::to_string(int(t - lastProgress)) + " s: screen " +
                                         At(d, "screen").dump() + ", dialogs " + At(d, "dialogs").dump() +
                                         ", clickBlocked " + At(d, "clickBlocked").dump() + ", level " +
                                         At(d, "level").value("foundWords", json()).dump());
        } else if (t - lastProgress > settings_.stuckSeconds / 4) {
            // Something unknown covers the screen: the back key, then the top-most button.
            if (!Run("key Escape") || !Wait(0.5)) return ExtensionResult::Fail("bot: " + error_);
            std::string top;
            // No break here: the last interactable button in the dump's order is the one kept.
            for (const json& o : At(d, "ui"))
                if (Flag(o, "interactable") && Str(o, "kind") == "Button") top = Str(o, "name");
            if (!top.empty() && t - lastProgress > settings_.stuckSeconds / 2 && !Run("press " + top))
                return ExtensionResult::Fail("bot: " + error_);
            // The commands above have changed the game, so the next Step needs a new dump.
            d = runner_.Dump();
        }
    }
    if (settings_.out) {
        const BotTally& n = tally_;
        *settings_.out << "bot: " << n.levels << " levels played: " << n.words << " answers, " << n.bonusWords
                       << " bonus words, " << n.wrongWords << " wrong words, " << n.refused << " refused, "
                       << n.boosters << " boosters, " << n.popupsClosed << " covers closed, " << n.homeTrips
                       << " trips home, " << n.pauses << " pauses, " << n.claims << " claims; " << MemoryText() << std::endl;
    }
    return {};
}

bool Bot::Step(const json& d) {
    // Both helpers return true when they acted and also when their command failed; error_ tells
    // the two apart. After either one acts the step ends, because d no longer describes the
    // screen.
    if (FollowTutorial(d)) return error_.empty();
    if (CloseCover(d)) return error_.empty();
    const std::string screen = Str(d, "screen");
    const json& level = At(d, "level");
    // Checked before clickBlocked, so the success screens are tapped through even while the dump
    // reports clicks as blocked.
    if (screen == "successPopup" || screen == "pictureUnlockSuccessPopup") {
        // A tap presses the waiting chest, lands the items in flight or goes home.
        if (Flag(At(At(d, "pictureUnlock"), "popup"), "waiting") && Interactable(d, "continueButton"))
            return Run("press continueButton") && Wait(0.5);
        return Run("tap 540 1000") && Wait(0.3);
    }
    if (Flag(d, "clickBlocked")) return Wait(0.25);
    if (Flag(level, "isInGame")) {
        // The special level kinds come first, since they too report isInGame and would otherwise
        // be played by PlayNormal.
        if (At(d, "bakery").is_object()) return PlayBakery(d);
        const std::string target = Str(At(d, "pictureUnlock"), "currentTargetWord");
        if (!target.empty()) {
            ++tally_.words;
            return Trace(d, target) && Wait(1.5);
        }
        return PlayNormal(d);
    }
    // Anything unrecognised, such as a screen in transition, is waited out briefly; Play's stuck
    // clock limits how long that can go on.
    if (screen == "home" && Interactable(d, "levelButton")) return Run("press levelButton") && Wait(1);
    return Wait(0.25);
}

// A lesson on screen is followed as a new player would: its word traced, its button
// pressed, its panel closed. True when it did something (or failed: error_ set).
bool Bot::FollowTutorial(const json& d) {
    const json& step = At(At(d, "tutorial"), "step");
    // While clicks are blocked the lesson is left for a later step and the remaining checks in
    // Step still run.
    if (!step.is_object() || Flag(d, "clickBlocked")) return false;
    const std::string kind = Str(step, "kind");
    if (kind == "ForceDraw" && !Str(step, "word").empty()) {
        ++tally_.words;
        return Trace(d, Str(step, "word")) && Wait(1.5);
    }
    // A lesson whose button cannot be pressed yet matches nothing and falls through to false, so
    // covers and normal play get their turn.
    if (kind == "ForceButton" && Interactable(d, Str(step, "button"))) return Run("press " + Str(step, "button")) && Wait(2.5);
    if (kind == "Info" && Interactable(d, "gotItButton")) return Run("press gotItButton") && Wait(0.5);
    return false;
}

// Closes what covers the play: true when it did something (or failed: error_ set).
bool Bot::CloseCover(const json& d) {
    // The order is buy popup, tile choice, dialogs, then the hud's own panels, and one of them is
    // handled per call. Results of Run and Wait are dropped here because error_ already carries a
    // failure; the && merely skips the wait after a failed command.
    const json& boosters = At(d, "boosters");
    const json& popup = At(boosters, "popup");
    if (popup.is_object()) {
        // Buy when the coins reach the price, as a player with coins to spare would.
        ++tally_.popupsClosed;
        bool buy = Flag(popup, "affordable") && Interactable(d, "priceButton");
        if (!Run(buy ? "press priceButton" : (Interactable(d, "closeButton") ? "press closeButton" : "key Escape")))
            return true;
        Wait(1.5);
        return true;
    }
    if (Flag(boosters, "tilesClickable")) {
        // The Spatula chooses: the first candidate tile, or cancel.
        const json& tiles = At(boosters, "overlayTiles");
        // A candidate must be an array of exactly two entries before both are passed on as text;
        // anything else leads to the coinCounter press below.
        if (tiles.is_array() && !tiles.empty() && tiles[0].is_array() && tiles[0].size() == 2) {
            Run("tile " + tiles[0][0].dump() + " " + tiles[0][1].dump()) && Wait(1);
        } else {
            Run("press coinCounter") && Wait(0.5);
        }
        return true;
    }
    std::vector<std::string> dialogs = Strings(At(d, "dialogs"));
    if (!dialogs.empty()) {
        ++tally_.popupsClosed;
        if (dialogs.back() == "UIPrefabs/Bakery/OutOfMoves" && Interactable(d, "tryAgainButton")) {
            Run("press tryAgainButton") && Wait(1);
            return true;
        }
        // An offer has to be tried before Escape, which would close the dialog with the offer
        // untaken.
        if (settings_.claims && TakeEventOffer(d, dialogs.back())) return true;
        // The back key closes a dialog; one that stays gets its top-most button pressed.
        escapesWithoutEffect_ = dialogs.size() >= lastDialogCount_ ? escapesWithoutEffect_ + 1 : 0;
        lastDialogCount_ = dialogs.size();
        if (escapesWithoutEffect_ > 3) {
            std::string top;
            for (const json& o : At(d, "ui"))
                if (Flag(o, "interactable") && Str(o, "kind") == "Button") top = Str(o, "name");
            // Reset even if no button is found; the code then falls through to another Escape and
            // starts counting afresh.
            escapesWithoutEffect_ = 0;
            if (!top.empty()) {
                Run("press " + top) && Wait(0.7);
                return true;
            }
        }
        Run("key Escape") && Wait(0.7);
        return true;
    }
    // With no dialog open the history is cleared, so the next dialog starts with its full number
    // of Escapes.
    lastDialogCount_ = 0;
    escapesWithoutEffect_ = 0;
    const json& hud = At(d, "hud");
    if (Flag(hud, "bonusWordPopupOpen") || Flag(hud, "settingsOpen")) {
        ++tally_.popupsClosed;
        Run("key Escape") && Wait(0.7);
        return true;
    }
    return false;
}

// An event dialog's offer taken (claims on): true when a button was pressed.
bool Bot::TakeEventOffer(const json& d, const std::string& dialog) {
    if (dialog == "UIPrefabs/Events/DeliciousWeek" || dialog == "UIPrefabs/Events/WonderfulWeekend") {
        const json* label = Ui(d, "buttonText");
        // The label has to read exactly "Claim", as continueButton is pressed here just for that
        // offer. Returning false hands the dialog back to CloseCover, which uses Escape.
        if (!label || Str(*label, "text") != "Claim" || !Interactable(d, "continueButton")) return false;
        ++tally_.claims;
        Run("press continueButton") && Wait(1.5);
        return true;
    }
    if (dialog != "UIPrefabs/Events/Chef'sCupCombinedPopup") return false;
    const std::string page = Str(At(d, "chefsCup"), "page");
    if (page == "landing" && Interactable(d, "joinButton")) {
        Run("press joinButton") && Wait(1.5);
        return true;
    }
    if (page == "claim" && Interactable(d, "claimButton")) {
        // CLAIM pays the rank's prize, then the same button reads Continue and closes.
        if (!Flag(At(d, "chefsCup"), "rewardGiven")) ++tally_.claims;
        Run("press claimButton") && Wait(1.5);
        return true;
    }
    return false;
}

bool Bot::PlayNormal(const json& d) {
    const json& level = At(d, "level");
    const int number = int(Num(level, "levelNumber"));
    // The plan starts over when the level number changes. It survives a trip home within the same
    // level, which stops the bot from leaving again on its return.
    if (plan_.levelNumber != number) { plan_ = LevelPlan(); plan_.levelNumber = number; }
    const std::vector<std::string> answers = Strings(At(level, "answers"));
    const std::vector<std::string> found = Strings(At(level, "foundWords"));
    const std::vector<std::string> wheel = WheelLetters(d);
    // The level may report itself in play before its letters or answers are in the dump.
    if (answers.empty() || wheel.empty()) return Wait(0.25);

    if (!plan_.wrongDone) {
        // Marked before trying, so a level gets one attempt even when no suitable order exists.
        plan_.wrongDone = true;
        // The first three letters in an order that spells nothing the level or the dictionary knows.
        std::vector<std::string> pick(wheel.begin(), wheel.begin() + std::min<std::size_t>(3, wheel.size()));
        // next_permutation stops at the highest order, so starting from the sorted one visits them
        // all. For T, A, C the tries run ACT, ATC, CAT and on, and the first unknown one is
        // traced. If each order is a word, the bonus step follows in the same call.
        std::sort(pick.begin(), pick.end());
        do {
            std::string w;
            for (const auto& l : pick) w += l;
            if (pick.size() == 3 && !Has(answers, w) && !(settings_.isWord && settings_.isWord(w))) {
                ++tally_.wrongWords;
                return Trace(d, w) && Wait(0.6);
            }
        } while (std::next_permutation(pick.begin(), pick.end()));
    }
    if (!plan_.bonusDone) {
        plan_.bonusDone = true;
        const std::vector<std::string> bag = Strings(At(level, "foundBagWords"));
        // Spellable puts longer words first, so the first one that is neither an answer nor
        // already in the bag is traced.
        for (const std::string& w : Spellable(wheel, settings_.isWord)) {
            if (Has(answers, w) || Has(bag, w)) continue;
            ++tally_.bonusWords;
            return Trace(d, w) && Wait(0.8);
        }
    }
    // A booster every third level, once some answers are on the board.
    if (!plan_.boosterDone && number % 3 == 0 && !found.empty()) {
        // Set before the call, so a booster that turns out to be hidden or disabled is not tried
        // again in this level. On level 21 the booster comes first and the trip home on a later
        // step.
        plan_.boosterDone = true;
        return PlayBooster(d);
    }
    if (!plan_.homeDone && number % 7 == 0 && !found.empty() && Interactable(d, "backButton")) {
        // Home and back: the level save brings the found words back.
        plan_.homeDone = true;
        ++tally_.homeTrips;
        return Run("key Escape") && Wait(1.5);
    }
    if (!plan_.pauseDone && number % 10 == 0 && !found.empty()) {
        plan_.pauseDone = true;
        ++tally_.pauses;
        return Run("pause") && Run("wait 30") && Run("resume") && Wait(0.5);
    }

    // The answers not found yet, the least tried first: a word refused (a tutorial asking
    // for another one) waits behind the others.
    std::string best;
    int bestTries = 0;
    for (const std::string& w : answers) {
        if (Has(found, w)) continue;
        auto it = std::find_if(plan_.attempts.begin(), plan_.attempts.end(),
                               [&](const auto& a) { return a.first == w; });
        int tries = it == plan_.attempts.end() ? 0 : it->second;
        // The strict comparison keeps the earlier answer on a tie. With CAT traced once and DOG
        // never, DOG is next; if DOG is refused too, both stand at 1 and CAT gets another turn.
        if (best.empty() || tries < bestTries) {
            best = w;
            bestTries = tries;
        }
    }
    // Every answer is already found, so the game is given time to finish the level.
    if (best.empty()) return Wait(0.25);
    auto it = std::find_if(plan_.attempts.begin(), plan_.attempts.end(),
                           [&](const auto& a) { return a.first == best; });
    // Counted before tracing, so a word that Trace skips also moves back in the queue.
    if (it == plan_.attempts.end())
        plan_.attempts.emplace_back(best, 1);
    else
        ++it->second;
    if (!Trace(d, best)) return false;
    json after = runner_.Dump();
    // The last answer can end the level, and then foundWords may no longer show it; leaving the
    // level therefore counts as accepted too.
    if (Has(Strings(At(At(after, "level"), "foundWords")), best) || !Flag(At(after, "level"), "isInGame"))
        ++tally_.words;
    else
        ++tally_.refused;
    return Wait(0.3);
}

bool Bot::PlayBooster(const json& d) {
    // The three pressed boosters in turn by level; a missing stock opens the buy popup.
    static const char* const kinds[] = {"hint", "targettedHint", "rocket"};
    const int number = int(Num(At(d, "level"), "levelNumber"));
    // Called for multiples of three: level 3 gives index 1 (targettedHint), level 6 gives 2
    // (rocket), level 9 gives 0 (hint), and level 12 starts the cycle again.
    const std::string kind = kinds[(number / 3) % 3];
    if (!Flag(At(At(At(d, "hud"), "boosters"), kind.c_str()), "shown") || !Interactable(d, kind)) return Wait(0.25);
    ++tally_.boosters;
    return Run("press " + kind) && Wait(1);
}

bool Bot::PlayBakery(const json& d) {
    const json& bakery = At(d, "bakery");
    // Any non-null "ended" means the round is over, so no more words are traced.
    if (!At(bakery, "ended").is_null()) return Wait(0.5);
    const int number = int(Num(At(d, "level"), "levelNumber"));
    if (plan_.levelNumber != number) { plan_ = LevelPlan(); plan_.levelNumber = number; }
    const std::vector<std::string> wheel = WheelLetters(d);
    if (wheel.empty()) return Wait(0.25);
    std::set<int> productSlots;
    // A product without a slot becomes -1, which matches none of the slots TraceSlots returns, as
    // those start at 0.
    for (const json& p : At(bakery, "products")) productSlots.insert(int(Num(p, "slot", -1)));
    // The wrong word is tried just while more than 10 moves remain. A missing count reads as 0 and
    // skips it.
    if (!plan_.wrongDone && Num(bakery, "remainingMoves") > 10) {
        plan_.wrongDone = true;
        // Three times the first letter usually needs three such balls, so CanTrace decides whether
        // it can be traced at all.
        std::string w = wheel[0] + wheel[0] + wheel[0];
        if (!(settings_.isWord && settings_.isWord(w)) && CanTrace(wheel, w)) {
            ++tally_.wrongWords;
            return Trace(d, w) && Wait(1);
        }
    }
    // The word that carries the most products, the longest among those.
    std::string best;
    // Starting at -1 lets a word that carries no product still be chosen when nothing better
    // exists.
    int bestProducts = -1;
    for (const std::string& w : Spellable(wheel, settings_.isWord)) {
        int products = 0;
        for (int slot : TraceSlots(wheel, w)) products += productSlots.count(slot) ? 1 : 0;
        // Words arrive longest first and the comparison is strict, so length settles ties. A
        // five-letter word with 1 product loses to a four-letter word with 2, and a later
        // three-letter word with 2 does not replace that.
        if (products > bestProducts) {
            best = w;
            bestProducts = products;
        }
    }
    if (best.empty()) return Wait(0.5);
    ++tally_.words;
    return Trace(d, best) && Wait(1.5);
}

}  // namespace Qorbin::App
