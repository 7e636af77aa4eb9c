#pragma once
// The running app: opens storage, the log file, resources, the display, sound
// and the platform, builds the one scene, then runs either the real-time loop
// (windowed), the fixed-step loop (headless), a play script or the frame
// benchmark. One frame is: events -> clock advance -> scene.Frame() -> render
// pipeline -> Input::EndFrame().

#include <memory>
#include <optional>
#include <string>

#include "app/frame_bench.h"
#include "app/options.h"
#include "app/script_driver.h"

namespace engine {
class Clock;
class EventPump;
class PlayerPrefs;
class Resources;
class Scene;
class Storage;
class TweenManager;
class UiPass;
class Video;
}  // namespace engine

namespace Qorbin::App {

class App : public ScriptHost {
public:
    // `argv0` helps find the assets beside the executable.
    App(Options options, std::string argv0);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Everything up to a built scene. 0 when ready; else the exit code, with a
    // message on stderr (2: a bad option value, 1: the app cannot start).
    int Start();
    // Runs the mode the options ask for; returns the process exit code.
    int Run();
    // The --script file's text, already read (ReadScriptFile); without it Run() reads the file.
    void SetScriptText(std::string text) { scriptText_ = std::move(text); }

    // ScriptHost
    void RunFrame() override;
    engine::Vec2 ScreenSize() const override;
    void SendPause(bool paused) override;
    void SendQuit() override;
    engine::DateTime Now() const override;
    void SetNow(engine::DateTime now) override;
    nlohmann::json Dump() override;
    bool Screenshot(const std::string& path, std::string& error) override;
    std::optional<engine::Vec2> FindUiCentre(const std::string& name) override;
    bool CloseRequested() const override { return closeRequested_; }

    engine::Scene& scene() { return *scene_; }
    engine::Clock& clock() { return *clock_; }

private:
    bool OpenStorage();
    void RegisterAppSections();
    // The real-time loop until the window closes (or a signal in headless mode).
    int RunLoop();
    int RunScript();
    int RunBenchmark();
    // One frame advancing the clock by `seconds`.
    void Frame(float seconds);
    // A frame the bench records: logic and drawing timed apart. Kept out of line
    // so `valgrind --tool=callgrind --toggle-collect='*TimedFrame*'` counts only these.
    void TimedFrame(float seconds);
    // Window events and lifecycle; sets closeRequested_ on quit.
    void PumpEvents();
    // The system is short of memory: the pictures' and glyphs' caches go (between frames).
    void DropCaches();
    void Shutdown();

    Options options_;
    std::string argv0_;
    std::string assetsDir_;
    std::optional<std::string> scriptText_;
    std::unique_ptr<engine::Clock> clock_;
    std::unique_ptr<engine::Storage> storage_;
    std::unique_ptr<engine::PlayerPrefs> prefs_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::Video> video_;
    std::unique_ptr<engine::EventPump> pump_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::TweenManager> tweens_;
    std::unique_ptr<engine::UiPass> uiPass_;
    std::unique_ptr<FrameBench> bench_;  // --bench-frames only
    bool closeRequested_ = false;
    // --bench-frames: "first frame done" is printed (and flushed) once the first frame has run,
    // so a bench can time the start from outside through the pipe.
    bool firstFrameSaid_ = false;
    // Headless scripts draw only for a screenshot: the picture is never seen otherwise,
    // and the software renderer is most of a frame's cost.
    bool drawEveryFrame_ = true;
    bool started_ = false;
    bool shutDown_ = false;
};

}  // namespace Qorbin::App
