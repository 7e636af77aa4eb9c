#pragma once
// The one source of time: frame time (scaled), real time (unscaled), time since
// start and the device's wall clock. The loop advances it; nothing else reads
// the system clock, so every wait is testable on the fixed step.

#include <cstdint>

#include "engine/core/date_time.h"

namespace engine {

class Clock {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // Advances every clock by one frame of `realSeconds` (frame time is scaled by
    // timeScale; real time and the wall clock are not). Negative steps count as 0.
    void Advance(float realSeconds);
    // The real loop's advance: kFixedStep in fixed-step mode, else the measured seconds.
    void Tick(float measuredSeconds) { Advance(fixedStep_ ? kFixedStep : measuredSeconds); }

    // Seconds of the last frame, scaled by timeScale / unscaled.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }                  // scaled seconds since start
    double realtimeSinceStartup() const { return realTime_; }  // unscaled seconds since start
    int64_t frameCount() const { return frameCount_; }            // frames advanced so far

    // Factor from real to frame time (0: paused).
    float timeScale() const { return timeScale_; }
    // Negative scales are taken as 0 (paused).
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

    // The device's wall clock ("now", local time); advances with real time.
    // Kept as a base plus the real time since it was set, so rounding to whole
    // microseconds happens once instead of drifting a little every frame.
    DateTime Now() const { return nowBase_.AddSeconds(realTime_ - nowSetAt_); }
    void SetNow(DateTime now) {
        nowBase_ = now;
        nowSetAt_ = realTime_;
    }

    // Fixed step: the loop advances by kFixedStep whatever the real time (tests, headless).
    bool fixedStep() const { return fixedStep_; }
    void SetFixedStep(bool fixed) { fixedStep_ = fixed; }

    // Frames per second the real loop aims for; the clock itself does not use it.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, realTime_ = 0;
    int64_t frameCount_ = 0;
    DateTime nowBase_ = DateTime::FromCivil(2026, 1, 1);
    double nowSetAt_ = 0;  // realTime_ when nowBase_ was set
    bool fixedStep_ = true;
    int targetFrameRate_ = 60;
};

}  // namespace engine
