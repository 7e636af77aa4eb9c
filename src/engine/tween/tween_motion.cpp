// Values of a single tween: start values, and the value at a point of its
// timeline for each motion (lerp, punch, shake, jump).

#include <cmath>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace engine {

using namespace tween_detail;

namespace {

// Swing j of a punch as a fraction of the punch: out, back by `elasticity`, out
// again, each smaller, and the last swing at rest.
float PunchSwing(int j, int swings, float elasticity) {
    if (j < 0 || j >= swings - 1) return 0;
    float strength = 1.0f - float(j) / float(swings);
    return (j & 1) ? -strength * elasticity : strength;
}

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Offset of shake swing j: a direction of its own, shrinking towards the end, at rest last.
void ShakeSwing(const Hot& h, const Cold& c, int j, float* out) {
    for (int i = 0; i < 4; ++i) out[i] = 0;
    if (j < 0 || j >= c.aux - 1) return;
    float strength = 1.0f - float(j) / float(c.aux);
    uint32_t r = Mix(c.seed ^ (uint32_t(j) * 0x9e3779b9u));
    if (h.dims == 1) {
        float side = (j & 1) ? -1.0f : 1.0f;
        out[0] = h.end[0] * strength * side * (0.5f + 0.5f * float(r & 0xffff) / 65535.0f);
        return;
    }
    float angle = float(r & 0xffffff) / float(0xffffff) * 6.28318530718f;
    out[0] = h.end[0] * strength * std::cos(angle);
    out[1] = h.end[1] * strength * std::sin(angle);
}

// Where progress t falls among the swings of a punch or shake: the swing count,
// the swing j it is heading for (from swing j - 1), and the eased step between them.
struct SwingPoint {
    int swings;
    int j;
    float e;
};
SwingPoint SwingAt(const Hot& h, const Cold& c, float t) {
    const int swings = c.aux < 2 ? 2 : c.aux;
    const float x = t * float(swings);
    int j = int(x);
    if (j > swings - 1) j = swings - 1;
    return {swings, j, EaseValue(h.ease, x - float(j), h.param, c.period)};
}

// Height of the jump arcs at eased progress e, as a fraction of the jump power.
float JumpArc(float e, int jumps) {
    if (e <= 0 || e >= 1 || jumps <= 0) return 0;
    float x = e * float(jumps);
    float f = x - std::floor(x);
    return 4 * f * (1 - f);
}

float WrapAngle(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

double TweenManager::Total(const Hot& h) const {
    if (h.loops < 0) return std::numeric_limits<double>::infinity();
    return double(h.duration) * h.loops;
}

void TweenManager::Startup(uint32_t index) {
    Hot& h = H(index);
    Cold& c = C(index);
    h.flags |= kStartupDone;
    if (h.motion == Motion::None || h.motion == Motion::Sequence || !c.get || !TargetAlive(h)) return;
    float current[4] = {0, 0, 0, 0};
    c.get(current);
    for (int i = 0; i < h.dims; ++i) h.start[i] = current[i];
    if ((h.flags & kRelative) && (h.motion == Motion::Lerp || h.motion == Motion::Jump)) {
        for (int i = 0; i < h.dims; ++i) h.end[i] += current[i];
    } else if ((h.flags & kShortestAngle) && h.motion == Motion::Lerp && std::fabs(h.end[0] - h.start[0]) > 180) {
        h.end[0] = h.start[0] + WrapAngle(h.end[0] - h.start[0]);
    }
}

void TweenManager::ApplyTweenAt(uint32_t index, double full) {
    Hot& h = H(index);
    h.elapsed = full;  // nested tweens report where their sequence put them
    if (h.motion == Motion::None || !S(index) || !TargetAlive(h)) return;
    const Cold& c = C(index);
    const double dur = h.duration;
    int loop;
    float t;
    if (dur <= 0) {
        loop = h.loops > 0 ? h.loops - 1 : 0;
        t = 1;
    } else if (h.loops >= 0 && full >= dur * h.loops - kTimeEpsilon) {
        loop = h.loops - 1;
        t = 1;
    } else {
        double q = std::floor(full / dur);
        loop = int(q);
        t = float((full - q * dur) / dur);
    }
    if (h.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;

    float v[4];
    switch (h.motion) {
        case Motion::Lerp: {
            const float e = EaseValue(h.ease, t, h.param, c.period);
            if (h.loopType == LoopType::Incremental && loop > 0) {
                for (int i = 0; i < h.dims; ++i) {
                    float step = (h.end[i] - h.start[i]) * float(loop);
                    v[i] = (h.start[i] + step) * (1 - e) + (h.end[i] + step) * e;
                }
            } else {
                for (int i = 0; i < h.dims; ++i) v[i] = h.start[i] * (1 - e) + h.end[i] * e;
            }
            break;
        }
        case Motion::Punch: {
            if (ReducedMotion()) {  // punches hold still
                for (int i = 0; i < h.dims; ++i) v[i] = h.start[i];
                break;
            }
            const auto [swings, j, e] = SwingAt(h, c, t);
            const float s = PunchSwing(j - 1, swings, c.auxF) * (1 - e) + PunchSwing(j, swings, c.auxF) * e;
            for (int i = 0; i < h.dims; ++i) v[i] = h.start[i] + h.end[i] * s;
            break;
        }
        case Motion::Shake: {
            if (ReducedMotion()) {
                for (int i = 0; i < h.dims; ++i) v[i] = h.start[i];
                break;
            }
            const auto [swings, j, e] = SwingAt(h, c, t);
            float a[4], b[4];
            ShakeSwing(h, c, j - 1, a);
            ShakeSwing(h, c, j, b);
            for (int i = 0; i < h.dims; ++i) v[i] = h.start[i] + (a[i] * (1 - e) + b[i] * e);
            break;
        }
        case Motion::Jump: {
            const float e = EaseValue(h.ease, t, h.param, c.period);
            for (int i = 0; i < h.dims; ++i) v[i] = h.start[i] * (1 - e) + h.end[i] * e;
            if (h.dims > 1 && !ReducedMotion()) v[1] += c.auxF * JumpArc(e, c.aux);
            break;
        }
        case Motion::None:
        case Motion::Sequence:
            return;
    }
    S(index)(v);
}

}  // namespace engine
