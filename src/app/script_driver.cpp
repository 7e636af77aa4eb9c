/*
 * Carries out parsed commands one by one, turning them into input events, host frames and dumps.
 * Run and RunLine both feed Execute, so the pause state, frame count and armed dumps are shared
 * between the script and the lines a game command runs. Input is sent first and Frames then lets
 * the game see it; Frames is the one place that runs host frames, and it checks the armed marks
 * after each. A failure goes through Fail, which keeps the message and exit code for whoever
 * called Execute.
 */
#include "app/script_driver.h"

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <ostream>

#include "app/dump_path.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/storage/storage.h"

namespace Qorbin::App {

std::string DumpText(const nlohmann::json& dump, int indent) {
    return dump.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The host and both streams are held by reference and must outlive the driver.
ScriptDriver::ScriptDriver(ScriptHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {}

ScriptOutcome ScriptDriver::Run(const std::vector<ScriptCommand>& commands, const std::string& scriptName) {
    scriptName_ = scriptName;
    ScriptOutcome outcome;
    for (const auto& cmd : commands) {
        // A closed window ends the script like a quit, with exit code 0, and the remaining
        // commands are skipped.
        if (host_.CloseRequested()) {
            quit_ = true;
            break;
        }
        if (!Execute(cmd)) {
            outcome.exitCode = failCode_;
            break;
        }
        if (quit_) break;
    }
    outcome.quit = quit_;
    // The observer installed by killwrite captures this, so it must not stay registered once the
    // run is over. killAtSave_ is nonzero exactly when one was armed, as the parser demands N >=
    // 1.
    if (killAtSave_ != 0) engine::Storage::SetFolderSyncObserver(nullptr);
    return outcome;
}

// Returns false so that Execute can report and stop in one statement. Execute gives back only a
// bool, so the exit code and message are left in failCode_ and lastFailure_.
bool ScriptDriver::Fail(const ScriptCommand& cmd, const std::string& message, int exitCode) {
    failCode_ = exitCode;
    lastFailure_ = message;
    err_ << scriptName_ << ":" << cmd.line << ": " << message << '\n';
    err_.flush();
    engine::Log::Error("Script " + scriptName_ + ":" + std::to_string(cmd.line) + " failed: " + cmd.source);
    return false;
}

// Called by game commands while Run is still inside Execute. A parse error runs nothing; a command
// that fails leaves the effects of those before it.
bool ScriptDriver::RunLine(std::string_view line, std::string& error) {
    ScriptParse parse = ParseScript(line);
    if (!parse.ok()) {
        error = parse.error;
        return false;
    }
    for (const ScriptCommand& cmd : parse.commands) {
        if (!Execute(cmd)) {
            error = lastFailure_;
            return false;
        }
    }
    return true;
}

void ScriptDriver::Frames(int count) {
    if (paused_) {
        // In the background the game does not run, but the device's time goes on.
        host_.SetNow(host_.Now().AddSeconds(count / 60.0));
        return;
    }
    // The host is asked before each frame, so closing the window cuts a long wait short.
    for (int i = 0; i < count && !host_.CloseRequested(); ++i) {
        host_.RunFrame();
        ++framesRun_;
        if (!frameMarks_.empty()) FireFrameMarks();
    }
}

// Fires each mark whose frame has been reached. Being called on arming too, it fires a mark for a
// frame already passed at once.
void ScriptDriver::FireFrameMarks() {
    for (std::size_t i = 0; i < frameMarks_.size();) {
        if (frameMarks_[i].frame > framesRun_) {
            ++i;
            continue;
        }
        // Copied before erasing, since a reference would dangle. The index stays put because erase
        // moves the next mark into this place.
        FrameMark mark = frameMarks_[i];
        frameMarks_.erase(frameMarks_.begin() + static_cast<std::ptrdiff_t>(i));
        DumpAndMaybeDie(mark.file, mark.kill, "frame");
    }
}

void ScriptDriver::DumpAndMaybeDie(const std::string& file, bool die, const char* cause) {
    // The memory side of a crash test: what the game holds at this instant, and where
    // the script stood. A kill is SIGKILL: no exit handler, no save, as a phone does it.
    nlohmann::json dump = host_.Dump();
    // "saves" counts from the latest killwrite line and is 0 if there was none.
    dump["scriptMark"] = {{"cause", cause}, {"framesRun", framesRun_}, {"saves", savesSeen_}, {"paused", paused_}};
    {
        // The inner block closes the file, and so flushes it, before the kill. SIGKILL runs no
        // destructors, so text still in the buffer would be lost.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << DumpText(dump) << '\n';
    }
    if (die) ::kill(::getpid(), SIGKILL);
}

// Takes engine coordinates. Press and release fall in separate frames, so the game gets a frame
// with the pointer down and another after it is up.
void ScriptDriver::Tap(engine::Vec2 p) {
    auto& input = engine::Input::Get();
    input.PointerDown(p);
    Frames(1);
    input.PointerUp();
    Frames(1);
}

bool ScriptDriver::Execute(const ScriptCommand& cmd) {
    auto& input = engine::Input::Get();
    float height = host_.ScreenSize().y;
    // Flips y using the current screen height: at 2340 high, a script y of 100 becomes 2240. The
    // parser guarantees that the points used below exist.
    auto at = [&](std::size_t i) { return ToEngine(cmd.points[i], height); };
    bool needsForeground = cmd.kind == CommandKind::Down || cmd.kind == CommandKind::Move ||
                           cmd.kind == CommandKind::Up || cmd.kind == CommandKind::Tap ||
                           cmd.kind == CommandKind::Drag || cmd.kind == CommandKind::Key ||
                           cmd.kind == CommandKind::Type || cmd.kind == CommandKind::Press ||
                           cmd.kind == CommandKind::Extension;
    // Commands that act on the game are refused in the background; waits, clock changes, dumps and
    // expectations still work there.
    if (needsForeground && paused_) return Fail(cmd, cmd.source + ": the app is paused (resume first)");

    switch (cmd.kind) {
        case CommandKind::Wait:
        case CommandKind::Frames: Frames(cmd.frames); return true;
        case CommandKind::Down: input.PointerDown(at(0)); Frames(1); return true;
        case CommandKind::Move: input.PointerMove(at(0)); Frames(1); return true;
        case CommandKind::Up: input.PointerUp(); Frames(1); return true;
        case CommandKind::Tap: Tap(at(0)); return true;
        case CommandKind::Drag:
            input.PointerDown(at(0));
            Frames(1);
            // The first point was used for the press, so moves start at the second. Three points
            // take four frames: press, two moves, release.
            for (std::size_t i = 1; i < cmd.points.size(); ++i) {
                input.PointerMove(at(i));
                Frames(1);
            }
            input.PointerUp();
            Frames(1);
            return true;
        case CommandKind::Key:
            input.KeyDown(cmd.key);
            Frames(1);
            // No frame follows the release, so it is left to the next command that runs one.
            input.KeyUp(cmd.key);
            return true;
        case CommandKind::Type: input.TextTyped(cmd.text); Frames(1); return true;
        case CommandKind::Press: {
            auto centre = host_.FindUiCentre(cmd.text);
            if (!centre) return Fail(cmd, "press: no active UI object named '" + cmd.text + "'");
            // The centre is already in engine space, so it must not go through at(), which would
            // flip it again.
            Tap(*centre);
            return true;
        }
        case CommandKind::Pause:
            // A second pause in a row sends the host nothing; resume is guarded the same way.
            if (!paused_) {
                host_.SendPause(true);
                paused_ = true;
            }
            return true;
        case CommandKind::Resume:
            if (paused_) {
                host_.SendPause(false);
                paused_ = false;
            }
            return true;
        case CommandKind::Quit:
            host_.SendQuit();
            quit_ = true;
            return true;
        case CommandKind::Now: host_.SetNow(cmd.date); return true;
        case CommandKind::Dump: {
            std::string text = DumpText(host_.Dump());
            if (cmd.text.empty()) {
                out_ << text << '\n';
                out_.flush();
                return true;
            }
            std::ofstream file(cmd.text, std::ios::binary | std::ios::trunc);
            file << text << '\n';
            // Also catches a failed open, as writing to such a stream does nothing and leaves it
            // failed.
            if (!file) return Fail(cmd, "dump: cannot write " + cmd.text);
            return true;
        }
        case CommandKind::KillAt:
        case CommandKind::DumpAt:
            frameMarks_.push_back({cmd.frames, cmd.text, cmd.kind == CommandKind::KillAt});
            FireFrameMarks();
            return true;
        case CommandKind::KillWrite:
            killAtSave_ = cmd.frames;
            killWriteFile_ = cmd.text;
            savesSeen_ = 0;
            // The storage's own write count is the baseline for telling one save from the next.
            lastSaveCount_ = engine::Storage::Current().Times().writes;
            // Called after a save's rename and folder flush, before the save is counted.
            engine::Storage::SetFolderSyncObserver([this](const std::string&) {
                // Counts a save once even if the observer is called repeatedly for it. With 10
                // writes so far, the first call matches and raises lastSaveCount_ to 11; further
                // calls still see 10 and are ignored until the save is counted.
                if (engine::Storage::Current().Times().writes == lastSaveCount_) {
                    ++lastSaveCount_;
                    if (++savesSeen_ == killAtSave_) DumpAndMaybeDie(killWriteFile_, true, "save");
                }
            });
            return true;
        case CommandKind::Screenshot: {
            std::string error;
            if (!host_.Screenshot(cmd.text, error)) return Fail(cmd, "screenshot " + cmd.text + ": " + error);
            return true;
        }
        case CommandKind::Expect: {
            auto result = EvaluateExpect(host_.Dump(), cmd.text, cmd.op, cmd.value);
            if (!result.passed) return Fail(cmd, result.message);
            return true;
        }
        case CommandKind::Extension: {
            // The command holds only a name, so the extension may have gone since parsing; that
            // ends in a failure, not a null call.
            const ScriptExtension* extension = ScriptExtensions::Find(cmd.text);
            if (!extension || !extension->run) return Fail(cmd, cmd.text + ": the command is no longer available");
            ExtensionResult result = extension->run(cmd.args, *this);
            // The extension chooses the exit code, which Run returns as the outcome's.
            if (!result.ok) return Fail(cmd, result.message, result.exitCode);
            return true;
        }
    }
    return true;
}

}  // namespace Qorbin::App
