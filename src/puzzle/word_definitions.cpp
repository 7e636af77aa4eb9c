#include "puzzle/word_definitions.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace Qorbin {

namespace {

// Splits `text` at `sep`; an empty text gives no parts.
std::vector<std::string_view> Split(std::string_view text, char sep) {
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
    d.text_ = std::move(text);
    d.opened_ = true;
    return d;
}

void WordDefinitions::Open() {
    opened_ = true;
    std::optional<std::string> text;
    if (!resourcePath_.empty()) text = engine::Resources::Current().TryLoadText(resourcePath_);
    if (!text) {
        engine::Log::Warning("WordDefinitions: no meanings resource \"" + resourcePath_ +
                             "\"; every word shows without an entry");
        return;
    }
    text_ = std::move(*text);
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

std::optional<std::string_view> WordDefinitions::Find(std::string_view key) const {
    const std::string_view text = text_;
    // Binary search over byte offsets: each probe backs up to its line's start, so the
    // sorted lines are searched as they lie, without an index of line starts.
    std::size_t lo = 0, hi = text.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        // lo is a line's start, so the line holding mid starts at lo or later.
        const std::size_t before = mid == lo ? std::string_view::npos : text.rfind('\n', mid - 1);
        const std::size_t start = (before == std::string_view::npos || before < lo) ? lo : before + 1;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        const std::string_view lineKey = line.substr(0, tab);
        const int order = lineKey.compare(key);
        if (order == 0) {
            if (tab == std::string_view::npos) return std::nullopt;
            return line.substr(tab + 1);
        }
        if (order < 0) {
            lo = end + 1;
        } else {
            hi = start;
        }
    }
    return std::nullopt;
}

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
    std::optional<std::string_view> payload = Find(key);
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
