/*
 * Answers whether a word is in a list, ignoring ASCII case, by way of a hash table built once per
 * load. Text is split into trimmed lines, BuildLookup makes the table from them, and Adopt
 * installs list and table together. Start may leave the splitting and building to a worker, whose
 * result waits in pending_ until WaitForWords takes it; lookups and list changes call that first.
 * The common-word list is separate and has no table.
 */
#include "puzzle/dictionary_checker.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "services/singleton.h"

namespace Qorbin {

namespace {

constexpr const char* kNotAssigned = "CSV file is not assigned.";

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// Compares plain characters because std::isspace must not be given a negative char, which bytes
// above 0x7F can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The lines of the resource at `path`; nullopt (with the error logged) when there is none.
std::optional<std::vector<std::string>> ReadList(const std::string& path) {
    std::optional<std::string> text;
    if (!path.empty()) text = engine::Resources::Current().TryLoadText(path);
    if (!text) {
        engine::Log::Error(kNotAssigned);
        return std::nullopt;
    }
    return DictionaryChecker::SplitLines(*text);
}

}  // namespace

DictionaryChecker* DictionaryChecker::instance() { return Util::FindInstance(inst_, ""); }

void DictionaryChecker::Awake() {
    if (DictionaryChecker* existing = inst_.Get(); existing && existing != this) {
        scene().Destroy(this);  // the first one stays; a later one removes itself
        return;
    }
    inst_ = this;
}

void DictionaryChecker::Start() {
    // Awake may have marked this component for removal as a duplicate; it must not load a second
    // dictionary.
    if (destroyed()) return;
    if (!loadInBackground) {
        LoadWordList();
        return;
    }
    std::optional<std::string> text;
    if (!csvFile.empty()) text = engine::Resources::Current().TryLoadText(csvFile);
    if (!text) {
        engine::Log::Error(kNotAssigned);
        SetWordList({});
        return;
    }
    // The worker gets its own text and calls only static functions, so it touches no member of
    // this object.
    pending_ = std::async(std::launch::async,
                          [text = std::move(*text)] { return BuildLookup(SplitLines(text)); });
}

void DictionaryChecker::WaitForWords() const {
    // Const callers see the list complete: taking the finished load changes no answer.
    if (pending_.valid()) const_cast<DictionaryChecker*>(this)->Adopt(pending_.get());
}

// The slots point into the buffer lowered_ owns, so both must be replaced together. Moving the
// unique_ptr keeps the buffer's address, and the views with it.
void DictionaryChecker::Adopt(Lookup lookup) {
    wordList = std::move(lookup.words);
    lowered_ = std::move(lookup.lowered);
    slots_ = std::move(lookup.slots);
    hasEmptyEntry_ = lookup.hasEmptyEntry;
}

void DictionaryChecker::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

// A final '\n' yields one more, empty entry: "a\r\nb\n" gives "a", "b" and "". Empty text gives a
// single empty entry.
std::vector<std::string> DictionaryChecker::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::size_t b = 0, e = line.size();
        while (b < e && IsSpace(line[b])) ++b;
        while (e > b && IsSpace(line[e - 1])) --e;
        lines.emplace_back(line.substr(b, e - b));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void DictionaryChecker::LoadWordList() {
    WaitForWords();
    if (auto lines = ReadList(csvFile)) {
        SetWordList(std::move(*lines));
    } else {
        SetWordList({});
    }
}

void DictionaryChecker::LoadHighWordList() {
    // On failure the present list stays as it is.
    if (auto lines = ReadList(highRankWordscsv)) highRankWordList = std::move(*lines);
}

void DictionaryChecker::SetWordList(std::vector<std::string> words) {
    // Takes a running load first; otherwise its result would be adopted later and overwrite
    // `words`.
    WaitForWords();
    wordList = std::move(words);
    RebuildLookup();
}

void DictionaryChecker::RebuildLookup() { Adopt(BuildLookup(std::move(wordList))); }

DictionaryChecker::Lookup DictionaryChecker::BuildLookup(std::vector<std::string> words) {
    Lookup out;
    out.words = std::move(words);
    out.lowered = std::make_unique<std::string>();
    std::size_t chars = 0;
    for (const std::string& w : out.words) chars += w.size();
    out.lowered->reserve(chars);  // no reallocation below: the views stay valid
    // A power of two, so that the mask can stand in for a remainder, and at least twice the word
    // count: 8 words get 16 slots, 9 get 32.
    std::size_t capacity = 16;
    while (capacity < out.words.size() * 2) capacity *= 2;
    out.slots.assign(capacity, std::string_view());
    const std::size_t mask = capacity - 1;
    for (const std::string& w : out.words) {
        if (w.empty()) {
            out.hasEmptyEntry = true;
            continue;
        }
        const std::size_t start = out.lowered->size();
        for (char c : w) out.lowered->push_back(AsciiLower(c));
        const std::string_view key(out.lowered->data() + start, w.size());
        // Linear probing: a taken slot passes the key to the next, wrapping at the end. At least
        // half the slots stay free, so the loop ends.
        for (std::size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask) {
            if (out.slots[i].data() == nullptr) {
                out.slots[i] = key;
                break;
            }
            if (out.slots[i] == key) break;  // a repeated entry
        }
    }
    return out;
}

bool DictionaryChecker::IsWordInList(std::string_view word) const {
    WaitForWords();
    if (word.empty()) return hasEmptyEntry_;
    // Before the first load there are no slots; the mask would wrap to a huge number and the probe
    // would read outside the table.
    if (slots_.empty()) return false;
    const std::string key = Lowered(word);
    const std::size_t mask = slots_.size() - 1;
    // Must use the same hash and step as BuildLookup. Entries are never removed singly, so the
    // first free slot proves the word absent.
    for (std::size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i].data() == nullptr) return false;
        if (slots_[i] == key) return true;
    }
}

bool DictionaryChecker::IsWordInListLinear(std::string_view word) const {
    WaitForWords();
    for (const std::string& entry : wordList) {
        if (EqualsIgnoreCase(entry, word)) return true;
    }
    return false;
}

const std::vector<std::string>& DictionaryChecker::GetHighRankWordList() {
    // A failed load leaves the list empty, so the next call tries again.
    if (highRankWordList.empty()) LoadHighWordList();
    return highRankWordList;
}

}  // namespace Qorbin
