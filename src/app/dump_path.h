#pragma once
// Reading the state dump from a script: a dotted path picks a value out of the
// dump, and an expectation compares it with a JSON value.
//
// Path segments, left to right:
//   a key of an object                   "level.foundWords"
//   an index into an array (-1: last)    "ui.0.name", "log.-1"
//   on an array, a word that is not a number picks the first element whose
//   "name" is that word                  "ui.clickButton.text"
//   "length" on an array, object or string without such a key: its size.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/script.h"

namespace Qorbin::App {

// The value at `path` (empty path: the whole dump), or nullopt when a segment is missing.
std::optional<nlohmann::json> ResolveDumpPath(const nlohmann::json& dump, std::string_view path);

struct ExpectOutcome {
    bool passed = false;
    std::string message;  // on failure: the expectation, the actual and the expected value
};

// Compares the value at `path` with `expected`:
//   == / !=   JSON equality (1 == 1.0);
//   < > <= >= two numbers, or two strings (byte order);
//   contains  a string holds a substring, an array holds an equal element, or an
//             object has the key.
// A missing path fails every comparison.
ExpectOutcome EvaluateExpect(const nlohmann::json& dump, std::string_view path, ExpectOp op,
                             const nlohmann::json& expected);

}  // namespace Qorbin::App
