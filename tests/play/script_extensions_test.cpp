// Commands the game registers with the script driver: checked when the script
// is parsed, run through the driver's frames, failing with their own exit code.

#include "app/script_extensions.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/script.h"
#include "app/script_driver.h"
#include "engine/input/input.h"

namespace Qorbin::App {
namespace {

using engine::Vec2;

// A host that counts frames and what the pointer did in each.
class CountingHost : public ScriptHost {
public:
    void RunFrame() override {
        auto& in = engine::Input::Get();
        // The bool counts as 0 or 1, so this adds up the frames in which a press began, not those
        // in which the pointer was held.
        downs += in.GetMouseButtonDown();
        ups += in.GetMouseButtonUp();
        ++frames;
        in.EndFrame();
    }
    Vec2 ScreenSize() const override { return {1080, 2340}; }
    void SendPause(bool) override {}
    void SendQuit() override {}
    engine::DateTime Now() const override { return now; }
    void SetNow(engine::DateTime n) override { now = n; }
    nlohmann::json Dump() override { return {{"frame", frames}}; }
    bool Screenshot(const std::string&, std::string&) override { return true; }
    std::optional<Vec2> FindUiCentre(const std::string&) override { return std::nullopt; }

    int frames = 0, downs = 0, ups = 0;
    engine::DateTime now = engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
};

class ScriptExtensionsTest : public ::testing::Test {
protected:
    // The registry is reached through static calls and outlives the fixture, and the run function
    // captures this. The name must therefore be unregistered in the destructor, or a later script
    // could call into a destroyed fixture.
    ScriptExtensionsTest() {
        engine::Input::Get().Reset();
        // "poke N": a tap, then N more frames; N = 0 fails with exit code 2.
        ScriptExtensions::Register(
            "poke", {"poke N",
                     [](const ScriptExtension::Args& args) -> std::string {
                         // Called while the script is parsed. An empty string accepts the
                         // arguments; other text becomes the parse error, with the line number put
                         // in front.
                         return args.size() == 1 ? "" : "poke needs N";
                     },
                     [this](const ScriptExtension::Args& args, ScriptRunner& run) {
                         ++runs;
                         heightSeen = run.ScreenHeight();
                         // args[0] exists because the check at parse time let through exactly one
                         // argument.
                         int n = std::stoi(args[0]);
                         // Returns before any input or frame, so a failing poke leaves the frame
                         // count untouched. Code 2 differs from the 1 the driver uses for its own
                         // failures.
                         if (n == 0) return ExtensionResult::Fail("poke 0: nothing to poke", 2);
                         engine::Input::Get().PointerDown({10, 10});
                         // A frame has to run between press and release, so that the host sees
                         // them apart; the release is seen in the first of the n frames that
                         // follow.
                         run.RunFrames(1);
                         engine::Input::Get().PointerUp();
                         run.RunFrames(n);
                         return ExtensionResult{};
                     }});
    }
    ~ScriptExtensionsTest() override {
        ScriptExtensions::Unregister("poke");
        engine::Input::Get().Reset();
    }

    ScriptOutcome Play(const std::string& text) {
        ScriptParse parsed = ParseScript(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        ScriptDriver driver(host, out, err);
        return driver.Run(parsed.commands, "t.script");
    }

    CountingHost host;
    std::ostringstream out, err;
    int runs = 0;
    float heightSeen = 0;
};

TEST_F(ScriptExtensionsTest, RunsThroughTheDriversFrames) {
    // 2 frames, then 1 for the press and 3 after the release: 6 in all. Parsing only checks the
    // arguments, so the command's function runs once.
    ScriptOutcome outcome = Play("frames 2\npoke 3\nexpect frame == 6\n");
    EXPECT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(host.downs, 1);
    EXPECT_EQ(host.ups, 1);
    EXPECT_EQ(heightSeen, 2340);
}

TEST_F(ScriptExtensionsTest, BadArgumentsStopTheParse) {
    ScriptParse parsed = ParseScript("wait 1\npoke\n");
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, "line 2: poke needs N");
    // One bad line drops the commands before it as well, here the valid wait.
    EXPECT_TRUE(parsed.commands.empty());
    // Unregistered names stay unknown.
    ScriptExtensions::Unregister("poke");
    EXPECT_EQ(ParseScript("poke 1\n").error, "line 1: unknown command 'poke'");
}

TEST_F(ScriptExtensionsTest, FailureCarriesItsExitCodeAndStopsTheScript) {
    ScriptOutcome outcome = Play("poke 0\nframes 5\n");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(host.frames, 0);
    EXPECT_NE(err.str().find("t.script:1: poke 0: nothing to poke"), std::string::npos) << err.str();
}

TEST_F(ScriptExtensionsTest, RefusedWhileInTheBackground) {
    ScriptOutcome outcome = Play("pause\npoke 1\n");
    EXPECT_EQ(outcome.exitCode, 1);
    // The driver refuses before it calls the command's function, so exit code 1 is its own and not
    // one from poke.
    EXPECT_EQ(runs, 0);
    EXPECT_NE(err.str().find("the app is paused"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace Qorbin::App
