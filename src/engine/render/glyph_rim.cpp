#include "engine/render/glyph_rim.h"

#include <cmath>

namespace engine {

std::vector<uint8_t> StampedRim(const std::vector<uint8_t>& alpha, int w, int h, float radius, int steps, int pad) {
    const int ow = w + 2 * pad, oh = h + 2 * pad;
    std::vector<float> clear(std::size_t(ow) * std::size_t(oh), 1.0f);  // product of (1 - a)
    auto at = [&](int x, int y) -> float {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] / 255.0f;
    };
    for (int s = 0; s < steps; ++s) {
        const float a = 6.2831853f * float(s) / float(steps);
        // Screen y is up, picture rows go down.
        const float dx = radius * std::cos(a), dy = -radius * std::sin(a);
        // The stamp's pixel (x, y) samples the glyph at (x - pad - dx, y - pad - dy).
        const float fx = std::floor(dx), fy = std::floor(dy);
        const float tx = dx - fx, ty = dy - fy;
        const int ix = int(fx), iy = int(fy);
        for (int y = 0; y < oh; ++y) {
            const int gy = y - pad - iy;  // sample rows gy - 1 (weight ty) and gy (1 - ty)
            if (gy < 0 || gy > h) continue;
            for (int x = 0; x < ow; ++x) {
                const int gx = x - pad - ix;
                if (gx < 0 || gx > w) continue;
                const float v = (1 - ty) * ((1 - tx) * at(gx, gy) + tx * at(gx - 1, gy)) +
                                ty * ((1 - tx) * at(gx, gy - 1) + tx * at(gx - 1, gy - 1));
                if (v > 0) clear[std::size_t(y) * std::size_t(ow) + std::size_t(x)] *= 1.0f - v;
            }
        }
    }
    std::vector<uint8_t> out(clear.size());
    for (std::size_t i = 0; i < clear.size(); ++i) out[i] = uint8_t(std::lround((1.0f - clear[i]) * 255.0f));
    return out;
}

}  // namespace engine
