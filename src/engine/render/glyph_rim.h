#pragma once
// A text outline's rim as one picture per glyph: the glyph's coverage stamped
// around a circle, the stamps composed as "over" would compose them on screen
// (1 - product of (1 - a)). Drawing it once costs what one stamp cost; drawing
// the stamps one by one cost a full glyph each, 8 to 32 times over.

#include <cstdint>
#include <vector>

namespace engine {

// `alpha` is a w x h coverage map (row by row from the top). The result is
// (w + 2 pad) x (h + 2 pad) coverage: the glyph moved by `steps` offsets of
// length `radius` px spread evenly around the circle (angle 0 to the right,
// counter-clockwise with y up), sampled bilinearly.
std::vector<uint8_t> StampedRim(const std::vector<uint8_t>& alpha, int w, int h, float radius, int steps, int pad);

// The padding a rim of `radius` px needs on every side.
inline int RimPad(float radius) { return int(radius + 1.999f); }

}  // namespace engine
