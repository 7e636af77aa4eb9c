/*
 * Decides whether a level's data can be played and words the reason when it cannot. Both checks
 * stop at the first problem they meet, return an empty string when there is none, and let bakery
 * levels through. One looks at the answers and their cells, the other counts wheel letters against
 * each answer; neither changes the level.
 */
#include "puzzle/level.h"

#include <map>
#include <set>

#include "engine/core/utf8.h"

namespace Qorbin {

namespace {
bool OnGrid(int v) { return v >= 0 && v <= kMaxBoardCoordinate; }

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }
}  // namespace

std::string LevelFileProblem(const Level& level) {
    if (level.levelType == LevelType::Bakery) return {};
    if (level.wordList.empty()) return "it has no answer words";
    std::set<std::string> seen;
    for (const Word& w : level.wordList) {
        if (w.word.empty()) return "an answer word has no letters";
        if (!seen.insert(w.word).second) return "the answer " + Quoted(w.word) + " is listed twice";
        if (w.cells.empty()) return "the answer " + Quoted(w.word) + " has no cells";
        const int letters = engine::Utf8::Count(w.word);
        // Only too few cells are refused; extra ones pass. Letters are characters, so "né" needs
        // two cells although it takes three bytes.
        if (int(w.cells.size()) < letters) {
            return "the answer " + Quoted(w.word) + " has " + std::to_string(w.cells.size()) + " cells for " +
                   std::to_string(letters) + " letters";
        }
        for (const CellData& c : w.cells) {
            if (!OnGrid(c.x) || !OnGrid(c.y)) {
                return "the answer " + Quoted(w.word) + " has a cell at (" + std::to_string(c.x) + ", " +
                       std::to_string(c.y) + "), outside the board's 0.." + std::to_string(kMaxBoardCoordinate);
            }
        }
    }
    return {};
}

std::string WheelProblem(const Level& level) {
    if (level.levelType == LevelType::Bakery) return {};
    if (level.charList.empty()) return "its wheel has no letters";
    std::map<std::string, int> wheel;
    for (const std::string& letter : level.charList) ++wheel[letter];
    for (const Word& w : level.wordList) {
        // A trace takes each ball once: the word's letters must all be there, as often.
        std::map<std::string, int> need;
        for (const std::string& letter : engine::Utf8::Split(w.word)) ++need[letter];
        for (const auto& [letter, count] : need) {
            // Indexing adds a missing letter with count 0, which is the number wanted. For "noon"
            // on a wheel of n, o, o, the need is two n but has is 1, so the answer is reported.
            const int has = wheel[letter];
            if (count > has) {
                return "its wheel cannot spell the answer " + Quoted(w.word) + " (it needs " + std::to_string(count) +
                       " of " + Quoted(letter) + ", the wheel has " + std::to_string(has) + ")";
            }
        }
    }
    return {};
}

}  // namespace Qorbin
