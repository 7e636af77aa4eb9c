#pragma once
// The meanings of words, from the text resource scripts/make-definitions writes
// ("Words/definitions"): one word a line, sorted by byte value,
//
//   word TAB =base                       an inflection, shown as its base ("baked" -> "bake")
//   word TAB group [TAB group ...]       group: "pos meaning|meaning", meaning: "gloss~example"
//
// Nothing is read at start: the first Lookup opens the resource's file, and every
// lookup is a binary search over the file's bytes, reading a small window at each
// probe (no parse, no index to build, nothing of the file kept in memory).

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qorbin {

struct WordMeaning {
    std::string text;     // the gloss
    std::string example;  // a sentence using the word; "" when WordNet has none
};

struct WordSense {
    std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb", "pronoun", ...
    std::vector<WordMeaning> meanings;
};

struct WordDefinition {
    std::string word;      // what was looked up, lower case
    std::string headword;  // the entry shown: the word itself or its base form
    std::vector<WordSense> entries;
};

class WordDefinitions {
public:
    explicit WordDefinitions(std::string resourcePath = "Words/definitions");
    // A text of the file's form, for tests and tools; nothing is read from resources.
    static WordDefinitions FromText(std::string text);

    // The entry of `word` (any letter case; letters a-z only), following one link to
    // a base form; nullopt for a word without one. The first call reads the resource;
    // a missing one is logged once and every lookup answers nullopt.
    std::optional<WordDefinition> Lookup(std::string_view word);

    // The resource has been opened (or found missing).
    bool opened() const { return opened_; }
    // Bytes of the file (or the text) searched; 0 before the first lookup.
    std::size_t size() const { return size_; }

    // The shown name of a part-of-speech code of the file ("n" -> "noun"); unknown
    // codes are shown as they are.
    static std::string PartOfSpeechName(std::string_view code);

private:
    void Open();
    // The bytes [offset, offset + length) clipped to the end, read into window_ in file mode.
    std::string_view Window(std::size_t offset, std::size_t length);
    // The payload of `key`'s line (after the tab), or nullopt.
    std::optional<std::string> Find(std::string_view key);
    static std::vector<WordSense> ParseEntries(std::string_view payload);

    std::string resourcePath_;
    std::string text_;       // the whole text (FromText), else empty
    std::ifstream file_;     // the resource's file, once opened
    std::string window_;     // the bytes of the last window read from file_
    std::size_t size_ = 0;
    bool fromFile_ = false;
    bool opened_ = false;
};

}  // namespace Qorbin
