/*
 * Passes each line to its outputs under one mutex held for the whole write, so lines from
 * different threads neither mix nor differ in order between outputs. The settings and the ring
 * share that lock and one lazily created state.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// One lock: a service answer may log from a worker thread.
struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    std::unique_ptr<std::ofstream> file;
    bool echo = true;
};

// Never destroyed: objects torn down at exit may still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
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
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::cerr << "[" << ToString(level) << "] " << text << '\n';
    }
    if (s.file && *s.file) {
        *s.file << "[" << ToString(level) << "] " << text << '\n';
        // Flushed per line, so the last lines before a crash have already left the process's
        // buffer.
        s.file->flush();
    }
    // The ring is trimmed after the push: at 1000 lines, a new one makes 1001 and the oldest goes.
    s.ring.push_back({level, std::string(text)});
    while (s.ring.size() > kRingSize) s.ring.pop_front();
}

void Log::SetFile(const std::string& path) {
    bool failed = false;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        s.file.reset();
        if (!path.empty()) {
            s.file = std::make_unique<std::ofstream>(path, std::ios::app);
            if (!*s.file) {
                s.file.reset();
                failed = true;
            }
        }
    }
    // Reported only after the lock is released, since Warning ends in Write, which takes the same
    // non-recursive mutex and would deadlock.
    if (failed) Warning("Log file could not be opened: " + path);
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

// Hands out the live ring without locking, not a copy, so later writes change what the caller
// sees.
const std::deque<LogLine>& Log::Recent() { return State().ring; }

void Log::ClearRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
}

bool Log::RecentContains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogLine& line : s.ring) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
