/*
 * Simulates filling letter buttons at random and measures how many draws and how much time it
 * takes to get a set that spells enough dictionary words. The word list is loaded at Start and
 * turned into an anagram index when first needed; SetWordList discards that index. TryToGenerate
 * does the runs: it asks WhyNoSetCanPass whether success is possible at all, repeats
 * ShowPossibleWords until a set passes or the draw limit is reached, and writes one CSV row per
 * finished run. loopAmount and totalDuration add up across the draws of a run, so they must be
 * zero when the next one begins.
 */
#include "tools/generate_letters.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iomanip>
#include <locale>
#include <sstream>

#include "bakery/bakery_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "puzzle/dictionary_checker.h"
#include "services/singleton.h"
#include "tools/cell.h"
#include "tools/test_letter_blanker.h"

namespace Qorbin {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string DurationText(double seconds) {
    std::ostringstream out;
    // The classic locale gives a decimal point whatever the global locale is. A decimal comma
    // would split the number into two CSV columns. 0.5 comes out as 0.5000000.
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(7) << seconds;
    std::string text = out.str();
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace

GenerateLetters* GenerateLetters::instance() { return Util::FindInstance(inst_, ""); }

void GenerateLetters::Awake() {
    inst_ = this;
    // The letters of this scene follow --seed.
    BakeryManager::Draws() = engine::Random::Shared().Fork();
}

void GenerateLetters::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void GenerateLetters::Start() {
    // The buttons start empty: every set is drawn whole. Letters kept on buttons are the
    // designer's own choice (none is offered: most six-letter picks can never pass).
    LoadWordList();
}

void GenerateLetters::LoadWordList() {
    std::optional<std::string> text;
    // No file name and a failed read end the same way: an error is logged and the present word
    // list stays in place.
    if (!csvFile.empty()) text = engine::Resources::Current().TryLoadText(csvFile);
    if (!text) {
        engine::Log::Error("CSV file is not assigned.");
        return;
    }
    SetWordList(DictionaryChecker::SplitLines(*text));
}

void GenerateLetters::SetWordList(std::vector<std::string> words) {
    wordList.clear();
    lookup_.clear();
    for (std::string& w : words) {
        // Trims and lower-cases each line: " Cat\r" has first = 1 and last = 3 and becomes "cat".
        // A blank line stays as an empty entry, so wordList keeps one entry per line.
        const auto first = w.find_first_not_of(" \t\r\n");
        const auto last = w.find_last_not_of(" \t\r\n");
        w = first == std::string::npos ? std::string() : Lower(w.substr(first, last - first + 1));
        lookup_.insert(w);
        wordList.push_back(std::move(w));
    }
    // The old index describes the old words. Clearing the flag makes the next BuildIndexOnce build
    // it again.
    anagramIndex = AnagramIndex();
    dictionaryCreated = false;
}

// The match is exact against lower-cased entries, so the caller has to pass lower case.
bool GenerateLetters::IsWordInList(const std::string& word) const { return lookup_.count(word) > 0; }

// Makes one draw. It fills only the places existingLetter leaves open: with wordLength 6 and two
// kept letters it draws four, and outLetters holds those four alone. On failure duration and
// loopCount are 0, while the running totals keep this draw for the next call.
bool GenerateLetters::ShowPossibleWords(int wordLength, const std::string& existingLetter, std::string& outLetters,
                                        double& duration, int& loopCount) {
    const auto start = std::chrono::steady_clock::now();
    outLetters.clear();
    for (int i = int(existingLetter.size()); i < wordLength; ++i) outLetters += BakeryManager::RandomLetter(false);
    // Inside the timed stretch, so if no earlier call built the index, this draw's time includes
    // building it.
    BuildIndexOnce();
    const int sum = anagramIndex.CountSpellable(AnagramIndex::Key(outLetters + existingLetter), 3);
    ++loopAmount;
    totalDuration += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (sum < wordTargetNumber) {
        duration = 0;
        loopCount = 0;
        return false;
    }
    engine::Log::Error("Loop amount " + std::to_string(loopAmount));
    engine::Log::Error("Total duration " + DurationText(totalDuration));
    // The totals cover the failed draws before this one too. They are handed out first and then
    // reset, ready for the next run.
    duration = totalDuration;
    loopCount = loopAmount;
    allSimulationDuration += totalDuration;
    loopAmount = 0;
    totalDuration = 0;
    return true;
}

void GenerateLetters::BuildIndexOnce() {
    if (dictionaryCreated) return;
    anagramIndex.Build(wordList);
    dictionaryCreated = true;
}

// Returns the reason a run is hopeless, or an empty string when it may go ahead. Empty does not
// promise success: with more than two free buttons nothing is tested, because the combinations
// multiply. For 26 letters two places mean at most 676 tests, three already 17,576.
std::string GenerateLetters::WhyNoSetCanPass(const std::string& kept, int freeCount) {
    if (freeCount > 2) return {};
    BuildIndexOnce();
    const std::string target = std::to_string(wordTargetNumber) + " words";
    if (freeCount <= 0) {
        const int n = anagramIndex.CountSpellable(AnagramIndex::Key(kept), 3);
        if (n >= wordTargetNumber) return {};
        return "the letters " + UpperCase(kept) + " spell " + std::to_string(n) + " words, fewer than " +
               std::to_string(wordTargetNumber) + ", and no button is empty: empty some";
    }
    // Every letter the weighted draw can give, once.
    std::string letters;
    // Only whether a letter can be drawn matters here, not how often, so the tiers are merged
    // without their weights.
    for (const std::string* tier : {&BakeryManager::onePercentList, &BakeryManager::sixPercentList,
                                    &BakeryManager::elevenPercentList, &BakeryManager::thirteenPercentList,
                                    &BakeryManager::twentythreePercentList, &BakeryManager::fourtyfourPercentList})
        for (char c : *tier)
            if (letters.find(c) == std::string::npos) letters += c;
    for (char a : letters) {
        if (freeCount == 1) {
            if (anagramIndex.CountSpellable(AnagramIndex::Key(kept + a), 3) >= wordTargetNumber) return {};
            continue;
        }
        // The inner loop covers the whole list again, the letter `a` included, because a draw may
        // give the same letter twice. The first pair that reaches the target ends the search.
        for (char b : letters)
            if (anagramIndex.CountSpellable(AnagramIndex::Key(kept + a + b), 3) >= wordTargetNumber) return {};
    }
    return std::string(freeCount == 1 ? "no letter added to " : "no two letters added to ") + UpperCase(kept) +
           " make a set that spells " + target + ": empty more buttons";
}

// Returns true only when all runs finished and the file was written. An early stop still writes
// the header and the rows finished so far, with the cause in stopReason.
bool GenerateLetters::TryToGenerate() {
    std::vector<std::string> lines{"Index, Loop Count, Duration"};
    runsWritten = 0;
    stopReason.clear();
    bool complete = true;
    for (int i = 1; i <= totalSimulationCount; ++i) {
        std::string existing;
        // Indexes of the buttons to fill, gathered anew in each run since the buttons change at
        // its end. A null button counts as empty and uses up a drawn letter, but is skipped when
        // the letters are set.
        std::vector<std::size_t> empty;
        for (std::size_t b = 0; b < myLetterButtons.size(); ++b) {
            const std::string letter = myLetterButtons[b] ? myLetterButtons[b]->letter() : std::string();
            if (letter.empty())
                empty.push_back(b);
            else
                existing += letter;
        }
        if (std::string why = WhyNoSetCanPass(existing, int(empty.size())); !why.empty()) {
            stopReason = "Simulation run " + std::to_string(i) + ": " + why + "; the simulation stops here";
            engine::Log::Error(stopReason);
            complete = false;
            break;
        }
        std::string drawn;
        double duration = 0;
        int loops = 0;
        bool found = false;
        // The limit guarantees an end even if passing sets exist but are very rare, or if more
        // than two free buttons left the possibility untested.
        for (int draw = 0; draw < maxDrawsPerRun && !found; ++draw)
            found = ShowPossibleWords(int(myLetterButtons.size()), existing, drawn, duration, loops);
        if (!found) {
            stopReason = "Simulation run " + std::to_string(i) + ": no letter set spelled " +
                         std::to_string(wordTargetNumber) + " words in " + std::to_string(maxDrawsPerRun) +
                         " draws; the simulation stops here";
            engine::Log::Error(stopReason);
            // ShowPossibleWords resets these on success only; left standing, the failed draws
            // would be charged to the next simulation.
            loopAmount = 0;
            totalDuration = 0;
            complete = false;
            break;
        }
        simDuration += duration;
        simLoopCount += loops;
        lastLetters = UpperCase(drawn);
        // The k-th drawn letter goes to the k-th empty button: with buttons 1 and 4 empty, "xy"
        // puts X on 1 and Y on 4.
        for (std::size_t k = 0; k < empty.size() && k < drawn.size(); ++k)
            if (myLetterButtons[empty[k]]) myLetterButtons[empty[k]]->SetLetter(std::string(1, lastLetters[k]));
        // Blanked so that the next run finds these buttons empty and draws for them again;
        // lastLetters still holds the set just found.
        for (std::size_t b = 0; b < myLetterButtons.size() && b < 6; ++b)
            if (myLetterButtons[b]) myLetterButtons[b]->SetLetter("");
        lines.push_back(std::to_string(i) + "," + std::to_string(loops) + "," + DurationText(duration));
        ++runsWritten;
    }
    engine::Log::Info("All Sim duration = " + DurationText(allSimulationDuration));
    const bool written = engine::Storage::Current().WriteLines("dataForNewMode.csv", lines);
    if (!written) {
        // Replaces an earlier stop reason, as without the file there are no saved rows to explain.
        stopReason = "dataForNewMode.csv could not be written (see the log)";
        engine::Log::Error(stopReason);
    }
    simDuration = 0;
    simLoopCount = 0;
    return written && complete;
}

}  // namespace Qorbin
