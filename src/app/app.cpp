/*
 * Starts the game's services in dependency order, drives frames through them and takes them down
 * again. Start() opens storage, prefs, resources, clock, display and sound, then builds one scene;
 * Run() picks the benchmark, a script or the real-time loop. All of these end up in Frame(), which
 * steps the scene, draws if wanted and closes the input frame. Quit events, signals and a script's
 * quit meet in closeRequested_, which the loops check. Shutdown() does its work once, however many
 * paths reach it.
 */
#include "app/app.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/app_paths.h"
#include "app/demo_scene.h"
#include "app/game_scene.h"
#include "app/state_dump.h"
#include "app/tool_scenes.h"
#include "app/ui_dump.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/display_check.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/platform.h"
#include "engine/render/font.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_pass.h"
#include "profile/comfort_settings.h"

namespace Qorbin::App {
namespace {

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

// The longest step the real-time loop takes: after a stall (a dragged window,
// a breakpoint) the game slows down instead of jumping.
constexpr float kMaxRealStep = 0.1f;

// How to play where no window can open.
constexpr const char* kHeadlessHint =
    "to play without one, add --headless --script FILE (README, \"Command line and script driver\")";

// The handler only sets this flag, as little else may be done inside a signal handler;
// PumpEvents() reads it on its next call.
std::atomic<bool> gSignalled{false};
extern "C" void OnSignal(int) { gSignalled = true; }

// The previous run's log is kept beside the new one. Whatever stands at the log's
// name (a FIFO, a symlink) is moved aside the same way, unopened, so the new log is a file.
void OpenLogFile(engine::Storage& storage) {
    if (storage.Present("Player.log")) storage.Rename("Player.log", "Player-prev.log");
    // Without a path for the name, no log file is set and the start goes on.
    if (auto path = storage.PathOf("Player.log")) engine::Log::SetFile(*path);
}

}  // namespace

// Opens nothing; the work and its failures belong to Start().
App::App(Options options, std::string argv0) : options_(std::move(options)), argv0_(std::move(argv0)) {}

// Covers callers that use Start() and RunFrame() without Run(), and a Start() that stopped
// halfway.
App::~App() { Shutdown(); }

// A directory given in the options wins over the default one. The storage becomes current only
// after it proved valid, and the log file is opened last because it lives inside it.
bool App::OpenStorage() {
    std::string dir = options_.storage.empty() ? DefaultStorageDir() : options_.storage;
    if (dir.empty()) {
        std::cerr << "crumbelle: no private storage directory; give one with --storage DIR\n";
        return false;
    }
    storage_ = std::make_unique<engine::Storage>(dir);
    if (!storage_->IsValid()) {
        std::cerr << "crumbelle: cannot use the storage directory " << dir << "\n";
        return false;
    }
    engine::Storage::SetCurrent(storage_.get());
    OpenLogFile(*storage_);
    return true;
}

int App::Start() {
    // A benchmark counts as headless unless a window was asked for: benchFrames 300 alone opens
    // none, while 300 with benchWindow does. An explicit headless option wins over benchWindow.
    bool headless = options_.headless || (options_.benchFrames > 0 && !options_.benchWindow);
    if (!headless) {
        // Said before anything else runs, so the one line is not lost in the log.
        if (std::string why = engine::NoDisplayReason(engine::DisplayEnvironmentFromSystem()); !why.empty()) {
            std::cerr << "crumbelle: no display to open a window on (" << why << "); " << kHeadlessHint << "\n";
            return 1;
        }
    }
    // Set before the first thing is opened, so that Shutdown() cleans up after any later failure.
    // A return above this line leaves it false, and Shutdown() then does nothing.
    started_ = true;
    if (!OpenStorage()) return 1;
    engine::Log::Info("Crumbelle " + engine::Platform::version() + " starting; storage " + storage_->Directory());

    // The prefs refer to the storage, so they come after it, and they are made current before the
    // comfort settings are applied from them.
    prefs_ = std::make_unique<engine::PlayerPrefs>(*storage_);
    engine::PlayerPrefs::SetCurrent(prefs_.get());
    ComfortSettings::ApplyFromPrefs();

#if defined(__ANDROID__)
    assetsDir_.clear();  // the APK's assets: SDL opens relative names there
#else
    assetsDir_ = FindAssetsDir(argv0_);
    if (assetsDir_.empty()) engine::Log::Warning("No assets directory found; set CRUMBELLE_ASSETS");
#endif
    // All given directories are checked before the resources are made, so a wrong one ends the
    // start with code 2. The error_code overload turns a missing path into false instead of an
    // exception.
    for (const auto& dir : options_.resources) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            std::cerr << "crumbelle: option --resources: " << dir << " is not a directory\n";
            return 2;
        }
    }
    resources_ = std::make_unique<engine::Resources>(ResourceRoots(options_.resources, assetsDir_));
    if (options_.packaged) {
        resources_->UsePackage(assetsDir_);
        engine::Log::Info("Assets: packaged, " + std::to_string(resources_->indexedFiles()) + " files in the index");
    }
    engine::Resources::SetCurrent(resources_.get());

    // Seeded before the scene is built, so random draws made while building follow the seed too.
    // Without the option the shared generator is left as it is.
    if (options_.seed) engine::Random::Shared().Seed(*options_.seed);

    clock_ = std::make_unique<engine::Clock>();
    // A script gets fixed steps even in a window, so its frames do not depend on the machine's
    // speed. Run() switches back to measured time once the script has played.
    clock_->SetFixedStep(headless || !options_.script.empty());
    // The benchmark case is tested first: a headless benchmark of a script still draws unless
    // noDraw is set, while the same script outside a benchmark does not. Windowed runs and
    // headless runs without a script draw each frame.
    if (options_.benchFrames > 0)
        drawEveryFrame_ = !options_.noDraw;
    else
        drawEveryFrame_ = !(options_.headless && !options_.script.empty());
    clock_->SetNow(options_.now ? *options_.now : engine::DateTime::SystemNow());

    engine::PlatformSettings platform;
    platform.locale = options_.locale;
    platform.headless = headless;
    platform.screenWidth = options_.screenWidth;
    platform.screenHeight = options_.screenHeight;
    engine::Platform::Get().Configure(platform);

    engine::VideoSettings video;
    video.width = options_.screenWidth;
    video.height = options_.screenHeight;
    // A benched window draws as fast as it can: the figures are the frame's cost, not the display's rate.
    if (options_.benchWindow) video.vsync = false;
    // Either call can leave video_ null. The next lines rely on it, so a failure must return here,
    // before the canvas size and the event pump are set up.
    video_ = headless ? engine::Video::CreateHeadless(video) : engine::Video::CreateWindowed(video);
    if (!video_) {
        if (headless)
            std::cerr << "crumbelle: cannot open the offscreen display (see the log)\n";
        else
            std::cerr << "crumbelle: cannot open a window (see the log); " << kHeadlessHint << "\n";
        return 1;
    }
    engine::Log::Info("Renderer: " + video_->rendererName());
    // The canvas takes the display's own size rather than the requested one, and gets it before
    // any UI is built.
    engine::Canvas::SetScreenSize(video_->size());
    engine::Audio::Get().Init(/*forceSilent=*/headless);
    // Headless runs have no window to take events from. The SDL pump needs the finished display,
    // because its screen mapping is made from it.
    if (headless)
        pump_ = std::make_unique<engine::NullEventPump>();
    else
        pump_ = engine::CreateSdlEventPump(engine::ScreenMapping::ForVideo(*video_));

    // The scene is built on the clock, and the tween manager and UI pass on the scene. Shutdown()
    // therefore drops these two before the scene, and the clock stays until the App itself goes.
    scene_ = std::make_unique<engine::Scene>(*clock_);
    tweens_ = std::make_unique<engine::TweenManager>(scene_.get());
    uiPass_ = std::make_unique<engine::UiPass>(*scene_);
    {
        engine::Scene::BuildScope scope(*scene_);
        // The event system is added first, whichever scene follows. Exactly one builder runs, and
        // the first option set wins in the order below, with the game as the fallback.
        scene_->CreateObject("eventSystem")->AddBehaviour<engine::EventSystem>();
        if (options_.demo)
            BuildDemoScene(*scene_);
        else if (options_.editor)
            BuildEditorScene(*scene_, options_.resources.empty() ? std::string() : options_.resources.front());
        else if (options_.generateLetters)
            BuildGenerateLettersScene(*scene_);
        else if (options_.letterGrid)
            BuildLetterGridScene(*scene_);
        else
            BuildGameScene(*scene_);
    }
    // Registered once display and scene exist, since the sections read them without a null check.
    RegisterAppSections();
    engine::Log::Info("Screen " + std::to_string(video_->width()) + "x" + std::to_string(video_->height()) +
                      (headless ? ", headless" : ", windowed") + "; now " + clock_->Now().ToGameString());
    return 0;
}

