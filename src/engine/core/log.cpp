#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> ring;
    std::unique_ptr<std::ofstream> file;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.echo) {
        std::cerr << "[" << ToString(level) << "] " << text << '\n';
    }
    if (s.file && *s.file) {
        *s.file << "[" << ToString(level) << "] " << text << '\n';
        s.file->flush();
    }
    s.ring.push_back({level, std::string(text)});
    while (s.ring.size() > kRingSize) s.ring.pop_front();
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

const std::deque<LogLine>& Log::Recent() { return State().ring; }

void Log::ClearRecent() { State().ring.clear(); }

bool Log::RecentContains(std::string_view fragment) {
    for (const LogLine& line : State().ring) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
