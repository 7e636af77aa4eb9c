/*
 * Measures how many random draws, and how much time, it takes to fill the empty letter buttons
 * with a set that spells enough words. Start loads the word list and fills blank buttons.
 * TryToGenerate then reads the buttons for each run and repeats ShowPossibleWords until it
 * succeeds or the draw limit is reached. loopAmount and totalDuration build up across the failed
 * draws of one run and return to zero when it succeeds or is given up. SetWordList marks the
 * anagram index stale, and the next draw rebuilds it.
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
    // std::tolower is undefined for negative values, hence the cast before a plain char is passed
    // in.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keeps a point as the decimal mark, since a comma would split the CSV column; 0.5 gives
// "0.5000000".
std::string DurationText(double seconds) {
    std::ostringstream out;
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
    // Another instance may have taken the handle since this one woke; it must keep it.
    if (inst_.Get() == this) inst_.Reset();
}

void GenerateLetters::Start() {
    LoadWordList();
    // Something to press on: a first set the simulation keeps unless a letter is emptied.
    for (TestLetterBlanker* b : myLetterButtons)
        if (b && b->letter().empty()) b->SetLetter(BakeryManager::RandomLetter(false));
}

void GenerateLetters::LoadWordList() {
    std::optional<std::string> text;
    if (!csvFile.empty()) text = engine::Resources::Current().TryLoadText(csvFile);
    if (!text) {
        engine::Log::Error("CSV file is not assigned.");
        return;
    }
    SetWordList(DictionaryChecker::SplitLines(*text));
}

// Trims and lower-cases each entry, so " Cat\r" is stored as "cat" and a blank line as an empty
// string. A repeated word stays twice in wordList but once in lookup_.
void GenerateLetters::SetWordList(std::vector<std::string> words) {
    wordList.clear();
    lookup_.clear();
    for (std::string& w : words) {
        const auto first = w.find_first_not_of(" \t\r\n");
        const auto last = w.find_last_not_of(" \t\r\n");
        w = first == std::string::npos ? std::string() : Lower(w.substr(first, last - first + 1));
        // The insert must precede the push_back, which moves the string out of w.
        lookup_.insert(w);
        wordList.push_back(std::move(w));
    }
    anagramIndex = AnagramIndex();
    dictionaryCreated = false;
}

// Matches exactly against lower-case entries, so the caller has to pass lower case: "Cat" is not
// found.
bool GenerateLetters::IsWordInList(const std::string& word) const { return lookup_.count(word) > 0; }

// Makes one draw. A miss sets duration and loopCount to 0 but keeps the running totals, so the
// draw that succeeds reports the cost of the whole run.
bool GenerateLetters::ShowPossibleWords(int wordLength, const std::string& existingLetter, std::string& outLetters,
                                        double& duration, int& loopCount) {
    const auto start = std::chrono::steady_clock::now();
    outLetters.clear();
    for (int i = int(existingLetter.size()); i < wordLength; ++i) outLetters += BakeryManager::RandomLetter(false);
    // The build falls inside the timed stretch, so the first draw after a new word list also
    // carries its cost.
    if (!dictionaryCreated) {
        anagramIndex.Build(wordList);
        dictionaryCreated = true;
    }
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
    duration = totalDuration;
    loopCount = loopAmount;
    allSimulationDuration += totalDuration;
    loopAmount = 0;
    totalDuration = 0;
    return true;
}

bool GenerateLetters::TryToGenerate() {
    std::vector<std::string> lines{"Index, Loop Count, Duration"};
    runsWritten = 0;
    bool complete = true;
    for (int i = 1; i <= totalSimulationCount; ++i) {
        std::string existing;
        std::vector<std::size_t> empty;
        for (std::size_t b = 0; b < myLetterButtons.size(); ++b) {
            const std::string letter = myLetterButtons[b] ? myLetterButtons[b]->letter() : std::string();
            if (letter.empty())
                empty.push_back(b);
            else
                existing += letter;
        }
        std::string drawn;
        double duration = 0;
        int loops = 0;
        bool found = false;
        for (int draw = 0; draw < maxDrawsPerRun && !found; ++draw)
            found = ShowPossibleWords(int(myLetterButtons.size()), existing, drawn, duration, loops);
        if (!found) {
            engine::Log::Error("Simulation run " + std::to_string(i) + ": no letter set spelled " +
                               std::to_string(wordTargetNumber) + " words in " + std::to_string(maxDrawsPerRun) +
                               " draws; the simulation stops here");
            // A run given up must not leak its draws into the next call. The runs finished before
            // it are still written to the CSV below.
            loopAmount = 0;
            totalDuration = 0;
            complete = false;
            break;
        }
        simDuration += duration;
        simLoopCount += loops;
        lastLetters = UpperCase(drawn);
        for (std::size_t k = 0; k < empty.size() && k < drawn.size(); ++k)
            if (myLetterButtons[empty[k]]) myLetterButtons[empty[k]]->SetLetter(std::string(1, lastLetters[k]));
        // Blanks the first six buttons so the next run draws them again. With eight buttons, the
        // letters at indexes 6 and 7 stay and count as existing ones.
        for (std::size_t b = 0; b < myLetterButtons.size() && b < 6; ++b)
            if (myLetterButtons[b]) myLetterButtons[b]->SetLetter("");
        lines.push_back(std::to_string(i) + "," + std::to_string(loops) + "," + DurationText(duration));
        ++runsWritten;
    }
    engine::Log::Info("All Sim duration = " + DurationText(allSimulationDuration));
    const bool written = engine::Storage::Current().WriteLines("dataForNewMode.csv", lines);
    if (!written) engine::Log::Error("dataForNewMode.csv could not be written (see the log)");
    simDuration = 0;
    simLoopCount = 0;
    return written && complete;
}

}  // namespace Qorbin