// Adds this app's parts to the state dump and its commands to the script language. Some of the
// callbacks capture this, so Shutdown() has to unregister them by the same names before the
// members they use are gone.
void App::RegisterAppSections() {
    StateDump::Register("audio", [] {
        nlohmann::json played = nlohmann::json::array();
        for (const auto& s : engine::Audio::Get().history()) {
            played.push_back({{"clip", s.clip}, {"frame", s.frame}, {"found", s.found}, {"audible", s.audible}});
        }
        const engine::MusicState& music = engine::Audio::Get().music();
        return nlohmann::json{{"backend", engine::Audio::Get().backendName()},
                              {"masterVolume", engine::Audio::Get().masterVolume()},
                              {"paused", engine::Audio::Get().paused()},
                              {"music", {{"clip", music.clip},
                                         {"playing", music.playing},
                                         {"paused", music.paused},
                                         {"found", music.found},
                                         {"volume", music.volume}}},
                              {"played", played}};
    });
    // `bench start` / `bench stop`: the stretch of a script that --bench-frames times.
    ScriptExtensions::Register(
        "bench", {"bench start|stop",
                  [](const ScriptExtension::Args& a) {
                      // An empty string accepts the arguments; anything else is the error text.
                      // Exactly one word is taken, so "bench" alone and "bench start stop" are
                      // both refused.
                      return a.size() == 1 && (a[0] == "start" || a[0] == "stop") ? std::string()
                                                                                   : std::string("bench needs start or stop");
                  },
                  [this](const ScriptExtension::Args& a, ScriptRunner&) {
                      // bench_ exists only in a benchmark, so in an ordinary run the command does
                      // nothing and the same script still plays.
                      if (bench_) a[0] == "start" ? bench_->Start() : bench_->Stop();
                      return ExtensionResult{};
                  }});
    // `lowmemory`: what the system's memory warning does (SDL_APP_LOWMEMORY).
    ScriptExtensions::Register(
        "lowmemory", {"lowmemory",
                      [](const ScriptExtension::Args& a) {
                          return a.empty() ? std::string() : std::string("lowmemory takes no arguments");
                      },
                      [this](const ScriptExtension::Args&, ScriptRunner&) {
                          DropCaches();
                          return ExtensionResult{};
                      }});
    // The values are read afresh at each dump, so the byte counts show what the caches hold at
    // that moment, for example after `lowmemory`.
    StateDump::Register("display", [this] {
        return nlohmann::json{{"width", video_->width()},
                              {"height", video_->height()},
                              {"headless", video_->kind() != engine::VideoKind::Window},
                              {"renderer", video_->rendererName()},
                              {"pictureBytes", engine::Sprite::TextureBytes()},
                              {"glyphBytes", engine::Font::AllGlyphBytes()}};
    });
}

