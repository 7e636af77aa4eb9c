#pragma once
// The app's view of the device: URL opening, version, platform and OS names,
// device culture, logical screen size, target frame rate, and the app pause /
// focus / quit notifications delivered to the scene.
//
// The app calls Configure() once at start; until then the defaults apply
// (windowed, 1080x2340, culture from the environment).

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/platform/event_pump.h"

namespace engine {

class Scene;

struct PlatformSettings {
    std::string locale;        // --locale; empty: from LC_ALL, then LANG
    bool headless = false;     // URLs are only logged, never opened
    int screenWidth = 1080;    // logical screen px (--screen)
    int screenHeight = 2340;
};

class Platform {
public:
    static Platform& Get();  // process-wide instance

    void Configure(const PlatformSettings& settings);
    bool headless() const { return settings_.headless; }

    // Logs "Open URL: " + url, then (not headless) hands it to the system. False when that fails.
    bool OpenURL(std::string_view url);
    const std::string& lastOpenedUrl() const { return lastUrl_; }

    static std::string version();     // the app version, e.g. "0.1.0"
    std::string platformName() const;  // e.g. "Linux", "Android"
    std::string operatingSystem() const;  // e.g. "Linux 6.1.0-18-amd64 x86_64"

    // The device culture as language-REGION, e.g. "en-US", "th-TH".
    const std::string& deviceCulture() const;
    // "en_US.UTF-8" -> "en-US", "th_TH" -> "th-TH", "pt-br" -> "pt-BR", "de" -> "de";
    // "C", "POSIX", empty or unreadable -> "en-US".
    static std::string NormalizeCulture(std::string_view raw);
    // The culture the environment asks for: LC_ALL, then LANG (empty values skipped), normalized.
    static std::string CultureFromEnvironment();

    int screenWidth() const { return settings_.screenWidth; }
    int screenHeight() const { return settings_.screenHeight; }
    Vec2 screenSize() const {
        return {static_cast<float>(settings_.screenWidth), static_cast<float>(settings_.screenHeight)};
    }

    // Frames per second the loop aims at; passed to the clock of Scene::Current().
    int targetFrameRate() const;
    void SetTargetFrameRate(int fps);

    // App lifecycle, as last delivered.
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }
    bool quitting() const { return quitSent_; }
    // Tells the scene's behaviours about each lifecycle event in order; an event that
    // changes nothing (a second Pause) is skipped, and Quit goes out once.
    void Deliver(const PlatformEvents& events, Scene& scene);
    void Deliver(AppEvent event, Scene& scene);
    // Sends the quit notification unless it was sent already (the loop calls it at exit).
    void NotifyQuit(Scene& scene);
    // The back key with nothing left to close: the app leaves. On Android the system
    // does it (the activity finishes or goes back, and the lifecycle events follow);
    // elsewhere, and headless, leaveRequested() asks the loop to close.
    void LeaveApp();
    bool leaveRequested() const { return leaveRequested_; }
    // Back to the start state (tests).
    void Reset();

private:
    PlatformSettings settings_;
    mutable std::string culture_;  // resolved on first use
    std::string lastUrl_;
    int targetFrameRate_ = 60;
    bool paused_ = false;
    bool focused_ = true;
    bool quitSent_ = false;
    bool leaveRequested_ = false;
};

}  // namespace engine
