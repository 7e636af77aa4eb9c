#pragma once
// A text outline's rim as one picture per glyph: the glyph grown by the outline's
// radius, from one distance transform of its coverage. Drawing it once costs what
// one glyph costs; stamping the glyph around a circle cost 8 to 32 copies.

#include <cstdint>
#include <vector>

namespace engine {

// `alpha` is a w x h coverage map (row by row from the top). The result is
// (w + 2 pad) x (h + 2 pad) coverage of every point within `radius` px of the
// glyph's edge or inside it, anti-aliased over one pixel at the outer edge.
// Partly covered pixels place the edge within their pixel (coverage 0.5: the
// pixel's middle), so the rim keeps the glyph's sub-pixel shape.
std::vector<uint8_t> GrownRim(const std::vector<uint8_t>& alpha, int w, int h, float radius, int pad);

// The padding a rim of `radius` px needs on every side.
inline int RimPad(float radius) { return int(radius + 1.999f); }

}  // namespace engine
