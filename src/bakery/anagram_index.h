#pragma once
// The bakery's anagram index over the common words: sorted letters -> how many
// words have them and which. Built once per run from the dictionary's common
// words; answers "how many common words of 3 to 6 letters can these letters
// spell" by looking up every distinct sub-collection of the letters.
//
//   AnagramIndex index;
//   index.Build(dictionary->GetHighRankWordList());
//   int n = index.CountSpellable("aenrst");

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Qorbin {

class AnagramIndex {
public:
    // Replaces the index with `words` (lower case a-z expected; keys compare exactly).
    void Build(const std::vector<std::string>& words);
    bool built() const { return built_; }
    std::size_t keyCount() const { return keyValuePairs.size(); }

    // Words with exactly these letters (sorted by character code): 0 when none.
    int Count(const std::string& sortedKey) const;
    // The words of that key joined by ","; empty when none.
    const std::string& Words(const std::string& sortedKey) const;

    // The number of indexed words of minLength or more letters spelled from `letters`
    // (each letter used at most as often as it occurs), through the distinct
    // sub-collections of the sorted letters: at most 2^n - 1 lookups.
    // `matched` (optional) receives each key that counted.
    int CountSpellable(std::string_view letters, int minLength = 3,
                       std::vector<std::string>* matched = nullptr) const;
    // The same answer through every ordered selection of 3 or more letters
    // (BakeryManager::Permutate), repeats removed: kept as the reference reading.
    int CountSpellableByPermutation(std::string_view letters, int minLength = 3) const;

    // Lower-cased sorted letters: the index key of `letters`.
    static std::string Key(std::string_view letters);

    std::unordered_map<std::string, int> keyValuePairs;       // sorted letters -> number of words
    std::unordered_map<std::string, std::string> keyToWords;  // sorted letters -> the words, joined by ","

private:
    bool built_ = false;
};

}  // namespace Qorbin
