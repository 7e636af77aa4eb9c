/*
 * Scaled and unscaled time advance together from one step, and a zero step still counts as a
 * frame.
 */
#include "engine/core/clock.h"

namespace engine {

void Clock::Advance(float realSeconds) {
    if (!(realSeconds > 0)) realSeconds = 0;  // also catches NaN
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    realTime_ += realSeconds;
    ++frameCount_;
}

}  // namespace engine
