/*
 * Finds room on a screen for a card and an arrow around rectangles that should stay visible.
 * FreeBands turns obstacles into free strips, PickBand chooses one of them and CentredCard fits
 * the card into a strip. PointAt works apart from these: it tries eight places round a target,
 * measuring each with ArrowBounds and testing it with Overlap. Nothing is kept between calls, so a
 * result depends on the arguments alone. PickBand can return nothing, which a caller must settle
 * before CentredCard, as that takes a plain band.
 */
#include "tutorial/tutorial_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Qorbin::TutorialLayout {

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect Bounds(const std::vector<Rect>& rects) {
    // Starting from the first rect instead of a zero one keeps the screen's origin out of the
    // result.
    Rect out = rects.front();
    for (const Rect& r : rects) {
        const float x0 = std::min(out.x, r.x), y0 = std::min(out.y, r.y);
        const float x1 = std::max(out.xMax(), r.xMax()), y1 = std::max(out.yMax(), r.yMax());
        out = {x0, y0, x1 - x0, y1 - y0};
    }
    return out;
}

// The comparisons are strict, so rects that only share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::vector<Rect> FreeBands(const Rect& screen, const std::vector<Rect>& obstacles) {
    // The obstacles' height ranges inside the screen, in order; the gaps between them.
    std::vector<std::pair<float, float>> taken;
    for (const Rect& r : obstacles) {
        const float y0 = std::max(r.y, screen.y), y1 = std::min(r.yMax(), screen.yMax());
        if (y1 > y0 && r.width > 0) taken.emplace_back(y0, y1);
    }
    std::sort(taken.begin(), taken.end());
    std::vector<Rect> bands;
    float from = screen.y;
    for (const auto& [y0, y1] : taken) {
        if (y0 > from) bands.push_back({screen.x, from, screen.width, y0 - from});
        // The maximum matters when one obstacle lies within another's range. On a screen from 0 to
        // 100 with obstacles 10-50, 20-30 and 70-80 the bands are 0-10, 50-70 and 80-100; a plain
        // `from = y1` would fall back to 30 and report 30-70 as free.
        from = std::max(from, y1);
    }
    if (screen.yMax() > from) bands.push_back({screen.x, from, screen.width, screen.yMax() - from});
    return bands;
}

std::optional<Rect> PickBand(const std::vector<Rect>& bands, float minHeight, std::optional<float> nearY) {
    std::optional<Rect> tallest, nearest;
    // Zero when nearY lies inside the band, else the gap to its closer edge. It dereferences
    // nearY, so the loop tests that first.
    auto distance = [&](const Rect& b) { return std::max({0.0f, b.y - *nearY, *nearY - b.yMax()}); };
    for (const Rect& b : bands) {
        // Both comparisons are strict, so on a tie the earlier band stays.
        if (!tallest || b.height > tallest->height) tallest = b;
        if (nearY && b.height >= minHeight && (!nearest || distance(b) < distance(*nearest))) nearest = b;
    }
    return nearest ? nearest : tallest;
}

Rect CentredCard(const Rect& screen, const Rect& band, Vec2 size, float minHeight, float margin,
                 const std::optional<Rect>& keepClear, std::optional<float> nearY) {
    // The minimum height wins over the band, so in a very low band the card reaches past the
    // margins.
    const float height = std::max(minHeight, std::min(size.y, band.height - 2 * margin));
    const float low = band.y + margin + height / 2, high = band.yMax() - margin - height / 2;
    // std::clamp needs low <= high. With band 0-100, margin 10 and height 60 the centre may lie
    // from 40 to 60, so nearY 90 gives 60. When the card is too tall for that range, it takes the
    // band's middle.
    const float centreY = nearY && low <= high ? std::clamp(*nearY, low, high) : band.center().y;
    const float centreX = screen.center().x;
    float width = std::min(size.x, screen.width - 2 * margin);
    Rect card{centreX - width / 2, centreY - height / 2, width, height};
    if (keepClear && Overlap(Grow(card, margin), *keepClear)) {
        // Narrowed on both sides alike, so it stays in the middle.
        const float reach = keepClear->center().x >= centreX ? keepClear->x - centreX : centreX - keepClear->xMax();
        width = std::max(0.0f, std::min(width, 2 * (reach - margin)));
        card = {centreX - width / 2, card.y, width, height};
    }
    return card;
}

Vec2 Pointer::tip() const { return centre + direction * (length / 2); }
Vec2 Pointer::tail() const { return centre - direction * (length / 2); }

Rect ArrowBounds(Vec2 centre, Vec2 direction, Vec2 size) {
    // `across` is the direction turned a quarter; both need a unit direction to keep the arrow's
    // true size.
    const Vec2 along = direction * (size.x / 2), across = Vec2{-direction.y, direction.x} * (size.y / 2);
    const std::array<Vec2, 4> corners{centre + along + across, centre + along - across, centre - along + across,
                                      centre - along - across};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Pointer PointAt(const Rect& target, Vec2 from, const Rect& screen, const Rect& avoid, Vec2 size, float gap) {
    const Vec2 centre = target.center();
    Vec2 toward = from - centre;
    // When `from` is the target's centre there is no side to face, so the search starts straight
    // above.
    const float angle0 = toward.Length() > 0 ? std::atan2(toward.y, toward.x) : float(M_PI) / 2;
    // The side facing `from` first, then by eighths of a turn either way.
    Pointer first;
    for (int step = 0; step < 8; ++step) {
        // Steps 0 to 7 give k = 0, 1, -1, 2, -2, 3, -3, 4, so the opposite side comes last.
        const int k = (step + 1) / 2 * (step % 2 == 1 ? 1 : -1);
        const float a = angle0 + float(k) * float(M_PI) / 4;
        const Vec2 out{std::cos(a), std::sin(a)};
        // How far the target's box reaches along `out`: the arrow starts that far off the centre.
        const float reach = std::abs(out.x) * target.width / 2 + std::abs(out.y) * target.height / 2;
        Pointer p;
        p.direction = -out;
        p.length = size.x;
        // The tip ends up `gap` beyond the reach. A target 100 wide and 40 high reaches 50
        // sideways, 20 upward and about 49.5 diagonally.
        p.centre = centre + out * (reach + gap + size.x / 2);
        if (step == 0) first = p;
        const Rect box = ArrowBounds(p.centre, p.direction, size);
        const bool onScreen = box.x >= screen.x && box.y >= screen.y && box.xMax() <= screen.xMax() &&
                              box.yMax() <= screen.yMax();
        if (onScreen && !Overlap(box, avoid)) return p;
    }
    // No side fits, so the arrow facing `from` is used although it leaves the screen or covers
    // `avoid`.
    return first;
}

}  // namespace Qorbin::TutorialLayout
