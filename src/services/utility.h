#pragma once
// Small shared helpers: the screen's shape and the engine log passed straight
// through (MLog).
//
//   if (Utility::GetAspectRatio() < 1.5f) { /* a tablet-shaped screen */ }
//   MLog::LogFormat("level {0} of {1}", 3, 300);

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace Qorbin {

struct Utility {
    // The screen's height divided by its width (0 when the width is 0).
    static float GetAspectRatio();
    static float GetAspectRatio(engine::Vec2 screen) { return screen.x == 0 ? 0.0f : screen.y / screen.x; }
};

// Log, warning and error lines, each straight to the engine's log at its level.
// The Format forms replace "{0}", "{1}", ... by the arguments, in order.
struct MLog {
    static void Log(std::string_view text) { engine::Log::Info(text); }
    static void LogWarning(std::string_view text) { engine::Log::Warning(text); }
    static void LogError(std::string_view text) { engine::Log::Error(text); }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) { Log(Format(format, args...)); }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) { LogError(Format(format, args...)); }

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        std::vector<std::string> texts;
        (texts.push_back(ToText(args)), ...);
        return Substitute(format, texts);
    }

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // "{N}" with N a known index becomes that text; anything else stays as written.
    static std::string Substitute(std::string_view format, const std::vector<std::string>& texts);
};

}  // namespace Qorbin
