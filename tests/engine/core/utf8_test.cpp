// Letters of UTF-8 text: one unit per code point; malformed bytes stand alone.
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Each case checks Split, Count and that the units join back into the input. Malformed text is
// split up rather than repaired or dropped.
TEST(Utf8, SplitsIntoCodePointsAndMalformedBytesStandAlone) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> units;
    };
    // Some literals are broken before A or B because those are hex digits: written together, they
    // would be read as part of the escape. In "cut-off before ascii", E2 needs two continuation
    // bytes but A follows the first, so E2 and 82 each stand alone and A stays intact.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"ascii", "SEAT", {"S", "E", "A", "T"}},
        {"two-byte", "CAF\xC3\x89", {"C", "A", "F", "\xC3\x89"}},               // CAFÉ
        {"three-byte", "\xE2\x82\xAC" "A", {"\xE2\x82\xAC", "A"}},              // €A
        {"four-byte", "\xF0\x9F\x8D\xB0!", {"\xF0\x9F\x8D\xB0", "!"}},          // a shortcake, !
        {"stray continuation", "A\x89" "B", {"A", "\x89", "B"}},
        {"cut-off at the end", "A\xC3", {"A", "\xC3"}},
        {"cut-off before ascii", "\xE2\x82" "A", {"\xE2", "\x82", "A"}},
        {"overlong", "\xC0\xAF", {"\xC0", "\xAF"}},
        {"overlong three-byte", "\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}},
        {"surrogate", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},
        {"never a lead", "\xFF" "A", {"\xFF", "A"}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {"\xF4\x8F\xBF\xBF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> units = Utf8::Split(c.text);
        EXPECT_EQ(units, c.units);
        // Count must agree with Split on malformed input too.
        EXPECT_EQ(Utf8::Count(c.text), int(c.units.size()));
        std::string joined;
        for (const std::string& u : units) joined += u;
        EXPECT_EQ(joined, c.text) << "nothing dropped or merged";
    }
    // An index at the end of the text gives length 0, not a read past it.
    EXPECT_EQ(Utf8::UnitLength("A", 1), 0u);
    // The length is in bytes: a lead byte and its continuation make one unit of 2.
    EXPECT_EQ(Utf8::UnitLength("\xC3\x89", 0), 2u);
}

}  // namespace
}  // namespace engine
