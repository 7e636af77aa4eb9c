/*
 * Checks the statistics taken from a list of frame times, and that a bench keeps samples only
 * after Start and up to its set count.
 */
#include "app/frame_bench.h"

#include <gtest/gtest.h>

namespace Qorbin::App {
namespace {

TEST(FrameBench, NearestRankPercentiles) {
    std::vector<double> ms;
    for (int i = 100; i >= 1; --i) ms.push_back(i);  // unsorted on purpose
    FrameStats s = FrameStats::Of(ms);
    EXPECT_EQ(s.count, 100);
    // The nearest rank is always a real sample: the 50th of 100 is 50, while the mean is 50.5.
    EXPECT_DOUBLE_EQ(s.median, 50);
    EXPECT_DOUBLE_EQ(s.p95, 95);
    EXPECT_DOUBLE_EQ(s.p99, 99);
    EXPECT_DOUBLE_EQ(s.max, 100);
    EXPECT_DOUBLE_EQ(s.mean, 50.5);
    // One slow frame in ten: the tail percentiles see it, the median does not.
    FrameStats spike = FrameStats::Of({1, 1, 1, 1, 1, 1, 1, 1, 1, 20});
    EXPECT_DOUBLE_EQ(spike.median, 1);
    // Of ten samples, 95% is rank 9.5, rounded up to the tenth, the slow one.
    EXPECT_DOUBLE_EQ(spike.p95, 20);
    EXPECT_DOUBLE_EQ(FrameStats::Of({}).p99, 0);
}

TEST(FrameBench, RecordsOnlyWhileStartedAndUpToItsCount) {
    FrameBench bench(3, /*draws=*/false);
    // Ignored, as Start hasn't been called.
    bench.Record(1, 0);
    EXPECT_EQ(bench.recorded(), 0);
    bench.Start();
    for (int i = 0; i < 5; ++i) bench.Record(1, 0);
    EXPECT_EQ(bench.recorded(), 3);
    EXPECT_FALSE(bench.recording());
    EXPECT_NE(bench.Report("game", 10, 20, "null").find("game frame bench: 3 frames at 10x20 (logic only"),
              std::string::npos);
}

}  // namespace
}  // namespace Qorbin::App
