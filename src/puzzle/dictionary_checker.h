#pragma once
// The dictionary: recognises real words (bonus words, bakery words) from a word
// list resource of one word per line, and hands out the list of common words.
// Lines are split at '\n' only and trimmed of surrounding white space, so CRLF
// files work; lookups ignore letter case (ASCII).
//
// The first DictionaryChecker to wake becomes the instance; a later one removes
// itself (the component, not its object). The dictionary loads once before the
// first frame (Start) and never changes; the common-word list loads on first use.

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class DictionaryChecker : public engine::Behaviour {
public:
    // ---- settings (resource paths of text resources; empty = not assigned) ----
    std::string csvFile = "Words/dictionary";             // the dictionary
    std::string highRankWordscsv = "Words/commonWords";   // the common-word list
    // Start reads the file and hands the splitting and the lookup to a worker thread;
    // the first use (any operation below, or WaitForWords) waits for it. The game's
    // first lookup comes a second after the first frame at the earliest.
    bool loadInBackground = false;

    // ---- state (read-only outside; SetWordList keeps the lookup in step; with
    // loadInBackground, complete once WaitForWords returned) ----
    std::vector<std::string> wordList;          // the dictionary's trimmed lines
    std::vector<std::string> highRankWordList;  // the common-word list's trimmed lines

    // The registered instance (or the scene's); null, with a stack trace logged, when none.
    static DictionaryChecker* instance();

    // Reads csvFile into wordList; logs the error "CSV file is not assigned." and
    // keeps no list when the setting is empty or the resource is missing.
    void LoadWordList();
    // The same for highRankWordscsv into highRankWordList.
    void LoadHighWordList();
    // True when some entry equals `word`, ignoring case. Always false without a list.
    bool IsWordInList(std::string_view word) const;
    // The common-word list, loading it first when it is empty.
    const std::vector<std::string>& GetHighRankWordList();

    // Waits for a load in the background, if one is running.
    void WaitForWords() const;

    // Replaces wordList (and its lookup) with `words`.
    void SetWordList(std::vector<std::string> words);

    // Splits `text` at '\n' and trims each entry (an empty line gives an empty entry).
    static std::vector<std::string> SplitLines(std::string_view text);
    // The plain reading of IsWordInList: a scan of wordList comparing each entry
    // ignoring case. Gives the same answers; kept for tests and the benchmark.
    bool IsWordInListLinear(std::string_view word) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // What a load makes: the list and its lookup (see below).
    struct Lookup {
        std::vector<std::string> words;
        std::unique_ptr<std::string> lowered;  // on the heap: the views survive moves of the Lookup
        std::vector<std::string_view> slots;
        bool hasEmptyEntry = false;
    };
    static Lookup BuildLookup(std::vector<std::string> words);
    void Adopt(Lookup lookup);
    void RebuildLookup();

    // The load running in the background; mutable, as a const lookup may have to take it.
    mutable std::future<Lookup> pending_;

    inline static engine::Handle<DictionaryChecker> inst_;
    // The lookup: an open-addressing hash table (load at most 1/2) of views into one
    // buffer holding every entry lower-cased, so building it is one pass without
    // an allocation per word. The empty entry is kept apart as a flag.
    std::unique_ptr<std::string> lowered_;  // every non-empty entry, lower-cased, back to back
    std::vector<std::string_view> slots_; // into lowered_; a null view is a free slot
    bool hasEmptyEntry_ = false;
};

}  // namespace Qorbin
