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

    // Advances every clock by one frame of `realSeconds` (frame time is scaled by timeScale).
    void Advance(float realSeconds);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }                  // scaled seconds since start
    double realtimeSinceStartup() const { return realTime_; }
    int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    DateTime Now() const { return now_; }
    void SetNow(DateTime now) { now_ = now; }

    // Fixed step: the loop advances by kFixedStep whatever the real time (tests, headless).
    bool fixedStep() const { return fixedStep_; }
    void SetFixedStep(bool fixed) { fixedStep_ = fixed; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, realTime_ = 0;
    int64_t frameCount_ = 0;
    DateTime now_ = DateTime::FromCivil(2026, 1, 1);
    bool fixedStep_ = true;
    int targetFrameRate_ = 60;
};

}  // namespace engine
