#pragma once
// The letter-set simulator: draws weighted random letters for the empty letter
// buttons until the set spells at least wordTargetNumber words of 3 or more
// letters from its word list, does that totalSimulationCount times and writes
// each run's number of draws and time to "dataForNewMode.csv" in the private
// storage ("Index, Loop Count, Duration", then one line a run). The letters
// come from the bakery's RandomLetter and the count from the bakery's anagram
// index, so the simulator measures exactly what bakery levels do.

#include <string>
#include <unordered_set>
#include <vector>

#include "bakery/anagram_index.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class TestLetterBlanker;

class GenerateLetters : public engine::Behaviour {
public:
    // ---- settings ----
    // Text resource, one word per line; empty: not assigned. The common words, which
    // bakery levels are dealt against (the whole dictionary passes almost every set).
    std::string csvFile = "Words/commonWords";
    int totalSimulationCount = 100;
    int wordTargetNumber = 5;
    int maxDrawsPerRun = 100000;  // a run that finds no set in this many draws ends the simulation

    // ---- state ----
    std::vector<std::string> wordList;              // trimmed, lower case
    std::vector<TestLetterBlanker*> myLetterButtons;
    AnagramIndex anagramIndex;  // keyValuePairs (sorted letters -> word count) and keyToWords (-> the words)
    bool dictionaryCreated = false;
    int loopAmount = 0;           // draws of the run in progress
    double totalDuration = 0;     // seconds spent on them
    double allSimulationDuration = 0;
    double simDuration = 0;
    int simLoopCount = 0;
    int runsWritten = 0;          // lines written by the last TryToGenerate
    std::string lastLetters;      // the letters the last run drew (upper case)
    std::string stopReason;       // why the last TryToGenerate stopped early; empty when it ran every set

    static GenerateLetters* instance();

    void LoadWordList();
    // Replaces the word list (trimmed, lower-cased) and drops the index.
    void SetWordList(std::vector<std::string> words);
    bool IsWordInList(const std::string& word) const;

    // Draws the missing letters; true when they and existingLetter spell enough words.
    bool ShowPossibleWords(int wordLength, const std::string& existingLetter, std::string& outLetters,
                           double& duration, int& loopCount);
    // The simulator's button: every run, and the CSV file.
    bool TryToGenerate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildIndexOnce();
    // Why no draw can make `kept` plus `freeCount` drawn letters pass; empty when one may.
    // Decided outright for up to two free letters (every letter the draw can give is tried).
    std::string WhyNoSetCanPass(const std::string& kept, int freeCount);

    std::unordered_set<std::string> lookup_;
    inline static engine::Handle<GenerateLetters> inst_;
};

}  // namespace Qorbin
