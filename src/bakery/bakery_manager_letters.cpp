// BakeryManager, letters: the wheel's letter set, its check against the common
// words, the random letters and the replacement of used letters.

#include <algorithm>

#include "bakery/bakery_letter_ball.h"
#include "bakery/bakery_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "ui/ui_counter.h"

namespace Qorbin {

namespace {
// The function-local static is created on first use and then shared, so BuildIndex and every
// manager's Index() work on the same index.
AnagramIndex& SharedIndex() {
    static AnagramIndex index;
    return index;
}
}  // namespace

// All five sets have six letters. SetCurrentLetters cuts the chosen one to the wheel's size, so a
// five-letter wheel takes "AERST" from the first.
const std::vector<std::string>& BakeryManager::FallbackLetterSets() {
    static const std::vector<std::string> sets = {"AERSTN", "AEILST", "ADEORS", "AEIPRT", "EINOST"};
    return sets;
}

// Fills the shared index on first need. Without a dictionary it is returned unbuilt and the next
// call tries again, so a dictionary that appears later is still picked up.
AnagramIndex& BakeryManager::Index() {
    AnagramIndex& index = SharedIndex();
    if (!index.built()) {
        DictionaryChecker* dictionary = DictionaryChecker::instance();
        if (dictionary) index.Build(dictionary->GetHighRankWordList());
        else engine::Log::Error("Bakery: no dictionary for the common words; no letter set can pass");
    }
    return index;
}

// Fills the shared index from the given words, so Index() has no need of the dictionary once
// built() reports true.
void BakeryManager::BuildIndex(const std::vector<std::string>& words) { SharedIndex().Build(words); }

// ---- the letter set ----

void BakeryManager::SetCurrentLetters() {
    // Cleared ahead of the early return below, because ReplaceUsedLetters reads this flag after
    // every refill and must not see the result of an earlier one.
    lastRefillUsedFallback = false;
    const int size = targetWordLengthForBakery;
    if (int(currentLetters.size()) != size) currentLetters.assign(std::size_t(size), ' ');
    // Nothing free: the wheel is full and was checked when its letters were drawn.
    if (missingLetterBallPositionIndexes.empty()) return;

    auto isFree = [this](int position) {
        return std::find(missingLetterBallPositionIndexes.begin(), missingLetterBallPositionIndexes.end(), position) !=
               missingLetterBallPositionIndexes.end();
    };
    // The letters that stay, in wheel order. They are handed back in the same order further down,
    // which leaves each of them in its old position.
    std::string kept;
    for (int p = 0; p < size; ++p) {
        if (!isFree(p)) kept += currentLetters[std::size_t(p)];
    }

    std::string drawn;
    bool found = false;
    // ShowPossibleWords overwrites drawn on each try, so when the loop stops on a success drawn
    // holds exactly the letters that passed together with kept.
    for (int draw = 0; draw < maxLetterDraws && !found; ++draw) found = ShowPossibleWords(size, kept, drawn);
    if (!found) {
        // Never expected with the shipped words: the whole wheel takes a set known to pass.
        const auto& sets = FallbackLetterSets();
        const std::string& set = sets[std::size_t(Draws().Range(0, int(sets.size())))];
        engine::Log::Warning("Bakery letters: no letter set with " + std::to_string(wordTargetNumber) +
                             " common words in " + std::to_string(maxLetterDraws) + " draws around \"" + kept +
                             "\"; the wheel takes " + set);
        ++fallbackCount;
        lastRefillUsedFallback = true;
        missingLetterBallPositionIndexes.clear();
        // Listing the positions in ascending order makes spawn index and wheel position equal, so
        // currentMissingLetters can simply be a copy of the whole wheel.
        for (int p = 0; p < size; ++p) missingLetterBallPositionIndexes.push_back(p);
        currentLetters = set.substr(0, std::size_t(size));
        currentMissingLetters = currentLetters;
        return;
    }

    currentMissingLetters = drawn;
    std::size_t next = 0;
    for (int p = 0; p < size; ++p) {
        auto at = std::find(missingLetterBallPositionIndexes.begin(), missingLetterBallPositionIndexes.end(), p);
        if (at != missingLetterBallPositionIndexes.end()) {
            // k is the place in the missing list, not the wheel position, so drawn[k] lands where
            // GetLetterBallIndexOnWheel(k) points. With missing {4, 1}, drawn "XY" and kept
            // "ABCD", the wheel becomes "AYBCXD": position 1 takes Y, position 4 takes X, and the
            // kept letters fill the rest in order.
            const std::size_t k = std::size_t(at - missingLetterBallPositionIndexes.begin());
            currentLetters[std::size_t(p)] = k < drawn.size() ? drawn[k] : ' ';
        } else {
            currentLetters[std::size_t(p)] = next < kept.size() ? kept[next++] : ' ';
        }
    }
}

// Redraws the missing letters around the kept ones but leaves currentLetters and the missing
// positions untouched. There is no fallback set here: if no draw passes, the last one tried
// remains in currentMissingLetters.
void BakeryManager::SetCurrentMissingLetters() {
    std::string kept;
    for (int p = 0; p < int(currentLetters.size()); ++p) {
        if (std::find(missingLetterBallPositionIndexes.begin(), missingLetterBallPositionIndexes.end(), p) ==
            missingLetterBallPositionIndexes.end()) {
            kept += currentLetters[std::size_t(p)];
        }
    }
    for (int draw = 0; draw < maxLetterDraws; ++draw) {
        if (ShowPossibleWords(targetWordLengthForBakery, kept, currentMissingLetters)) return;
    }
}

// Draws as many letters as the kept ones fall short of wordLength and tests both together against
// wordTargetNumber. outLetters is replaced even when the result is false, so callers must go by
// the return value. If existingLetter already fills the wheel, nothing is drawn and the kept
// letters alone are tested.
bool BakeryManager::ShowPossibleWords(int wordLength, const std::string& existingLetter, std::string& outLetters) {
    outLetters.clear();
    for (int i = int(existingLetter.size()); i < wordLength; ++i) outLetters += RandomLetter(true);
    std::vector<std::string> matched;
    const AnagramIndex& index = Index();
    const int sum = index.CountSpellable(outLetters + existingLetter, 3, &matched);
    if (sum < wordTargetNumber) return false;
    std::string line = "founds: ";
    for (const std::string& key : matched) line += index.Words(key) + " , ";
    engine::Log::Error(line);
    return true;
}

// Yields every ordered choice of count letters. Each level takes one letter as head, recurses on
// the rest and prefixes head through a wrapped yield: "ABC" with 2 gives AB, AC, BA, BC, CA, CB.
// Repeated letters give repeated results, an empty source yields nothing, and a count above the
// length stops at full permutations.
void BakeryManager::Permutate(const std::string& source, int count,
                              const std::function<void(const std::string&)>& yield) {
    if (source.size() == 1) {
        yield(source);
        return;
    }
    if (count <= 1) {
        for (char c : source) yield(std::string(1, c));
        return;
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::string rest = source;
        rest.erase(i, 1);
        const char head = source[i];
        Permutate(rest, count - 1, [&](const std::string& p) { yield(head + p); });
    }
}

// Collects the results in memory, and their number grows fast: six letters taken three at a time
// give 6 * 5 * 4 = 120 strings.
std::vector<std::string> BakeryManager::Permutate(const std::string& source, int count) {
    std::vector<std::string> out;
    Permutate(source, count, [&](const std::string& s) { out.push_back(s); });
    return out;
}

std::string BakeryManager::RandomLetter(bool absoluteRandom) {
    engine::Random& random = Draws();
    // Indexes the list directly, so every letter list must hold at least one letter. A letter
    // written twice in a list is twice as likely.
    auto pick = [&random](const std::string& list) {
        return std::string(1, list[std::size_t(random.Range(0, int(list.size())))]);
    };
    if (absoluteRandom) return pick(charList);
    // The thresholds are cumulative over 0 to 99, so each list's share is the gap to the one
    // before: 2, 6, 12, 13, 23 and the remaining 44 percent. Moving one threshold changes the
    // shares on both sides of it.
    const int r = random.Range(0, 100);
    if (r < 2) return pick(onePercentList);
    if (r < 8) return pick(sixPercentList);
    if (r < 20) return pick(elevenPercentList);
    if (r < 33) return pick(thirteenPercentList);
    if (r < 56) return pick(twentythreePercentList);
    return pick(fourtyfourPercentList);
}

// ---- the letters on the wheel ----

int BakeryManager::GetLetterBallIndexOnWheel(int spawnIndex) const {
    // An index outside the missing list is returned as it came, so with nothing missing the spawn
    // index itself serves as the wheel position.
    if (spawnIndex < 0 || spawnIndex >= int(missingLetterBallPositionIndexes.size())) return spawnIndex;
    return missingLetterBallPositionIndexes[std::size_t(spawnIndex)];
}

// The positions and the balls to be cleared are filled side by side, so they are emptied together.
// With no missing position, SetCurrentLetters leaves a wheel of the right size as it is.
void BakeryManager::ClearCurrentMissingLetter() {
    currentMissingLetters.clear();
    letterBallsToBeCleared.clear();
    missingLetterBallPositionIndexes.clear();
}

void BakeryManager::AddToLetterBalls(BakeryLetterBall* ball) {
    if (ball && std::find(letterBalls.begin(), letterBalls.end(), ball) == letterBalls.end()) letterBalls.push_back(ball);
}

void BakeryManager::RemoveFromLetterBalls(BakeryLetterBall* ball) {
    letterBalls.erase(std::remove(letterBalls.begin(), letterBalls.end(), ball), letterBalls.end());
}

// Drops the manager's raw pointers to the ball. Call it while the ball still exists, since its
// myItem is read to free the product kind.
void BakeryManager::ForgetLetterBall(BakeryLetterBall* ball) {
    RemoveFromLetterBalls(ball);
    letterBallsToBeCleared.erase(std::remove(letterBallsToBeCleared.begin(), letterBallsToBeCleared.end(), ball),
                                 letterBallsToBeCleared.end());
    auto carried = std::find(ballsWithProduct.begin(), ballsWithProduct.end(), ball);
    if (carried != ballsWithProduct.end()) {
        // Its product goes with it: the kind may come back on another letter.
        if (BakeryProductItem* item = ball->myItem.Get()) {
            currentItems.erase(std::remove(currentItems.begin(), currentItems.end(), item->myType), currentItems.end());
        }
        ballsWithProduct.erase(carried);
    }
}

void BakeryManager::AddLetterBallToBeCleared(BakeryLetterBall* ball) {
    if (!ball) return;
    // Position and ball are appended together, so the order in which letters are used decides
    // which drawn letter goes to which place. Leaving letterBalls also keeps the ball from being
    // given a new product.
    missingLetterBallPositionIndexes.push_back(ball->index);
    letterBallsToBeCleared.push_back(ball);
    RemoveFromLetterBalls(ball);
}

void BakeryManager::UseAMove() {
    if (remainingMoves <= 0) return;
    --remainingMoves;
    if (UICounter* counter = moveCounter.Get()) counter->AddToCounter(-1);
    if (remainingMoves == 0) {
        // The wheel is switched off before the end check, and the guard at the top stops later
        // calls from counting below zero or checking again.
        SetWheelActive(false);
        CheckLevelEnd();
    }
}

// The order matters: the used balls are cleared from the wheel, then the new letters are settled,
// then the containers are spawned from them, and products are handed out last to the balls
// letterBalls holds by then.
void BakeryManager::ReplaceUsedLetters() {
    PuzzleManager* wheel = PuzzleManager::instance();
    std::vector<LetterBall*> used(letterBallsToBeCleared.begin(), letterBallsToBeCleared.end());
    if (wheel) wheel->ClearLetters(used);
    SetCurrentLetters();
    if (lastRefillUsedFallback && wheel) {
        // Every letter is new: the kept ones go too.
        std::vector<BakeryLetterBall*> keptBalls = letterBalls;
        for (BakeryLetterBall* ball : keptBalls) ForgetLetterBall(ball);
        wheel->ClearLetters(std::vector<LetterBall*>(keptBalls.begin(), keptBalls.end()));
    }
    if (GameManager* game = GameManager::instance()) game->SpawnLetterContainers(false);
    AssignProductsToBalls();
}

}  // namespace Qorbin
