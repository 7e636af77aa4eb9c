// The log: levels, the in-memory ring, the log file and the stderr echo.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogTest, RingKeepsTheMostRecentLinesWithTheirLevels) {
    // Keeps the flood of lines off stderr. The switch is shared by all tests, so it is turned on
    // again once the lines are logged.
    Log::SetEchoToStderr(false);
    Log::ClearRecent();
    for (std::size_t i = 0; i < Log::kRingSize + 5; ++i) Log::Info("line " + std::to_string(i));
    Log::Warning("careful");
    Log::Error("broken");
    Log::SetEchoToStderr(true);

    const auto& recent = Log::Recent();
    ASSERT_EQ(recent.size(), Log::kRingSize);
    EXPECT_EQ(recent.front().text, "line 7");
    EXPECT_EQ(recent[recent.size() - 2].level, LogLevel::Warning);
    EXPECT_EQ(recent.back().level, LogLevel::Error);
    EXPECT_EQ(recent.back().text, "broken");
    EXPECT_TRUE(Log::RecentContains("careful"));
    Log::ClearRecent();
    EXPECT_TRUE(Log::Recent().empty());
}

TEST(LogTest, LinesGoToTheFileAndToStderr) {
    const std::string path = ::testing::TempDir() + "core_log_test.txt";
    // The comparison below is with the whole file, so lines left by an earlier run must not be in
    // it.
    std::remove(path.c_str());
    Log::SetFile(path);
    ::testing::internal::CaptureStderr();
    Log::Info("oven on");
    Log::Warning("oven hot");
    Log::Error("oven on fire");
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    // An empty path ends logging to the file; the line logged next must not show up in it.
    Log::SetFile("");
    Log::Info("not in the file");

    std::ifstream in(path);
    std::stringstream file;
    file << in.rdbuf();
    // File and stderr get the same text, and an Info line is tagged "[log]".
    const std::string expected = "[log] oven on\n[warning] oven hot\n[error] oven on fire\n";
    EXPECT_EQ(file.str(), expected);
    EXPECT_EQ(echoed, expected);
    std::remove(path.c_str());
}

TEST(LogTest, AFileThatCannotBeOpenedIsReported) {
    Log::ClearRecent();
    Log::SetFile("/nonexistent-dir/for/sure/log.txt");
    // Stops the test here if nothing was logged, because back() on an empty ring is undefined.
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_EQ(Log::Recent().back().level, LogLevel::Warning);
    EXPECT_TRUE(Log::RecentContains("Log file could not be opened"));
    Log::Info("still logging");
    EXPECT_TRUE(Log::RecentContains("still logging"));
}

// A log file that is no regular file: a FIFO with no reader neither blocks the
// start nor takes the lines, and a symlink is not followed. Each says why.
TEST(LogTest, OnlyARegularFileTakesTheLog) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::path(::testing::TempDir()) / ("core_log_odd_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "victim") << "keep\n";
    struct Case {
        const char* name;
        void (*plant)(const fs::path& at, const fs::path& victim);
        const char* why;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         "not a regular file"},
        {"a symlink", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); },
         "a symlink; not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the leading "a " of the case name: "a FIFO" becomes "FIFO.log".
        const fs::path at = dir / (std::string(c.name).substr(2) + ".log");
        c.plant(at, dir / "victim");
        Log::ClearRecent();
        Log::SetFile(at.string());  // returns at once
        EXPECT_TRUE(Log::RecentContains(c.why));
        Log::Info("not in the file");
        // Ends file logging, so the next case starts without a file set.
        Log::SetFile("");
    }
    std::ifstream in(dir / "victim");
    std::stringstream victim;
    victim << in.rdbuf();
    // The old content must still be there, alone: the file behind the symlink was neither emptied
    // nor added to.
    EXPECT_EQ(victim.str(), "keep\n");
    fs::remove_all(dir);
}

}  // namespace
