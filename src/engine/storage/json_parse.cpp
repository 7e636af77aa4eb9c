/*
 * Parses JSON in two passes: a cheap bracket count over the raw text first, then the library's
 * parser only if the nesting is within the limit. Both kinds of failure leave a discarded value
 * and an optional message.
 */
#include "engine/storage/json_parse.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    // Brackets need not match here; the parser rejects such text later. For [[1],{"a":"]"}] the
    // depth goes 1, 2, 1, 2, 1, 0 and the result is 2, as the quoted bracket is skipped.
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                if (deepest > stopAt) return deepest;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

bool ParseJsonGuarded(std::string_view text, nlohmann::json& out, std::string* error, int maxDepth) {
    // Exactly maxDepth levels still pass. The check comes before parsing so that a too deep value
    // is never built.
    if (JsonNestingDepth(text, maxDepth) > maxDepth) {
        out = nlohmann::json(nlohmann::json::value_t::discarded);
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        out = nlohmann::json(nlohmann::json::value_t::discarded);
        if (error) {
            // The library's message carries the line and column; drop its "[json.exception...] " tag.
            std::string_view what = e.what();
            if (auto pos = what.find("] "); pos != std::string_view::npos) what.remove_prefix(pos + 2);
            *error = "not valid JSON: " + std::string(what);
        }
        return false;
    }
}

}  // namespace engine
