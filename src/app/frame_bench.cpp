/*
 * Collects per-frame timings and allocation counts in parallel lists and turns them into text
 * reports with medians, percentiles and budget shares. Record has to come first for each frame,
 * because the CPU time and allocation recorders compare their list length with the logic list to
 * decide whether the frame was kept. FrameStats::Of does the statistics for both reports.
 */
#include "app/frame_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Defined by bench/alloc_counter.cpp where a program links it.
namespace bench {
// Weak, so a program without the counter still links; the address is then null and has to be
// tested before a call.
std::size_t AllocationCount() __attribute__((weak));
}  // namespace bench

namespace Qorbin::App {

// The list is taken by value, so sorting it leaves the caller's frame order intact. An empty list
// gives a count of 0 and no further calculation, which avoids dividing by zero.
FrameStats FrameStats::Of(std::vector<double> ms) {
    FrameStats s;
    s.count = int(ms.size());
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    // Nearest rank: the smallest value with at least p of the frames at or below it.
    auto rank = [&](double p) {
        // With 10 frames, p = 0.5 gives rank 5, index 4, and p = 0.95 gives ceil(9.5) = 10, the
        // slowest frame. The clamp keeps the index inside the list.
        std::size_t r = std::size_t(std::ceil(p * double(ms.size())));
        return ms[std::clamp<std::size_t>(r, 1, ms.size()) - 1];
    };
    s.median = rank(0.5);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    s.max = ms.back();
    double sum = 0;
    for (double v : ms) sum += v;
    s.mean = sum / double(ms.size());
    return s;
}

FrameBench::FrameBench(int maxFrames, bool draws) : maxFrames_(std::max(1, maxFrames)), draws_(draws) {
    // Reserving up front keeps these lists from reallocating during the first 65536 frames.
    std::size_t reserve = std::size_t(std::min(maxFrames_, 1 << 16));  // a huge N still records as it goes
    logic_.reserve(reserve);
    if (draws_) draw_.reserve(reserve);
    logicAllocs_.reserve(reserve);
    if (draws_) drawAllocs_.reserve(reserve);
}

void FrameBench::Record(double logicMs, double drawMs) {
    if (!recording()) return;
    logic_.push_back(logicMs);
    if (draws_) draw_.push_back(drawMs);
}

std::optional<std::size_t> FrameBench::AllocationCount() {
    // No value means that nothing counts allocations in this program, which differs from a count
    // of zero.
    if (!bench::AllocationCount) return std::nullopt;
    return bench::AllocationCount();
}

void FrameBench::RecordLogicCpu(double ms) {
    // Appends just while this list is behind: with 5 logic times and 4 CPU times the value belongs
    // to the fifth frame, while at 5 and 5 the frame was not recorded and the value is dropped.
    if (logicCpu_.size() < logic_.size()) logicCpu_.push_back(ms);
}

void FrameBench::RecordAllocations(std::size_t logic, std::size_t draw) {
    if (logicAllocs_.size() >= logic_.size()) return;  // the frame was not recorded
    logicAllocs_.push_back(double(logic));
    if (draws_) drawAllocs_.push_back(double(draw));
}

std::string FrameBench::CountsReport() const {
    char buf[256];
    std::string out;
    if (!logic_.empty()) {
        // The first frame runs the start-up, which has a figure of its own.
        constexpr double kBudget = 1000.0 / 60.0;
        auto over = [&](const std::vector<double>& ms) {
            // Skipping the first element needs a non-empty list, which the check on logic_ and the
            // equal-length check below guarantee.
            return int(std::count_if(ms.begin() + 1, ms.end(), [&](double v) { return v > kBudget; }));
        };
        std::snprintf(buf, sizeof buf, "  logic over %.1f ms: %d frames after the first (the first %.1f ms)", kBudget,
                      over(logic_), logic_.front());
        out += buf;
        // CPU figures are printed when each recorded frame has one; a partial list would not be
        // comparable with the wall-clock count.
        if (logicCpu_.size() == logic_.size()) {
            const double worst =
                logicCpu_.size() > 1 ? *std::max_element(logicCpu_.begin() + 1, logicCpu_.end()) : 0.0;
            std::snprintf(buf, sizeof buf, "; by CPU time %d (max %.3f ms)", over(logicCpu_), worst);
            out += buf;
        }
        out += "\n";
    }
    if (logicAllocs_.empty()) return out;
    auto line = [&](const char* what, const std::vector<double>& counts) {
        const FrameStats s = FrameStats::Of(counts);
        std::snprintf(buf, sizeof buf, "  allocs %-5s median %.0f, p95 %.0f, p99 %.0f, mean %.1f, max %.0f a frame\n", what,
                      s.median, s.p95, s.p99, s.mean, s.max);
        out += buf;
    };
    line("logic", logicAllocs_);
    if (draws_) line("draw", drawAllocs_);
    return out;
}

std::string FrameBench::Report(const std::string& title, int width, int height, const std::string& renderer) const {
    constexpr double kBudget = 1000.0 / 60.0;
    char buf[256];
    std::string out;
    std::snprintf(buf, sizeof buf, "%s frame bench: %d frames at %dx%d (%s)\n", title.c_str(), recorded(), width,
                  height, draws_ ? (renderer + " renderer").c_str() : "logic only, not drawn");
    out += buf;
    auto line = [&](const char* what, const FrameStats& s) {
        std::snprintf(buf, sizeof buf, "  %-6s median %.3f ms, p95 %.3f ms, p99 %.3f ms, mean %.3f ms, max %.3f ms\n",
                      what, s.median, s.p95, s.p99, s.mean, s.max);
        out += buf;
    };
    line("logic", FrameStats::Of(logic_));
    // Without drawing, the logic time alone is the whole frame for the share line below.
    FrameStats whole = FrameStats::Of(logic_);
    if (draws_) {
        line("draw", FrameStats::Of(draw_));
        std::vector<double> total(logic_.size());
        // Sums are made per frame before the statistics, since percentiles do not add up: logic 2
        // and 10 with draw 10 and 2 gives a maximum of 12, not 20. Record fills both lists
        // together, so the indices match.
        for (std::size_t i = 0; i < total.size(); ++i) total[i] = logic_[i] + draw_[i];
        whole = FrameStats::Of(std::move(total));
        line("frame", whole);
    }
    // The budget is one frame at 60 per second, about 16.7 ms, so a median of 8.33 ms prints as
    // 50.0%.
    std::snprintf(buf, sizeof buf, "  share of a %.1f ms frame: median %.1f%%, p95 %.1f%%\n", kBudget,
                  100 * whole.median / kBudget, 100 * whole.p95 / kBudget);
    out += buf;
    return out;
}

}  // namespace Qorbin::App
