/*
 * Runs small scripts through the real parser and ScriptDriver against a fake host, then checks
 * what each frame saw, which events were sent and what was printed. The driver puts its input into
 * the shared Input object, and the host copies that state on every RunFrame, so a test can tell in
 * which frame a press, move or key arrived. Input is reset around each test because it outlives
 * the fixture. The tests for killing the process run their script in a child and can judge it only
 * by the files it leaves.
 */
#include "app/script_driver.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/storage/storage.h"

namespace Qorbin::App {
namespace {

using engine::Input;
using engine::Vec2;
using nlohmann::json;

// A death test's child: started afresh from the test binary where that is safe with
// threads, forked where the binary runs under a user-mode emulator (qemu cannot exec
// a foreign binary again without the host's binfmt registration).
void UseDeathTestStyleForThisHost() {
#ifdef CRUMBELLE_TESTS_EMULATED
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
}

// What the app saw in one frame.
struct FrameSeen {
    // Down and up mark the frame in which the button changes, while held tells whether it is
    // pressed during the frame.
    bool down = false, held = false, up = false;
    Vec2 position;
    bool keyH = false;
    std::string typed;
};

// A host that records each frame's input, like a behaviour reading Input would.
class FakeHost : public ScriptHost {
public:
    // The state is copied before EndFrame closes the frame, as a behaviour would read it. The hook
    // runs last, so frames.size() already counts the current frame when it is called.
    void RunFrame() override {
        auto& in = Input::Get();
        frames.push_back({in.GetMouseButtonDown(), in.GetMouseButton(), in.GetMouseButtonUp(), in.mousePosition(),
                          in.GetKeyDown(engine::Key::H), in.inputString()});
        in.EndFrame();
        if (onFrame) onFrame();
    }
    Vec2 ScreenSize() const override { return {1080, 2340}; }
    void SendPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void SendQuit() override { events.push_back("quit"); }
    engine::DateTime Now() const override { return now; }
    void SetNow(engine::DateTime n) override { now = n; }
    // The frame number is the count of recorded frames, so clearing the list also sets it back to
    // 0 for "expect frame".
    json Dump() override { return {{"frame", frames.size()}, {"ui", ui}}; }
    // The error text is filled in on success too; only the return value tells whether the
    // screenshot worked.
    bool Screenshot(const std::string& path, std::string& error) override {
        shots.push_back(path);
        error = "no renderer";
        return screenshotWorks;
    }
    // Centres use the engine's coordinates with y growing upwards, unlike the top-left coordinates
    // written in a script.
    std::optional<Vec2> FindUiCentre(const std::string& name) override {
        auto it = centres.find(name);
        if (it == centres.end()) return std::nullopt;
        return it->second;
    }

    std::vector<FrameSeen> frames;
    std::vector<std::string> events, shots;
    engine::DateTime now = engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
    std::map<std::string, Vec2> centres;
    json ui = json::array();
    bool screenshotWorks = true;
    std::function<void()> onFrame;
};

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Get().Reset(); }
    void TearDown() override { Input::Get().Reset(); }

    // Each call makes a new driver, so a pause does not carry over, but host, out and err keep
    // what earlier calls in the same test left. A parse error is recorded as a failure and the run
    // still goes on with the parsed commands.
    ScriptOutcome Run(const std::string& script) {
        auto parsed = ParseScript(script);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        ScriptDriver driver(host, out, err);
        return driver.Run(parsed.commands, "t.script");
    }

    FakeHost host;
    std::ostringstream out, err;
};

TEST_F(ScriptDriverTest, FramesPerCommand) {
    struct Case {
        const char* script;
        std::size_t frames;
    };
    // One second is 60 frames. A tap takes one frame down and one up, and a drag takes one frame
    // for each point plus one for the release, so three points give 4. Text arrives whole in a
    // single frame, while dump, expect and now run no frame at all, which is why frame is still 0
    // in the last case.
    const Case cases[] = {
        {"wait 1", 60},        {"frames 7", 7},          {"down 1 1\nmove 2 2\nup", 3},
        {"tap 5 5", 2},        {"drag 0 0 1 1 2 2", 4},  {"key H", 1},
        {"type abc", 1},       {"dump\nexpect frame == 0\nnow 2026/01/01 10:00:00 AM", 0},
    };
    for (const auto& c : cases) {
        // The host is shared by all cases, so frames left from the one before would spoil both the
        // count and "expect frame == 0".
        host.frames.clear();
        EXPECT_EQ(Run(c.script).exitCode, 0) << c.script << "\n" << err.str();
        EXPECT_EQ(host.frames.size(), c.frames) << c.script;
    }
}

