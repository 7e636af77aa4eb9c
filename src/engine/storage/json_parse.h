#pragma once
// Parsing JSON text that comes from outside (storage files, script lines) with a
// bound on its nesting. The library's parser copes with any depth, but copying,
// comparing and printing a value recurse once per level, so a file nested tens of
// thousands of levels deep would overflow the stack later, far from the read.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any file the game writes (a few levels) by far.
inline constexpr int kMaxJsonDepth = 512;

// The deepest nesting of arrays and objects in `text`; brackets inside strings do not
// count. Counting stops once `stopAt` is passed (the result is then stopAt + 1).
int JsonNestingDepth(std::string_view text, int stopAt = kMaxJsonDepth);

// Parses `text` into `out`. False, with `out` discarded and `error` saying why, when the text
// nests deeper than `maxDepth` ("nested deeper than 512 levels") or is not JSON
// ("not valid JSON: ..." with the library's line and column). Never throws.
bool ParseJsonGuarded(std::string_view text, nlohmann::json& out, std::string* error = nullptr,
                      int maxDepth = kMaxJsonDepth);

}  // namespace engine
