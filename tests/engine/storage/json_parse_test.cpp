#include "engine/storage/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParse, DepthCountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"1", 0},
        {"{}", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"(["[[[[", "]]"])", 1},
        {R"(["\"[[[", {}])", 2},      // an escaped quote does not end the string
        {R"(["\\", [[]]])", 3},       // an escaped backslash does
        {"]]]][", 1},                 // stray closers never go below zero
        {Nested(47000), 513},         // counting stops past the bound
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNestingDepth(c.text), c.depth) << c.text.substr(0, 40);
}

TEST(JsonParse, GuardedParseRefusesDeepTextAndReportsBadText) {
    struct Case {
        std::string text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {R"({"coinAmount": 3})", true, ""},
        {Nested(512), true, ""},
        {Nested(513), false, "nested deeper than 512 levels"},
        {Nested(47000), false, "nested deeper than 512 levels"},
        {"{\"a\": ", false, "not valid JSON: parse error at line 1"},
    };
    for (const Case& c : cases) {
        nlohmann::json value;
        std::string error;
        EXPECT_EQ(ParseJsonGuarded(c.text, value, &error), c.ok) << c.text.substr(0, 40);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(value.is_discarded(), !c.ok);
        if (c.ok) nlohmann::json copy = value;  // a value it returns can be copied and printed
    }
}

}  // namespace
}  // namespace engine