TEST_F(ScriptDriverTest, TapConvertsTopLeftToBottomLeft) {
    ASSERT_EQ(Run("tap 100 340").exitCode, 0);
    ASSERT_EQ(host.frames.size(), 2u);
    EXPECT_TRUE(host.frames[0].down);
    EXPECT_FALSE(host.frames[0].up);
    // The script measures y from the top: 2340 - 340 = 2000 from the bottom.
    EXPECT_EQ(host.frames[0].position, Vec2(100, 2000));
    EXPECT_TRUE(host.frames[1].up);
    EXPECT_FALSE(host.frames[1].down);
}

TEST_F(ScriptDriverTest, DragMovesThroughEveryPoint) {
    ASSERT_EQ(Run("drag 10 0 20 2340 30 1170").exitCode, 0);
    ASSERT_EQ(host.frames.size(), 4u);
    EXPECT_TRUE(host.frames[0].down);
    // The y values flip to 2340 - 0 = 2340, 2340 - 2340 = 0 and 2340 - 1170 = 1170, so both screen
    // edges and the middle are covered.
    EXPECT_EQ(host.frames[0].position, Vec2(10, 2340));
    EXPECT_EQ(host.frames[1].position, Vec2(20, 0));
    EXPECT_TRUE(host.frames[2].held);
    EXPECT_EQ(host.frames[2].position, Vec2(30, 1170));
    EXPECT_TRUE(host.frames[3].up);
}

TEST_F(ScriptDriverTest, KeysAndTextReachTheFrame) {
    // The accented letter takes more than one byte in UTF-8, so it shows that text is passed on
    // whole. The key must be gone again in the second frame, when the text arrives.
    ASSERT_EQ(Run("key H\ntype hé").exitCode, 0);
    EXPECT_TRUE(host.frames[0].keyH);
    EXPECT_FALSE(host.frames[1].keyH);
    EXPECT_EQ(host.frames[1].typed, "hé");
}

TEST_F(ScriptDriverTest, PressTapsTheCentreOfTheNamedObject) {
    host.centres["playButton"] = {540, 300};
    ASSERT_EQ(Run("press playButton").exitCode, 0);
    ASSERT_EQ(host.frames.size(), 2u);
    EXPECT_TRUE(host.frames[0].down);
    // The centre is used as found; flipping it like a script coordinate would give 2340 - 300 =
    // 2040.
    EXPECT_EQ(host.frames[0].position, Vec2(540, 300));

    host.frames.clear();
    // An unknown name ends the script at that line, so the wait after it adds no frames.
    EXPECT_EQ(Run("press ghost\nwait 1").exitCode, 1);
    EXPECT_TRUE(host.frames.empty());
    EXPECT_NE(err.str().find("t.script:1: press: no active UI object named 'ghost'"), std::string::npos) << err.str();
}

