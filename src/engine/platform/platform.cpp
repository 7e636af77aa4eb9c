/*
 * Holds the process-wide settings, device culture and app lifecycle state, and stands between the
 * scene and the SDL services. Lifecycle events enter through Deliver, which compares pause and
 * focus with the last known state and passes on only real changes; both routes to quitting end in
 * NotifyQuit, where one flag limits it to a single notification. Culture text from the settings or
 * the environment goes through NormalizeCulture before it is stored. Configure replaces the
 * settings and drops a pending leave request but keeps pause, focus and quit state, which Reset
 * puts back too.
 */
#include "engine/platform/platform.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_services.h"

#ifndef CRUMBELLE_VERSION
#define CRUMBELLE_VERSION "0.0.0"
#endif

namespace engine {

namespace {

constexpr const char* kDefaultCulture = "en-US";

// The cast keeps UTF-8 bytes above 127 from reaching the <cctype> predicates as negative values,
// which is undefined behaviour. An empty view gives false.
bool AllOf(std::string_view s, int (*pred)(int)) {
    for (char c : s) {
        if (!pred(static_cast<unsigned char>(c))) return false;
    }
    return !s.empty();
}

// titleFirst overrides `upper`: the first letter goes up and the rest down, so "HANS" becomes
// "Hans".
std::string Cased(std::string_view s, bool upper, bool titleFirst = false) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        bool up = titleFirst ? i == 0 : upper;
        out += static_cast<char>(up ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

}  // namespace

Platform& Platform::Get() {
    static Platform instance;
    return instance;
}

void Platform::Configure(const PlatformSettings& settings) {
    settings_ = settings;
    culture_ = settings.locale.empty() ? CultureFromEnvironment() : NormalizeCulture(settings.locale);
    leaveRequested_ = false;  // an app started again in the same process stays
}

bool Platform::OpenURL(std::string_view url) {
    // Stored before the attempt, so lastOpenedUrl() also reports a URL that was only logged or
    // failed to open.
    lastUrl_ = std::string(url);
    Log::Info("Open URL: " + lastUrl_);
    if (settings_.headless) return true;
    std::string error;
    if (sdl::OpenUrl(lastUrl_, &error)) return true;
    Log::Warning("Open URL failed: " + error);
    return false;
}

std::string Platform::version() { return CRUMBELLE_VERSION; }

std::string Platform::platformName() const { return sdl::PlatformName(); }

std::string Platform::operatingSystem() const {
#if defined(__unix__) || defined(__APPLE__)
    struct utsname u {};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release + " " + u.machine;
#endif
    // Reached where uname does not exist or reports an error.
    return platformName();
}

const std::string& Platform::deviceCulture() const {
    // Empty means not resolved yet. NormalizeCulture never returns an empty string, so this runs
    // at most once until Reset clears the value.
    if (culture_.empty()) culture_ = CultureFromEnvironment();
    return culture_;
}

std::string Platform::NormalizeCulture(std::string_view raw) {
    // Encoding (".UTF-8") and modifier ("@euro") say nothing about the culture.
    std::size_t cut = raw.find_first_of(".@");
    // Without a '.' or '@', cut is npos and substr keeps the whole text.
    std::string_view s = raw.substr(0, cut);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);

    std::vector<std::string_view> parts;
    while (!s.empty()) {
        std::size_t sep = s.find_first_of("_-");
        parts.push_back(s.substr(0, sep));
        // Doubled separators leave empty parts, which fail the size tests below; a leading one
        // empties the language and so gives the default.
        s = sep == std::string_view::npos ? std::string_view{} : s.substr(sep + 1);
    }
    if (parts.empty()) return kDefaultCulture;
    std::string language = Cased(parts[0], false);
    if (language == "c" || language == "posix") return kDefaultCulture;
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) {
        return kDefaultCulture;
    }
    std::string out = language;
    // Parts are recognised by shape, not by place: "zh_hans_cn" becomes "zh-Hans-CN". Anything
    // else is skipped, so "ca_ES_valencia" becomes "ca-ES".
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::string_view p = parts[i];
        if (p.size() == 4 && AllOf(p, std::isalpha)) {
            out += '-';
            out += Cased(p, false, true);  // script, "Hans"
        } else if ((p.size() == 2 && AllOf(p, std::isalpha)) || (p.size() == 3 && AllOf(p, std::isdigit))) {
            out += '-';
            out += Cased(p, true);  // region, "US" or "419"
        }
    }
    return out;
}

std::string Platform::CultureFromEnvironment() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even when it names no culture: LC_ALL=C gives
        // "en-US" and LANG is not read.
        if (value && *value) return NormalizeCulture(value);
    }
    return kDefaultCulture;
}

int Platform::targetFrameRate() const {
    Scene* scene = Scene::Current();
    // The current scene's clock has the last word; the stored rate answers only while there is no
    // scene.
    return scene ? scene->clock().targetFrameRate() : targetFrameRate_;
}

void Platform::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps;
    if (Scene* scene = Scene::Current()) scene->clock().SetTargetFrameRate(fps);
}

void Platform::Deliver(const PlatformEvents& events, Scene& scene) {
    for (AppEvent e : events.lifecycle) Deliver(e, scene);
    // The SDL pump reports a quit both in the list and in this flag; the second call then does
    // nothing.
    if (events.quitRequested) NotifyQuit(scene);
}

void Platform::Deliver(AppEvent event, Scene& scene) {
    switch (event) {
        case AppEvent::Pause:
        case AppEvent::Resume: {
            bool pause = event == AppEvent::Pause;
            // The app starts unpaused and focused, so a Resume or FocusGained sent at startup goes
            // no further.
            if (paused_ == pause) return;
            paused_ = pause;
            scene.SendApplicationPause(pause);
            break;
        }
        case AppEvent::FocusGained:
        case AppEvent::FocusLost: {
            bool focus = event == AppEvent::FocusGained;
            if (focused_ == focus) return;
            focused_ = focus;
            scene.SendApplicationFocus(focus);
            break;
        }
        case AppEvent::Quit: NotifyQuit(scene); break;
        case AppEvent::LowMemory: break;  // the app drops its caches; behaviours are not told
    }
}

void Platform::NotifyQuit(Scene& scene) {
    if (quitSent_) return;
    // Set before the scene is told, so quitting() is already true inside the handlers and a nested
    // call returns at once.
    quitSent_ = true;
    scene.SendApplicationQuit();
}

void Platform::LeaveApp() {
    Log::Info("Back on the home screen: leaving the app");
    if (!settings_.headless && sdl::SystemBack()) return;
    leaveRequested_ = true;
}

void Platform::Reset() {
    settings_ = {};
    culture_.clear();
    lastUrl_.clear();
    targetFrameRate_ = 60;
    paused_ = false;
    focused_ = true;
    quitSent_ = false;
    leaveRequested_ = false;
}

}  // namespace engine
