#pragma once
// Where a lesson puts its pieces on the screen: the card with its line, the arrow
// at the button it asks for, and the dimming's holes. Plain geometry in screen
// pixels (bottom-left origin), so every screen shape can be checked without a scene.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace Qorbin::TutorialLayout {

using engine::Rect;
using engine::Vec2;

// A hole in the dimming; its corners are rounded by `radius` px.
struct Hole {
    Rect rect;
    float radius = 0;
};

Rect Grow(Rect r, float by);
// The smallest rect holding all of `rects` (which must not be empty).
Rect Bounds(const std::vector<Rect>& rects);
bool Overlap(const Rect& a, const Rect& b);

// The stretches of the screen's height that no obstacle's height range touches, each
// as a rect across the whole width, bottom to top.
std::vector<Rect> FreeBands(const Rect& screen, const std::vector<Rect>& obstacles);
// Of `bands`, the one nearest `nearY` among those at least `minHeight` tall; the
// tallest when none is (or without `nearY`); none when there is no band at all.
std::optional<Rect> PickBand(const std::vector<Rect>& bands, float minHeight, std::optional<float> nearY);

// A card of `size` centred on the screen's middle line, inside `band` (shrunk to the
// band's height less `margin` above and below, not under `minHeight`), as near `nearY`
// as the band lets it be (else in the band's middle), and narrowed until it keeps
// `margin` clear of `keepClear` when the two share a height range.
Rect CentredCard(const Rect& screen, const Rect& band, Vec2 size, float minHeight, float margin,
                 const std::optional<Rect>& keepClear, std::optional<float> nearY = std::nullopt);

// An arrow `size` long (x) and wide (y) that points at `target` from `gap` px off its
// edge, on the side facing `from` when it fits on the screen clear of `avoid`, else
// on the next side round. The arrow's centre and the direction it points in (unit).
struct Pointer {
    Vec2 centre;
    Vec2 direction;
    Vec2 tip() const;
    Vec2 tail() const;
    float length = 0;
};
Pointer PointAt(const Rect& target, Vec2 from, const Rect& screen, const Rect& avoid, Vec2 size, float gap);

// The screen-aligned bounds of an arrow `size` big centred on `centre`, along `direction`.
Rect ArrowBounds(Vec2 centre, Vec2 direction, Vec2 size);

}  // namespace Qorbin::TutorialLayout
