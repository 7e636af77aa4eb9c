#pragma once
// Characters of UTF-8 text, for game code that counts or compares letters:
// one unit per code point, so "É" is one letter, not two bytes.
//
//   engine::Utf8::Split("CAFÉ")  -> {"C", "A", "F", "É"}
//   engine::Utf8::Count("CAFÉ")  -> 4
//
// A byte that does not start a well-formed sequence (a stray continuation byte,
// a cut-off, overlong or surrogate sequence, anything past U+10FFFF) is a unit
// of its own: nothing is dropped or merged, and joining the units gives the text back.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

// Bytes of the unit starting at `at` (1 to 4; 0 when `at` is at or past the end).
std::size_t UnitLength(std::string_view text, std::size_t at);
// The text's units in order, each as its own bytes.
std::vector<std::string> Split(std::string_view text);
// Number of units.
int Count(std::string_view text);

}  // namespace engine::Utf8
