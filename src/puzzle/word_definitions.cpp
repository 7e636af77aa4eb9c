/*
 * Looks up a word's meanings by searching a sorted text directly, either in a file or in a string
 * held in memory. Lookup cleans the word into a key, Find locates its line by binary search over
 * byte offsets, and ParseEntries turns the rest of that line into senses. Window hides the
 * difference between the two sources and is the one place that reads entry bytes. The file is
 * opened on the first Lookup, and the stream and window buffer are reused by later ones, so one
 * object must not serve two threads at once.
 */
#include "puzzle/word_definitions.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace Qorbin {

namespace {

// Splits `text` at `sep`; an empty text gives no parts.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    // Empty parts are kept: "a||b" split at '|' gives "a", "" and "b". The parts are views into
    // `text`, which must outlive them.
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

WordDefinitions::WordDefinitions(std::string resourcePath) : resourcePath_(std::move(resourcePath)) {}

WordDefinitions WordDefinitions::FromText(std::string text) {
    WordDefinitions d("");
    // The size is taken before the move, which may leave `text` empty. Setting opened_ then keeps
    // Lookup from calling Open.
    d.size_ = text.size();
    d.text_ = std::move(text);
    d.opened_ = true;
    return d;
}

void WordDefinitions::Open() {
    // Set before anything can fail, so a missing resource is tried and logged once. size_ then
    // stays 0 and Find returns without a probe.
    opened_ = true;
    std::optional<std::string> path;
    if (!resourcePath_.empty()) path = engine::Resources::Current().FindFile(resourcePath_, {".txt"});
    if (path) file_.open(*path, std::ios::binary);
    if (!path || !file_) {
        engine::Log::Warning("WordDefinitions: no meanings resource \"" + resourcePath_ +
                             "\"; every word shows without an entry");
        return;
    }
    file_.seekg(0, std::ios::end);
    const std::streamoff end = file_.tellg();
    size_ = end > 0 ? std::size_t(end) : 0;
    fromFile_ = true;
}

std::string WordDefinitions::PartOfSpeechName(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"n", "noun"},    {"v", "verb"},         {"a", "adjective"},   {"r", "adverb"},       {"p", "pronoun"},
        {"e", "preposition"}, {"c", "conjunction"}, {"d", "determiner"}, {"i", "interjection"},
    };
    for (const auto& [c, name] : kNames) {
        if (c == code) return std::string(name);
    }
    return std::string(code);
}

// In file mode the view points into window_ and is valid only until the next call, which
// overwrites it.
std::string_view WordDefinitions::Window(std::size_t offset, std::size_t length) {
    if (offset >= size_) return {};
    length = std::min(length, size_ - offset);
    if (!fromFile_) return std::string_view(text_).substr(offset, length);
    window_.resize(length);
    // A short read leaves the stream in a failed state, in which the next seek would fail too.
    file_.clear();
    file_.seekg(std::streamoff(offset));
    file_.read(window_.data(), std::streamsize(length));
    window_.resize(std::size_t(std::max<std::streamsize>(0, file_.gcount())));
    return window_;
}

// For example, take "bake TAB n x" (8 bytes and a newline) followed by "cat TAB n y" (7 and a
// newline), and search for "cat". The first probe is at byte 8 of 17 and finds "bake", which sorts
// lower, so lo becomes 9. The next is at 13, finds "cat" and returns "n y".
std::optional<std::string> WordDefinitions::Find(std::string_view key) {
    // Binary search over byte offsets: each probe reads a window around its offset
    // and takes the line through it, widening the window for a line longer than it.
    std::size_t lo = 0, hi = size_;  // lo and hi are line starts
    std::size_t reach = 1024;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        // The window never starts before lo, so if no newline precedes mid and from equals lo, the
        // line begins right at the window's start.
        const std::size_t from = mid - std::min(mid - lo, reach);
        const std::string_view w = Window(from, std::min(hi, mid + reach) - from);
        if (w.size() <= mid - from) return std::nullopt;  // a read that failed
        // A newline belongs to the line it ends: the backward search starts one byte before mid,
        // the forward search at mid itself.
        const std::size_t before = mid == from ? std::string_view::npos : w.rfind('\n', mid - from - 1);
        const std::size_t end = w.find('\n', mid - from);
        if ((before == std::string_view::npos && from > lo) ||
            (end == std::string_view::npos && from + w.size() < hi)) {
            // With reach above size_ the window already spans lo to hi, so a line end is still
            // missing only after a short read; giving up here prevents an endless loop.
            if (reach > size_) return std::nullopt;
            reach *= 2;  // the line goes past the window
            continue;
        }
        const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
        const std::size_t stop = end == std::string_view::npos ? w.size() : end;
        const std::string_view line = w.substr(start, stop - start);
        const std::size_t tab = line.find('\t');
        const int order = line.substr(0, tab).compare(key);
        if (order == 0) {
            if (tab == std::string_view::npos) return std::nullopt;
            return std::string(line.substr(tab + 1));
        }
        if (order < 0) {
            // Skips the line and its newline. For a last line without one, lo passes hi and the
            // loop ends.
            lo = from + stop + 1;
        } else {
            hi = from + start;
        }
    }
    return std::nullopt;
}

// "n a pet~the cat sat|a lion" gives one noun sense with two meanings, the first with an example.
// Groups without a code and a space are skipped, as are meanings without a gloss and senses left
// with no meanings.
std::vector<WordSense> WordDefinitions::ParseEntries(std::string_view payload) {
    std::vector<WordSense> senses;
    for (std::string_view group : Split(payload, '\t')) {
        const std::size_t space = group.find(' ');
        if (space == std::string_view::npos || space == 0) continue;
        WordSense sense;
        sense.partOfSpeech = PartOfSpeechName(group.substr(0, space));
        for (std::string_view meaning : Split(group.substr(space + 1), '|')) {
            const std::size_t tilde = meaning.find('~');
            WordMeaning m;
            m.text = std::string(meaning.substr(0, tilde));
            if (tilde != std::string_view::npos) m.example = std::string(meaning.substr(tilde + 1));
            if (!m.text.empty()) sense.meanings.push_back(std::move(m));
        }
        if (!sense.meanings.empty()) senses.push_back(std::move(sense));
    }
    return senses;
}

// "Baked" becomes the key "baked"; if its payload is "=bake", the entries come from the line of
// "bake", while `word` stays "baked" and `headword` is "bake".
std::optional<WordDefinition> WordDefinitions::Lookup(std::string_view word) {
    if (!opened_) Open();
    std::string key;
    key.reserve(word.size());
    for (char c : word) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;  // the file holds plain words only
        key.push_back(c);
    }
    if (key.empty()) return std::nullopt;
    std::optional<std::string> payload = Find(key);
    if (!payload) return std::nullopt;
    WordDefinition out;
    out.word = key;
    out.headword = key;
    if (!payload->empty() && payload->front() == '=') {
        // One link only: a base is always a line of its own meanings.
        out.headword = std::string(payload->substr(1));
        payload = Find(out.headword);
        if (!payload || (!payload->empty() && payload->front() == '=')) return std::nullopt;
    }
    out.entries = ParseEntries(*payload);
    if (out.entries.empty()) return std::nullopt;
    return out;
}

}  // namespace Qorbin