// The benchmark is tested before the script because it can play one itself, and it does its own
// Shutdown().
int App::Run() {
    if (options_.benchFrames > 0) return RunBenchmark();
    if (!options_.script.empty()) {
        int code = RunScript();
        // A failed script, a headless run or a requested close ends here with the script's code.
        // Only a windowed script that succeeded falls through to the loop.
        if (code != 0 || options_.headless || closeRequested_) {
            Shutdown();
            return code;
        }
        // Windowed: the script has played; the window stays until closed.
        clock_->SetFixedStep(false);
    }
    int code = RunLoop();
    Shutdown();
    return code;
}

// Step comes first so that the scene sees the input gathered for this frame, then the picture is
// drawn from the new state, and EndFrame closes the input last. TimedFrame() keeps the same order.
void App::Frame(float seconds) {
    if (bench_ && bench_->recording()) {
        TimedFrame(seconds);
    } else {
        scene_->Step(seconds);
        if (drawEveryFrame_) engine::RenderPipeline::Get().RenderFrame(*video_);
        engine::Input::Get().EndFrame();
    }
    if (!firstFrameSaid_ && options_.benchFrames > 0) {
        firstFrameSaid_ = true;
        std::cout << "first frame done" << std::endl;
    }
    // The back key left the app (desktop, headless): close as a quit would.
    if (engine::Platform::Get().leaveRequested()) closeRequested_ = true;
}

