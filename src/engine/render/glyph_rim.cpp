#include "engine/render/glyph_rim.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::vector<uint8_t> GrownRim(const std::vector<uint8_t>& alpha, int w, int h, float radius, int pad) {
    const int ow = w + 2 * pad, oh = h + 2 * pad;
    std::vector<uint8_t> out(std::size_t(ow) * std::size_t(oh), 0);
    if (w <= 0 || h <= 0 || alpha.size() < std::size_t(w) * std::size_t(h)) return out;
    auto cover = [&](int x, int y) -> int {  // in the padded grid
        x -= pad, y -= pad;
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    };
    // Every inked pixel is a site. First, per column, the row of the nearest site.
    constexpr int kNone = std::numeric_limits<int>::min() / 4;
    std::vector<int> row(out.size(), kNone);
    for (int x = pad; x < pad + w; ++x) {
        int last = kNone;
        for (int y = 0; y < oh; ++y) {
            if (cover(x, y) > 0) last = y;
            row[std::size_t(y) * ow + x] = last;
        }
        last = kNone;
        for (int y = oh - 1; y >= 0; --y) {
            if (cover(x, y) > 0) last = y;
            int& best = row[std::size_t(y) * ow + x];
            if (last != kNone && (best == kNone || last - y < y - best)) best = last;
        }
    }
    // Then per row, the lower envelope of the columns' parabolas gives the nearest site
    // in the plane (exact Euclidean distance, linear time).
    std::vector<int> v(std::size_t(ow) + 1);
    std::vector<double> z(std::size_t(ow) + 2);
    const float reach = radius + 0.5f;
    for (int y = 0; y < oh; ++y) {
        const int* r = &row[std::size_t(y) * ow];
        auto f = [&](int x) { return double(y - r[x]) * double(y - r[x]); };
        int k = -1;
        for (int q = 0; q < ow; ++q) {
            if (r[q] == kNone) continue;
            double s = 0;
            while (k >= 0) {
                const int p = v[std::size_t(k)];
                s = ((f(q) + double(q) * q) - (f(p) + double(p) * p)) / (2.0 * (q - p));
                if (s > z[std::size_t(k)]) break;
                --k;
            }
            ++k;
            v[std::size_t(k)] = q;
            z[std::size_t(k)] = k == 0 ? -1e300 : s;
        }
        if (k < 0) continue;
        int j = 0;
        for (int x = 0; x < ow; ++x) {
            while (j < k && z[std::size_t(j) + 1] < x) ++j;
            const int sx = v[std::size_t(j)], sy = r[sx];
            const float d = std::sqrt(float((x - sx) * (x - sx) + (y - sy) * (y - sy)));
            // The edge lies (coverage - 0.5) px beyond the site's middle.
            const float edge = d - (float(cover(sx, sy)) / 255.0f - 0.5f);
            const float c = std::clamp(reach - edge, 0.0f, 1.0f);
            out[std::size_t(y) * ow + x] = uint8_t(std::lround(c * 255.0f));
        }
    }
    return out;
}

}  // namespace engine
