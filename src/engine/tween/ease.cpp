/*
 * EaseValue() turns progress t from 0 to 1 into an eased value, pinning both ends and using one
 * closed formula per curve between them. The InOut curves run a squeezed In half up to 0.5 and an
 * Out half after it, meeting at 0.5. The elastic and bounce curves share helpers, and the name
 * functions translate between an Ease and its text through one table.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;
constexpr float kTwoPi = 6.28318530717958647692f;

// An Ease's number is the index here, so the order must follow the enum; reordering one alone
// would give curves the wrong names.
constexpr std::string_view kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic shape constants: amplitude a (at least 1) and the phase shift s for period p.
struct Elastic {
    float a, p, s;
    Elastic(float param, float period, float defaultPeriod) {
        // NaN means no amplitude was given. Values below 1 are raised to 1 because asin(1 / a)
        // needs a of at least 1.
        a = std::isnan(param) || param < 1 ? 1.0f : param;
        p = period > 0 ? period : defaultPeriod;
        // The shift makes Wave(0) equal -1 for any amplitude, which lets the curves meet their end
        // values. With a = 1 and p = 0.3, s is 0.075, a quarter period.
        s = a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a);
    }
    float Wave(float t) const { return a * std::sin((t - s) * kTwoPi / p); }
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

float EaseValue(Ease ease, float t, float param, float period) {
    // Pins the ends exactly: the InExpo formula alone would give about 0.001 at t = 0. It also
    // keeps the square roots of the Circ curves away from negative input.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPiF * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1; return u * u * u * u * u + 1; }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(-20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InElastic: {
            Elastic e(param, period, 0.3f);
            float u = t - 1;
            // As t nears 1, u nears 0 and the wave nears -1, so the negated product arrives at 1.
            return -(std::exp2(10 * u) * e.Wave(u));
        }
        case Ease::OutElastic: {
            Elastic e(param, period, 0.3f);
            return std::exp2(-10 * t) * e.Wave(t) + 1;
        }
        case Ease::InOutElastic: {
            Elastic e(param, period, 0.45f);
            float u = 2 * t - 1;
            // At u = 0 the wave is -1, so this half gives 0.5 and the other gives -0.5 + 1, the
            // same value.
            if (u < 0) return -0.5f * std::exp2(10 * u) * e.Wave(u);
            return 0.5f * std::exp2(-10 * u) * e.Wave(u) + 1;
        }
        case Ease::InBack: {
            // Here param is the overshoot, not an amplitude. With s = 1 and t = 0.25 the result is
            // 0.0625 * -0.5, about -0.031, so callers must accept values below 0.
            float s = std::isnan(param) ? kDefaultOvershoot : param;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            float s = std::isnan(param) ? kDefaultOvershoot : param;
            float u = t - 1;
            // Overshoots at the other end: s = 1 and t = 0.75 give about 1.031.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float s = (std::isnan(param) ? kDefaultOvershoot : param) * 1.525f;
            float u = 2 * t;
            // At u = 1 the overshoot cancels out, so both halves give 0.5 whatever s is.
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce at double speed and half height, the first one mirrored. For t
            // = 0.25, OutBounce(0.5) is about 0.766, giving about 0.117.
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // A number outside the enum behaves as Linear, matching the name EaseName() gives it.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        // Only ASCII letters are folded, so "outquad" finds OutQuad; the whole name must match.
        if (EqualsNoCase(name, kNames[i])) return Ease(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    int i = int(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("Linear");
}

}  // namespace engine