TEST_F(ScriptDriverTest, PauseStopsFramesButTheClockGoesOn) {
    // While paused, time passes without frames: 3600 s from wait and 60 / 60 = 1 s from frames
    // move noon to 01:00:01 PM. The two unpaused frames add nothing here, because the fake's
    // RunFrame leaves its clock alone.
    ASSERT_EQ(Run("frames 1\npause\nwait 3600\nframes 60\nresume\nframes 1").exitCode, 0);
    EXPECT_EQ(host.frames.size(), 2u);
    EXPECT_EQ(host.events, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(host.now.ToGameString(), "2026/03/01 01:00:01 PM");
}

TEST_F(ScriptDriverTest, InputWhilePausedFails) {
    EXPECT_EQ(Run("pause\ntap 1 1").exitCode, 1);
    EXPECT_NE(err.str().find("t.script:2:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("paused"), std::string::npos) << err.str();
}

TEST_F(ScriptDriverTest, QuitEndsTheRun) {
    // The last line would fail if it were reached, so exit code 0 also proves that nothing after
    // quit is run.
    auto outcome = Run("frames 2\nquit\nframes 5\nexpect frame == 99");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.quit);
    EXPECT_EQ(host.frames.size(), 2u);
    EXPECT_EQ(host.events, (std::vector<std::string>{"quit"}));
}

TEST_F(ScriptDriverTest, FailedExpectStopsWithBothSides) {
    auto outcome = Run("frames 3\nexpect frame == 4\nframes 10");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(host.frames.size(), 3u);
    EXPECT_NE(err.str().find("t.script:2: expect frame == 4"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("actual:   3"), std::string::npos) << err.str();
}

TEST_F(ScriptDriverTest, DumpToStdoutAndToFile) {
    auto file = std::filesystem::temp_directory_path() / "crumbelle_driver_dump.json";
    std::filesystem::remove(file);
    // Only the first dump may go to out. If the one with a path were printed as well, out would
    // hold two JSON values and the parse below would fail.
    ASSERT_EQ(Run("frames 2\ndump\ndump " + file.string()).exitCode, 0);
    EXPECT_EQ(json::parse(out.str())["frame"], 2);
    std::ifstream in(file);
    EXPECT_EQ(json::parse(in)["frame"], 2);
    std::filesystem::remove(file);

    EXPECT_EQ(Run("dump /nonexistent-dir/x.json").exitCode, 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

TEST_F(ScriptDriverTest, ScreenshotFailureNamesTheFile) {
    host.screenshotWorks = false;
    EXPECT_EQ(Run("screenshot a.png").exitCode, 1);
    EXPECT_NE(err.str().find("t.script:1: screenshot a.png: no renderer"), std::string::npos) << err.str();
}

// The crash test's marks: a dump at a frame, a dump and SIGKILL at a frame, or right after the
// N-th save from the line on (inside the frame that saves: the frames before it are counted).
TEST_F(ScriptDriverTest, CrashMarksDumpAndKill) {
    UseDeathTestStyleForThisHost();
    const auto dir = std::filesystem::temp_directory_path() / "crumbelle_driver_marks";
    // In the "threadsafe" style the child runs this test again from its start up to the death
    // statement, so the setup has to be repeatable.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string at2 = (dir / "at2.json").string(), kill5 = (dir / "kill5.json").string();
    // The frames run in the child, so the parent's host stays empty and the two files are the only
    // evidence. The wait gives 60 frames, enough to reach both marks, and the kill at frame 5
    // comes long before quit.
    EXPECT_EXIT(Run("dumpat 2 " + at2 + "\nkillat 5 " + kill5 + "\nwait 1\nquit"),
                testing::KilledBySignal(SIGKILL), "");
    std::ifstream a(at2), b(kill5);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(json::parse(a)["frame"], 2);
    json killed = json::parse(b);
    EXPECT_EQ(killed["frame"], 5);
    EXPECT_EQ(killed["scriptMark"]["cause"], "frame");
    EXPECT_EQ(killed["scriptMark"]["framesRun"], 5);
    std::filesystem::remove_all(dir);

    // Frames are counted from 1, so a mark at frame 0 is refused, and a kill mark must name the
    // file for its dump.
    EXPECT_FALSE(ParseScript("killat 0 x.json").ok());
    EXPECT_FALSE(ParseScript("killwrite 3").ok());
}

TEST_F(ScriptDriverTest, KillAfterTheNthSave) {
    UseDeathTestStyleForThisHost();
    const auto dir = std::filesystem::temp_directory_path() / "crumbelle_driver_saves";
    std::filesystem::remove_all(dir);
    // Two saves a frame from frame 2 on (one into a new folder): the third save after the
    // line is in frame 3, when two frames have run.
    engine::Storage storage((dir / "storage").string());
    // Makes this storage the current one, so that the driver can count the saves the hook makes
    // below.
    engine::Storage::SetCurrent(&storage);
    host.onFrame = [&] {
        if (host.frames.size() < 2) return;
        // Frame 2 makes saves 1 and 2, so the third is this write in frame 3. That frame has not
        // finished, hence framesRun is 2.
        storage.WriteAllText("Events/a.json", "{}");
        storage.WriteAllText("b.json", "{}");
    };
    const std::string save3 = (dir / "save3.json").string();
    EXPECT_EXIT(Run("frames 1\nkillwrite 3 " + save3 + "\nwait 1\nquit"), testing::KilledBySignal(SIGKILL), "");
    std::ifstream c(save3);
    ASSERT_TRUE(c);
    json saved = json::parse(c);
    EXPECT_EQ(saved["scriptMark"]["cause"], "save");
    EXPECT_EQ(saved["scriptMark"]["saves"], 3);
    EXPECT_EQ(saved["scriptMark"]["framesRun"], 2);
    // The storage is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    engine::Storage::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Qorbin::App
