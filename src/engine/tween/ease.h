#pragma once
// Easing curves by name: the standard Penner equations, normalised so that
// t = 0 gives exactly 0 and t = 1 gives exactly 1.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// The curve a tween gets when none is set; sequences default to Linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The Back curves' overshoot when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;
// "Use the curve's own default" for the overshoot / amplitude parameter.
inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();

// The eased value at t in [0, 1] (clamped). `param` is the overshoot of the
// Back curves (default 1.70158) or the amplitude of the Elastic ones (default
// 1, values below 1 mean 1); `period` is the Elastic period (0: 0.3, InOut 0.45).
float EaseValue(Ease ease, float t, float param = kEaseDefault, float period = 0);

// The curve with this name ("OutBack", case-insensitive), or nothing.
std::optional<Ease> ParseEase(std::string_view name);
// The curve's name as ParseEase reads it.
std::string_view EaseName(Ease ease);

}  // namespace engine
