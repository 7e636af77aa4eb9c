/*
 * Indexes words by their sorted letters, so that anagrams share one key, and counts how many can
 * be spelled from a set of letters. Build fills two maps with the same keys, one for counts and
 * one for the joined words. CountSpellable forms each distinct sub-collection once and looks it
 * up, while CountSpellableByPermutation goes through ordered selections and a set.
 */
#include "bakery/anagram_index.h"

#include <algorithm>
#include <unordered_set>

#include "bakery/bakery_manager.h"

namespace Qorbin {

void AnagramIndex::Build(const std::vector<std::string>& words) {
    keyValuePairs.clear();
    keyToWords.clear();
    for (const std::string& w : words) {
        if (w.empty()) continue;
        std::string key = w;
        std::sort(key.begin(), key.end());
        // A new key starts at 0. For the words tea, eat, tea the key aet ends with count 3 and the
        // list tea,eat,tea, as repeats are kept.
        int& count = keyValuePairs[key];
        ++count;
        std::string& list = keyToWords[key];
        if (!list.empty()) list += ',';
        list += w;
    }
    built_ = true;
}

int AnagramIndex::Count(const std::string& sortedKey) const {
    auto it = keyValuePairs.find(sortedKey);
    return it == keyValuePairs.end() ? 0 : it->second;
}

const std::string& AnagramIndex::Words(const std::string& sortedKey) const {
    static const std::string none;
    auto it = keyToWords.find(sortedKey);
    return it == keyToWords.end() ? none : it->second;
}

std::string AnagramIndex::Key(std::string_view letters) {
    std::string key(letters);
    std::sort(key.begin(), key.end());
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return key;
}

int AnagramIndex::CountSpellable(std::string_view letters, int minLength, std::vector<std::string>* matched) const {
    const std::string sorted = Key(letters);
    // Distinct letters with their counts: each sub-collection takes 0..count of each.
    std::vector<std::pair<char, int>> groups;
    // Equal letters are adjacent after sorting, so eel becomes (e, 2), (l, 1), which gives 3 * 2 =
    // 6 keys, the empty one included.
    for (char c : sorted) {
        if (!groups.empty() && groups.back().first == c) ++groups.back().second;
        else groups.push_back({c, 1});
    }
    int total = 0;
    std::string key;
    key.reserve(sorted.size());
    // Depth-first over the groups; the key stays sorted because the groups are.
    std::function<void(std::size_t)> visit = [&](std::size_t g) {
        if (g == groups.size()) {
            if (int(key.size()) < minLength) return;
            auto it = keyValuePairs.find(key);
            if (it == keyValuePairs.end()) return;
            total += it->second;
            if (matched) matched->push_back(key);
            return;
        }
        const std::size_t before = key.size();
        // The key gains one letter per turn after the first, so each visit sees exactly take
        // copies. The resize below drops them again for the caller's next turn.
        for (int take = 0; take <= groups[g].second; ++take) {
            if (take > 0) key.push_back(groups[g].first);
            visit(g + 1);
        }
        key.resize(before);
    };
    visit(0);
    return total;
}

int AnagramIndex::CountSpellableByPermutation(std::string_view letters, int minLength) const {
    const std::string set = Key(letters);
    std::unordered_set<std::string> candidates;
    for (int k = minLength; k <= int(set.size()); ++k) {
        BakeryManager::Permutate(set, k, [&](const std::string& s) { candidates.insert(s); });
    }
    int total = 0;
    // Index keys are sorted, so among the different orders of the same letters just the sorted one
    // adds to the total.
    for (const std::string& c : candidates) total += Count(c);
    return total;
}

}  // namespace Qorbin