// Takes readings at three points: before the step, after it and after drawing. Times of 0, 3 and 8
// ms give 3 ms of logic and 5 ms of drawing; EndFrame falls outside both. The thread's CPU clock
// runs only while the thread does, so time spent waiting shows in the wall time but not in the CPU
// figure.
__attribute__((noinline)) void App::TimedFrame(float seconds) {
    const std::size_t a0 = FrameBench::AllocationCount().value_or(0);
    timespec c0{}, c1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
    auto t0 = SteadyClock::now();
    scene_->Step(seconds);
    auto t1 = SteadyClock::now();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
    const std::size_t a1 = FrameBench::AllocationCount().value_or(0);
    if (drawEveryFrame_) engine::RenderPipeline::Get().RenderFrame(*video_);
    auto t2 = SteadyClock::now();
    const std::size_t a2 = FrameBench::AllocationCount().value_or(0);
    engine::Input::Get().EndFrame();
    bench_->Record(Seconds(t1 - t0).count() * 1000.0, Seconds(t2 - t1).count() * 1000.0);
    // The nanosecond difference may be negative and still adds up: from 2.999 s to 3.001 s is 1000
    // ms minus 998 ms, which is 2 ms.
    bench_->RecordLogicCpu(double(c1.tv_sec - c0.tv_sec) * 1000.0 + double(c1.tv_nsec - c0.tv_nsec) / 1e6);
    // Without an allocation counter nothing is recorded; the zeros that value_or gave above would
    // otherwise pass for real counts.
    if (FrameBench::AllocationCount()) bench_->RecordAllocations(a1 - a0, a2 - a1);
}

// One step for a script or harness, always of the fixed length whatever the clock is set to. When
// the pump brings a close request the frame is left out, so the scene is not stepped after it.
void App::RunFrame() {
    PumpEvents();
    if (closeRequested_) return;
    Frame(engine::Clock::kFixedStep);
}

// Does nothing while there is no pump, that is before Start() and after Shutdown(). The display
// learns its new size before the events are delivered to the scene, and the caches are dropped
// between frames, when nothing is being drawn.
void App::PumpEvents() {
    if (!pump_) return;
    engine::PlatformEvents events = pump_->Poll(engine::Input::Get());
    if (events.windowResized) video_->OnWindowResized(events.windowWidth, events.windowHeight);
    engine::Platform::Get().Deliver(events, *scene_);
    if (events.Has(engine::AppEvent::LowMemory)) DropCaches();
    // closeRequested_ is only ever set, never cleared, so a later poll without events does not
    // take the request back.
    if (events.quitRequested || events.Has(engine::AppEvent::Quit) || gSignalled) closeRequested_ = true;
}

// Two time points steer the loop: last measures how long the previous round took, and deadline
// says when the next may begin. The signal handlers are installed here, so an interrupt ends the
// loop through PumpEvents() and Run() still shuts down and saves.
int App::RunLoop() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    auto last = SteadyClock::now();
    auto deadline = last;
    while (!closeRequested_) {
        PumpEvents();
        if (closeRequested_) break;
        if (engine::Platform::Get().paused()) {
            // In the background nothing runs; keep polling for the way back.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Moved along during a pause, so the time in the background does not count as part of
            // the first step afterwards.
            last = SteadyClock::now();
            continue;
        }
        auto now = SteadyClock::now();
        // A stall of 2.5 s becomes a step of 0.1 s; a normal 0.016 s passes unchanged.
        float measured = std::clamp(float(Seconds(now - last).count()), 0.0f, kMaxRealStep);
        last = now;
        Frame(clock_->fixedStep() ? engine::Clock::kFixedStep : measured);
        // Pace to the target frame rate when the display does not (no vsync, headless).
        int fps = std::max(1, clock_->targetFrameRate());
        // The frame time is added to the old deadline, not to the present, so a frame that ran
        // slightly late is made up by a shorter sleep. At 60 fps each frame adds about 16.7 ms. A
        // target of 0 or less was raised to 1 above, which keeps the division valid.
        deadline += std::chrono::duration_cast<SteadyClock::duration>(Seconds(1.0 / fps));
        auto after = SteadyClock::now();
        // More than 100 ms behind, for instance after a pause, the deadline starts again from now.
        // Otherwise sleep_until would return at once for many frames, and they would run in a
        // burst to catch up.
        if (deadline < after - std::chrono::milliseconds(100)) deadline = after;
        std::this_thread::sleep_until(deadline);
    }
    return 0;
}

