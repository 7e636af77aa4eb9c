#pragma once
// The engine's log: lines at log, warning and error level go to stderr, to a
// log file in private storage (once one is set) and to an in-memory ring that
// tests and the state dump read. Each line is written as "[level] text".
// Writing is thread-safe; Recent() is for the main thread.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Log, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Appends every later line to this file (opened in append mode); empty path
    // stops it. A file that cannot be opened is reported as a warning.
    static void SetFile(const std::string& path);
    static void SetEchoToStderr(bool echo);

    // The most recent lines, oldest first. The ring keeps kRingSize lines.
    static const std::deque<LogLine>& Recent();
    static void ClearRecent();
    // True when a recent line contains `fragment` (a test helper).
    static bool RecentContains(std::string_view fragment);

    static constexpr std::size_t kRingSize = 1000;
};

const char* ToString(LogLevel level);

}  // namespace engine
