#pragma once
// The --bench-frames figures: each timed frame's scene logic (Scene::Step) and
// drawing (the render pipeline) in milliseconds, summarized as median and tail
// percentiles. Timing only ever reads the steady clock; the game's clocks are
// untouched, so a benched run plays the same frames as a plain one.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Qorbin::App {

struct FrameStats {
    int count = 0;
    double median = 0, p95 = 0, p99 = 0, mean = 0, max = 0;  // ms
    // Nearest-rank percentiles of `ms` (empty: all zero).
    static FrameStats Of(std::vector<double> ms);
};

class FrameBench {
public:
    // Records at most `maxFrames` frames; drawing is timed unless `draws` is false.
    FrameBench(int maxFrames, bool draws);

    // Frames are recorded only between Start and Stop (a script's `bench start` /
    // `bench stop`; a run without them records from its first frame).
    void Start() { recording_ = true; }
    void Stop() { recording_ = false; }
    bool recording() const { return recording_ && int(logic_.size()) < maxFrames_; }
    int recorded() const { return int(logic_.size()); }
    bool draws() const { return draws_; }

    void Record(double logicMs, double drawMs);

    // Heap allocations made so far, where the program counts them (the game binary links
    // the bench's allocation counter); nullopt where it does not.
    static std::optional<std::size_t> AllocationCount();
    // The main thread's CPU time of the frame just recorded's logic, ms: unlike the wall
    // clock it leaves out waits for the disk and for a busy machine's other work.
    void RecordLogicCpu(double ms);
    // The allocations of the frame just recorded: its logic's and its drawing's.
    void RecordAllocations(std::size_t logic, std::size_t draw);
    // "  allocs logic median N, ... a frame" lines (none when nothing was counted) and
    // "  logic over 16.7 ms: N frames after the first (...)", by the wall clock and by CPU time.
    std::string CountsReport() const;

    // "TITLE frame bench: ..." with the logic, draw and whole-frame lines.
    std::string Report(const std::string& title, int width, int height, const std::string& renderer) const;

private:
    int maxFrames_;
    bool draws_;
    bool recording_ = false;
    std::vector<double> logic_, draw_;
    std::vector<double> logicAllocs_, drawAllocs_;
    std::vector<double> logicCpu_;
};

}  // namespace Qorbin::App