// Text handed over with SetScriptText() is used as it is; otherwise the file is read now. The
// whole script is parsed before its first command runs, so an error in the last line plays nothing
// and returns 2, as an unreadable file does.
int App::RunScript() {
    if (!scriptText_) {
        std::string text, why;
        if (!ReadScriptFile(options_.script, text, why)) {
            std::cerr << "crumbelle: cannot read the script " << options_.script << ": " << why << "\n";
            return 2;
        }
        scriptText_ = std::move(text);
    }
    ScriptParse parsed = ParseScript(*scriptText_);
    if (!parsed.ok()) {
        std::cerr << options_.script << ":" << parsed.error.substr(5) << "\n";  // "line N: ..." -> "FILE:N: ..."
        return 2;
    }
    engine::Log::Info("Playing script " + options_.script + " (" + std::to_string(parsed.commands.size()) +
                      " commands)");
    ScriptDriver driver(*this, std::cout, std::cerr);
    // The driver works on this object through the ScriptHost methods, so its frames come back
    // through RunFrame() and are timed while the benchmark is recording.
    ScriptOutcome outcome = driver.Run(parsed.commands, options_.script);
    // Passes the script's quit on to Run(), which then ends instead of keeping the window open.
    if (outcome.quit) closeRequested_ = true;
    engine::Log::Info("Script " + options_.script + (outcome.exitCode == 0 ? " done" : " failed"));
    return outcome.exitCode;
}

// Times either a script or a fixed number of scene frames, prints the reports and shuts down. The
// returned code is the script's own, or 0 without a script.
int App::RunBenchmark() {
    bench_ = std::make_unique<FrameBench>(options_.benchFrames, !options_.noDraw);
    int code = 0;
    if (!options_.script.empty()) {
        // The script is the stretch: its frames are timed from its first frame, or
        // between its `bench start` and `bench stop`.
        bool marked = false;
        if (scriptText_) {
            std::istringstream lines(*scriptText_);
            for (std::string line; std::getline(lines, line);) {
                std::size_t at = line.find_first_not_of(" \t");
                // The comparison starts at the first character that is not a space or tab: an
                // indented "bench start" counts, while "# bench start" does not.
                if (at != std::string::npos && line.compare(at, 11, "bench start") == 0) marked = true;
            }
        }
        // With a mark in the script, recording waits for its `bench start` command.
        if (!marked) bench_->Start();
        code = RunScript();
    } else {
        // Warm-up: rasterize the sprite and glyph sizes the scene draws, and let
        // the first tweens start.
        for (int i = 0; i < 30; ++i) Frame(engine::Clock::kFixedStep);
        // Looked up after the warm-up frames. A scene without this button gives no position and is
        // measured without clicks.
        auto button = FindUiCentre("demoButton");
        bench_->Start();
        for (int i = 0; i < options_.benchFrames; ++i) {
            // A click every second keeps bursts and the sound in the measured frames.
            if (button && i % 60 == 0) engine::Input::Get().PointerDown(*button);
            // The press falls on frames 0, 60, 120 and the release on 1, 61, 121, so a step runs
            // with the pointer down before it is let go.
            if (button && i % 60 == 1) engine::Input::Get().PointerUp();
            Frame(engine::Clock::kFixedStep);
        }
    }
    // Tests the options in the same order as Start() did, so the title names the scene that was
    // built.
    const char* title = options_.demo              ? "demo"
                        : options_.editor          ? "editor"
                        : options_.generateLetters ? "letter sets"
                        : options_.letterGrid      ? "letter grid"
                                                   : "game";
    // Has to come before Shutdown(), which destroys the display the report asks for its size and
    // renderer.
    std::cout << bench_->Report(title, video_->width(), video_->height(),
                                video_->renderer().drawsPixels() ? video_->rendererName() : "null");
    std::cout << bench_->CountsReport();
    Shutdown();
    return code;
}

engine::Vec2 App::ScreenSize() const { return video_->size(); }

