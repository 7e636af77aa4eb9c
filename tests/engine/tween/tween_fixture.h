#pragma once
// A scene on the fixed clock with a tween manager stepping after Update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace engine::tween_test {

class TweenFixture : public ::testing::Test {
protected:
    // Frames of 0.1 s keep the timeline arithmetic readable.
    static constexpr float kDt = 0.1f;

    void Steps(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }
    // A callback that appends `what` to the log.
    TweenCallback Log(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // A float tween on `value` (its own target-less value).
    Tween FloatTo(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    Clock clock;
    Scene scene{clock};
    TweenManager tweens{&scene};
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace engine::tween_test
