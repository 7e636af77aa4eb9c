/*
 * Checks how a script's expectations read the game's state: a dotted path is resolved in a JSON
 * dump, the value found is compared with an expected one, and the dump itself is built from
 * registered sections. The path and comparison tests share one constant dump and change nothing.
 * The section tests work on a registry and a log that are global, so each must leave them as the
 * next test needs them.
 */
#include "app/dump_path.h"

#include <gtest/gtest.h>

#include "app/state_dump.h"
#include "engine/core/log.h"

namespace Qorbin::App {
namespace {

using nlohmann::json;

// Small but with each shape a path can meet: numbers, strings, an array of named objects, an array
// of strings, an empty array and an object with its own "length" key.
const json kDump = json::parse(R"({
  "frame": 120, "time": 2.0, "now": "2026/01/01 09:00:00 AM",
  "ui": [ {"name": "title", "rect": [0, 0, 100, 50], "interactable": false, "text": "Crumbelle"},
          {"name": "clickButton", "rect": [10, 20, 300, 120], "interactable": true, "text": "Clicks: 2"} ],
  "level": {"foundWords": ["bun", "cake"], "length": 99},
  "log": []
})");

TEST(DumpPath, Resolves) {
    struct Case {
        const char* path;
        json value;
    };
    // An array element is reached by index, by a negative index from the end (-1 is clickButton)
    // or by its "name". "length" gives the size of an array or the characters of a string, 22 for
    // the time.
    const Case cases[] = {
        {"frame", 120},
        {"ui.0.name", "title"},
        {"ui.1.rect.2", 300},
        {"ui.-1.text", "Clicks: 2"},
        {"ui.clickButton.interactable", true},
        {"ui.length", 2},
        {"level.foundWords.length", 2},
        {"level.length", 99},  // a real key wins over the size
        {"now.length", 22},
        {"log", json::array()},
    };
    for (const auto& c : cases) {
        auto v = ResolveDumpPath(kDump, c.path);
        ASSERT_TRUE(v) << c.path;
        EXPECT_EQ(*v, c.value) << c.path;
    }
    // An empty path means the whole dump.
    EXPECT_EQ(*ResolveDumpPath(kDump, ""), kDump);
}

TEST(DumpPath, MissingSegments) {
    // With two entries in "ui", 2 is one past the end and -3 one before the start. An empty
    // segment, as in "ui..name" or "level.", finds nothing either.
    for (const char* path : {"nothing", "ui.2", "ui.-3", "ui.nobody", "frame.x", "ui.0.name.first", "ui..name",
                             "level."}) {
        EXPECT_FALSE(ResolveDumpPath(kDump, path)) << path;
    }
}

TEST(Expect, Comparisons) {
    struct Case {
        const char* path;
        ExpectOp op;
        json value;
        bool passes;
    };
    // Numbers compare by value, so 120 equals 120.0 but not the string "120". Contains looks for a
    // substring, an array element or an object key, depending on the value found.
    const Case cases[] = {
        {"frame", ExpectOp::Equal, 120, true},
        {"frame", ExpectOp::Equal, 120.0, true},
        {"frame", ExpectOp::Equal, "120", false},
        {"frame", ExpectOp::NotEqual, 121, true},
        {"time", ExpectOp::Less, 2.5, true},
        {"time", ExpectOp::Greater, 2, false},
        {"time", ExpectOp::GreaterEqual, 2, true},
        {"frame", ExpectOp::LessEqual, 119, false},
        {"now", ExpectOp::Less, "2026/01/02", true},
        {"now", ExpectOp::Less, 3, false},  // no ordering between a string and a number
        {"ui.0.text", ExpectOp::Contains, "umb", true},
        {"ui.0.text", ExpectOp::Contains, "cake", false},
        {"level.foundWords", ExpectOp::Contains, "cake", true},
        {"level.foundWords", ExpectOp::Contains, "pie", false},
        {"level", ExpectOp::Contains, "foundWords", true},
        {"frame", ExpectOp::Contains, 1, false},
        {"missing", ExpectOp::NotEqual, 1, false},  // a missing value fails even !=
    };
    for (const auto& c : cases) {
        auto r = EvaluateExpect(kDump, c.path, c.op, c.value);
        EXPECT_EQ(r.passed, c.passes) << c.path << " " << ToString(c.op) << " " << c.value.dump();
        // The message is filled exactly when the check fails.
        EXPECT_EQ(r.message.empty(), c.passes);
    }
}

TEST(Expect, FailureShowsBothSides) {
    auto r = EvaluateExpect(kDump, "ui.clickButton.text", ExpectOp::Equal, "Clicks: 3");
    ASSERT_FALSE(r.passed);
    EXPECT_NE(r.message.find("actual:   \"Clicks: 2\""), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("expected: == \"Clicks: 3\""), std::string::npos) << r.message;
    auto missing = EvaluateExpect(kDump, "level.score", ExpectOp::Equal, 1);
    EXPECT_NE(missing.message.find("missing"), std::string::npos) << missing.message;
}

class StateDumpTest : public ::testing::Test {
protected:
    // The registry is static, so sections left behind would show up in the next test's dump.
    void TearDown() override { StateDump::Clear(); }
};

TEST_F(StateDumpTest, SectionsInRegistrationOrderAndReplaced) {
    StateDump::Register("profile", [] { return json{{"coins", 5}}; });
    StateDump::Register("level", [] { return json{{"number", 1}}; });
    // Registering a name again swaps its function but keeps its place: "profile" stays first and
    // now gives 7.
    StateDump::Register("profile", [] { return json{{"coins", 7}}; });
    EXPECT_EQ(StateDump::SectionNames(), (std::vector<std::string>{"profile", "level"}));
    json d = StateDump::Build({{"frame", 3}});
    EXPECT_EQ(d["frame"], 3);
    EXPECT_EQ(d["profile"]["coins"], 7);
    EXPECT_EQ(d["level"]["number"], 1);
    StateDump::Unregister("level");
    EXPECT_FALSE(StateDump::Build({}).contains("level"));
}

TEST_F(StateDumpTest, ThrowingSectionDoesNotHideOthers) {
    // The exception's text becomes the section's "error" value, and the build goes on to the next
    // section.
    StateDump::Register("broken", []() -> json { throw std::runtime_error("no level loaded"); });
    StateDump::Register("fine", [] { return json(1); });
    json d = StateDump::Build({});
    EXPECT_EQ(d["broken"]["error"], "no level loaded");
    EXPECT_EQ(d["fine"], 1);
    EXPECT_TRUE(engine::Log::RecentContains("State dump section broken failed"));
}

TEST_F(StateDumpTest, RecentLogKeepsTheLastLines) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::ClearRecent();
    for (int i = 0; i < 250; ++i) engine::Log::Info("line " + std::to_string(i));
    engine::Log::Warning("careful");
    json log = StateDump::RecentLog();
    ASSERT_EQ(log.size(), 200u);
    EXPECT_EQ(log[0], "[log] line 51");
    EXPECT_EQ(log[199], "[warning] careful");
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace Qorbin::App
