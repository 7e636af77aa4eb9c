/*
 * Turns the current call stack into readable text and writes two kinds of diagnostics: a failed
 * lookup with its trace, and a message logged once per run. LogNotFound builds on StackTrace,
 * while LogOnce keeps its own memory of what was said.
 */
#include "services/singleton.h"

#include <mutex>
#include <set>

#include <cxxabi.h>
#include <execinfo.h>

#include "engine/core/log.h"

namespace Qorbin::Util {

std::string StackTrace(int skipFrames) {
    constexpr int kMaxFrames = 12;
    // Room for 20 entries, so skipFrames may be at most 7: 12 + 7 + 1 = 20.
    void* frames[kMaxFrames + 8];
    int count = backtrace(frames, kMaxFrames + skipFrames + 1);
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string out;
    // Skip this function itself and the caller's chosen frames.
    for (int i = 1 + skipFrames; i < count; ++i) {
        std::string line = symbols[i];
        // "binary(mangled+0x12) [0x...]": demangle the part between '(' and '+'.
        auto open = line.find('(');
        auto plus = line.find('+', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            // The demangled name replaces the whole line, address included; when demangling fails
            // the raw symbol stays.
            if (status == 0 && demangled) line = demangled;
            std::free(demangled);
        }
        out += "  at ";
        out += line;
        out += '\n';
    }
    // The strings live in the same block as the array, so this one call releases them all.
    std::free(symbols);
    return out;
}

void LogNotFound(std::string_view className) {
    std::string text;
    if (!className.empty()) {
        text.append(className);
        text.append(" not found ");
    }
    text += StackTrace(2);
    engine::Log::Error(text);
}

void LogOnce(std::string_view message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> said;
    {
        // The lock covers only the set; the engine's log is called after it is released.
        std::lock_guard lock(mutex);
        if (said.find(message) != said.end()) return;
        said.emplace(message);
    }
    engine::Log::Info(message);
}

}  // namespace Qorbin::Util