// Resuming sends the two events in the reverse order of pausing. The prefs are saved after the
// pause events, so whatever the scene stored in answer to them is written as well.
void App::SendPause(bool paused) {
    auto& platform = engine::Platform::Get();
    if (paused) {
        platform.Deliver(engine::AppEvent::FocusLost, *scene_);
        platform.Deliver(engine::AppEvent::Pause, *scene_);
        prefs_->Save();
    } else {
        platform.Deliver(engine::AppEvent::Resume, *scene_);
        platform.Deliver(engine::AppEvent::FocusGained, *scene_);
    }
}

void App::DropCaches() {
    // Measured before the caches are dropped, since the log line reports what was let go: 3145728
    // bytes read as 3072 kB.
    std::size_t bytes = engine::Sprite::TextureBytes() + engine::Font::AllGlyphBytes();
    engine::Sprite::DropAllTextures();
    engine::Font::DropAllGlyphs();
    engine::Log::Info("Low memory: let go of " + std::to_string(bytes / 1024) +
                      " kB of pictures and glyphs (they are made again when drawn)");
}

// Tells the scene first and saves afterwards, so changes made on quitting are kept. It does not
// set closeRequested_, so the app can still run frames or be dumped after it.
void App::SendQuit() {
    engine::Platform::Get().NotifyQuit(*scene_);
    prefs_->Save();
}

engine::DateTime App::Now() const { return clock_->Now(); }
void App::SetNow(engine::DateTime now) { clock_->SetNow(now); }

// Fills in what the app itself knows and hands it to StateDump::Build. Sections such as the
// "profile" a harness reads are not set here; they come from that call. At most 200 recent log
// entries are asked for.
nlohmann::json App::Dump() {
    nlohmann::json core;
    core["frame"] = clock_->frameCount();
    core["time"] = clock_->time();
    core["now"] = clock_->Now().ToGameString();
    core["scene"] = scene_->name();
    core["ui"] = DumpUi(*scene_, ScreenSize().y);
    core["log"] = StateDump::RecentLog(200);
    return StateDump::Build(std::move(core));
}

bool App::Screenshot(const std::string& path, std::string& error) {
    // When frames are not drawn there is no current picture, so one is rendered now from the scene
    // as it stands, without stepping it.
    if (!drawEveryFrame_) engine::RenderPipeline::Get().RenderFrame(*video_);
    if (video_->Screenshot(path)) {
        engine::Log::Info("Screenshot " + path);
        return true;
    }
    error = "the display could not write it (see the log)";
    return false;
}

std::optional<engine::Vec2> App::FindUiCentre(const std::string& name) {
    // The full name is needed: inside the class, plain FindUiCentre means this one-argument member
    // and hides the free function that takes a scene.
    return Qorbin::App::FindUiCentre(*scene_, name);
}

// Reached from Run(), from RunBenchmark() and again from the destructor; shutDown_ makes the later
// calls return at once. After a Start() that failed partway some members are still null, which the
// scene test and reset() allow for.
void App::Shutdown() {
    if (shutDown_ || !started_) return;
    shutDown_ = true;
    if (scene_) {
        // The scene must still be whole to hear of the quit, and the save follows so that its last
        // changes reach the storage.
        engine::Platform::Get().NotifyQuit(*scene_);
        if (prefs_) prefs_->Save();
    }
    if (options_.editor || options_.generateLetters || options_.letterGrid)
        UnregisterToolScenes();
    else if (!options_.demo)
        UnregisterGameScene();
    // Taken out while the members still exist, because the display section and both commands hold
    // a pointer to this app.
    StateDump::Unregister("audio");
    StateDump::Unregister("display");
    ScriptExtensions::Unregister("bench");
    ScriptExtensions::Unregister("lowmemory");
    // The UI pass was made from the scene too, so it goes first, along with the tweens.
    uiPass_.reset();
    tweens_.reset();  // before its scene
    scene_.reset();
    // Pictures and glyphs are released while the display that draws them is still there; video_
    // follows a few lines below.
    engine::Sprite::ClearCache();
    engine::Font::ClearCache();
    engine::Audio::Get().Shutdown();
    pump_.reset();
    video_.reset();
    engine::Log::Info("Crumbelle stopped");
    engine::Log::SetFile("");
    // The current pointers are cleared although the objects live on in their members until the App
    // is destroyed. After this, a new run can install its own, as a harness does once its game has
    // ended.
    engine::Resources::SetCurrent(nullptr);
    ComfortSettings::Reset();
    engine::PlayerPrefs::SetCurrent(nullptr);
    engine::Storage::SetCurrent(nullptr);
}

}  // namespace Qorbin::App
