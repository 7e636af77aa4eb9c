#include "engine/core/clock.h"

namespace engine {

void Clock::Advance(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    realTime_ += realSeconds;
    now_ = now_.AddSeconds(realSeconds);
    ++frameCount_;
}

}  // namespace engine
