#pragma once
// Runs a parsed play script against the app, one fixed 1/60 s frame at a time.
// The host is the app (or a fake in tests): it runs frames and answers the
// questions the commands ask; pointer and key events go straight to
// engine::Input, converted from the script's top-left pixels to the engine's
// bottom-left screen space.
//
// Frames per command: wait S -> round(S x 60); frames N -> N; down/move/up,
// key, type -> 1; tap X Y -> 2 (down, frame, up, frame); drag P1 ... Pn -> n + 1
// (down at P1, a move to each later point, then up, one frame after each);
// press NAME -> a tap at the object's centre; a command registered by the game
// (script_extensions.h) -> what it runs. While paused no frame runs: wait and
// frames move the device clock on by their time instead.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "app/script_extensions.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"

namespace Qorbin::App {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // One fixed-step frame: clock, scene, drawing, Input::EndFrame.
    virtual void RunFrame() = 0;
    // Logical screen size in pixels.
    virtual engine::Vec2 ScreenSize() const = 0;
    // App events: to the background (focus lost, then paused), back, quitting.
    virtual void SendPause(bool paused) = 0;
    virtual void SendQuit() = 0;
    virtual engine::DateTime Now() const = 0;
    virtual void SetNow(engine::DateTime now) = 0;
    // The state dump (see state_dump.h).
    virtual nlohmann::json Dump() = 0;
    // Writes a PNG of the last drawn frame; false with `error` set on failure.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // The centre of the active UI object named `name`, in engine screen space
    // (bottom-left origin); nullopt when there is none.
    virtual std::optional<engine::Vec2> FindUiCentre(const std::string& name) = 0;
    // True when the user closed the window: the script stops as after quit.
    virtual bool CloseRequested() const { return false; }
};

struct ScriptOutcome {
    int exitCode = 0;   // 0 ran to the end or quit; 1 an expectation or command failed
                        // (a game command may name another code, e.g. 2)
    bool quit = false;  // the script quit the app (or the window closed)
};

class ScriptDriver : private ScriptRunner {
public:
    // `out` gets dumps without a file; `err` gets failures, each "NAME:LINE: ...".
    ScriptDriver(ScriptHost& host, std::ostream& out, std::ostream& err);

    ScriptOutcome Run(const std::vector<ScriptCommand>& commands, const std::string& scriptName);

    // Script (top-left) to engine (bottom-left) screen pixels for a screen `height` high.
    static engine::Vec2 ToEngine(engine::Vec2 topLeft, float height) { return {topLeft.x, height - topLeft.y}; }

private:
    bool Execute(const ScriptCommand& cmd);  // false: stop (failCode_ is the exit code)
    void Frames(int count);
    void Tap(engine::Vec2 engineScreen);
    bool Fail(const ScriptCommand& cmd, const std::string& message, int exitCode = 1);
    // killat / dumpat / killwrite: the armed dumps that are due now (after a frame, or after a save).
    void FireFrameMarks();
    void DumpAndMaybeDie(const std::string& file, bool die, const char* cause);
    // ScriptRunner, for the game's commands.
    void RunFrames(int count) override { Frames(count); }
    float ScreenHeight() const override { return host_.ScreenSize().y; }
    nlohmann::json Dump() override { return host_.Dump(); }
    bool RunLine(std::string_view line, std::string& error) override;

    ScriptHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    std::string scriptName_;
    bool paused_ = false;
    bool quit_ = false;
    int failCode_ = 1;
    std::string lastFailure_;  // the message of the last Fail, for RunLine
    // Crash tests: the frames the game ran so far (a wait in the background runs none),
    // the dumps armed at a frame count, and the save count that kills.
    struct FrameMark {
        long frame = 0;
        std::string file;
        bool kill = false;
    };
    long framesRun_ = 0;
    std::vector<FrameMark> frameMarks_;
    long savesSeen_ = 0;       // saves completed since the killwrite line
    long killAtSave_ = 0;      // 0: none armed
    std::size_t lastSaveCount_ = 0;
    std::string killWriteFile_;
};

// Writes `dump` as JSON text; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpText(const nlohmann::json& dump, int indent = 2);

}  // namespace Qorbin::App
