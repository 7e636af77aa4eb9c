/*
 * Sends each log line to stderr, an optional file and a bounded in-memory ring. All three hang off
 * one process-wide state created on first use. A write holds that state's mutex from start to
 * finish, so lines from different threads do not interleave and every destination sees the same
 * order.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// One lock: a service answer may log from a worker thread.
struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    std::FILE* file = nullptr;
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
    if (s.file) {
        std::fprintf(s.file, "[%s] ", ToString(level));
        // A string_view need not end in a zero byte, so the text is written by length, not with
        // %s.
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed per line, so lines already logged survive a crash of the process.
        std::fflush(s.file);
    }
    s.ring.push_back({level, std::string(text)});
    while (s.ring.size() > kRingSize) s.ring.pop_front();
}

void Log::SetFile(const std::string& path) {
    std::string failure;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // The old file is closed before the new one is tried, so a failed open leaves file logging
        // off.
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        if (!path.empty()) {
            // Only a regular file: a symlink is not followed, and a FIFO neither blocks
            // the start (no reader yet) nor takes the log.
            int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
            struct stat st {};
            if (fd < 0) {
                failure = errno == ELOOP   ? "it is a symlink; not followed"
                          : errno == ENXIO ? "it is not a regular file (a FIFO)"
                                           : std::strerror(errno);
            } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                // Reached by a FIFO that already has a reader, since its open succeeds.
                failure = "it is not a regular file";
                ::close(fd);
            } else if (!(s.file = ::fdopen(fd, "a"))) {
                // Taken before close, which may overwrite errno.
                failure = std::strerror(errno);
                ::close(fd);
            }
        }
    }
    // Reported only once the lock is released: Warning ends in Write, which takes the same
    // non-recursive mutex.
    if (!failure.empty()) Warning("Log file could not be opened: " + path + " (" + failure + ")");
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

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
        // Matches the text alone; the "[level]" prefix is not stored in it.
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
