/*
 * Tests points and segments against circle and rounded-box areas, and picks the topmost area under
 * a point. OverlapPoint gives a yes or no, while Outside gives a signed distance, zero or below
 * when inside, which CrossesSegment searches along a segment. The scene-wide queries collect the
 * hits of active, enabled areas and rank them with one shared ordering, so the single result
 * matches the first of the full list.
 */
#include "engine/input/touch_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

bool CircleTouchArea::OverlapPoint(Vec2 worldPoint) const {
    const Transform& t = transform();
    Vec2 centre = t.TransformPoint(Vec3(offset)).xy();
    Vec3 s = t.lossyScale();
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    float worldRadius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec2 d = worldPoint - centre;
    return Vec2::Dot(d, d) <= worldRadius * worldRadius;
}

bool BoxTouchArea::OverlapPoint(Vec2 worldPoint) const {
    Vec2 local = transform().InverseTransformPoint(Vec3(worldPoint)).xy() - offset;
    // Distance from the core box; inside it when no farther than the edge radius.
    float qx = std::fabs(local.x) - std::fabs(size.x) * 0.5f;
    // Everything here is in local units, edge radius included. For size 4 by 2 and edge radius
    // 0.5, local (2.3, 1.3) gives 0.18 against 0.25 and is inside; (2.4, 1.4) gives 0.32 and is
    // outside.
    float qy = std::fabs(local.y) - std::fabs(size.y) * 0.5f;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    float r = std::max(edgeRadius, 0.0f);
    return ox * ox + oy * oy <= r * r;
}

float CircleTouchArea::Outside(Vec2 worldPoint) const {
    const Transform& t = transform();
    Vec2 centre = t.TransformPoint(Vec3(offset)).xy();
    Vec3 s = t.lossyScale();
    Vec2 d = worldPoint - centre;
    return std::sqrt(Vec2::Dot(d, d)) - radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

float BoxTouchArea::Outside(Vec2 worldPoint) const {
    // Signed distance to the rounded box in local space: an affine image of a line is a line,
    // so convexity along lines carries over to world segments.
    Vec2 local = transform().InverseTransformPoint(Vec3(worldPoint)).xy() - offset;
    float qx = std::fabs(local.x) - std::fabs(size.x) * 0.5f;
    float qy = std::fabs(local.y) - std::fabs(size.y) * 0.5f;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The first term counts outside the core box and the second inside it, so one of them is zero.
    // The result is in local units, unlike the circle's world distance, so compare values only
    // within one area.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - std::max(edgeRadius, 0.0f);
}

// Both outputs are fractions of the way from `from` to `to`, written only on a true result. A unit
// circle at the origin crossed from (-4, 0) to (4, 0) gives enter 0.375 and deepest 0.5.
bool TouchArea::CrossesSegment(Vec2 from, Vec2 to, float& enter, float& deepest) const {
    auto at = [&](float t) { return Outside(from + (to - from) * t); };
    // The distance along the segment is convex: a ternary search finds its lowest point...
    float lo = 0, hi = 1;
    // Each pass keeps two thirds of the range, so 48 passes shrink it to about the limit of float
    // precision.
    for (int i = 0; i < 48; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (at(m1) < at(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    float deep = 0.5f * (lo + hi);
    // The search closes in on the ends without testing them, so a lowest point at exactly 0 or 1
    // is checked here.
    for (float end : {0.0f, 1.0f}) {
        if (at(end) < at(deep)) deep = end;
    }
    if (at(deep) > 0) return false;
    deepest = deep;
    // ...and, falling towards it, the first point inside by bisection.
    if (at(0) <= 0) {
        enter = 0;
        return true;
    }
    // `outside` stays at a point outside the area and `inside` at one within it or on its edge.
    // Returning `inside` means the reported entry itself passes the test.
    float outside = 0, inside = deep;
    for (int i = 0; i < 32; ++i) {
        const float m = 0.5f * (outside + inside);
        if (at(m) <= 0) {
            inside = m;
        } else {
            outside = m;
        }
    }
    enter = inside;
    return true;
}

namespace {

struct Hit {
    TouchArea* area;
    float z;
    std::size_t order;  // hierarchy order
};

std::vector<Hit> CollectHits(Scene& scene, Vec2 worldPoint) {
    std::vector<Hit> hits;
    std::vector<TouchArea*> all = scene.FindObjectsOfType<TouchArea>();
    for (std::size_t i = 0; i < all.size(); ++i) {
        TouchArea* a = all[i];
        // The search already leaves out inactive objects but not disabled areas on active ones.
        if (!a->enabled() || a->gameObject().destroyed()) continue;
        if (a->OverlapPoint(worldPoint)) hits.push_back({a, a->transform().position().z, i});
    }
    return hits;
}

// True when a is above b.
bool Above(const Hit& a, const Hit& b) {
    if (a.area->sortingOrder != b.area->sortingOrder) {
        return a.area->sortingOrder > b.area->sortingOrder;
    }
    // At equal sortingOrder the smaller z is on top, then the area found later in the hierarchy.
    // Order differs for every hit, so no two tie.
    if (a.z != b.z) return a.z < b.z;
    return a.order > b.order;
}

}  // namespace

TouchArea* TouchAreas::OverlapPoint(Vec2 worldPoint) {
    Scene* scene = Scene::Current();
    return scene ? OverlapPoint(*scene, worldPoint) : nullptr;
}

TouchArea* TouchAreas::OverlapPoint(Scene& scene, Vec2 worldPoint) {
    std::vector<Hit> hits = CollectHits(scene, worldPoint);
    if (hits.empty()) return nullptr;
    // Above stands in for "less than", so the minimum is the topmost hit.
    return std::min_element(hits.begin(), hits.end(), Above)->area;
}

std::vector<TouchArea*> TouchAreas::OverlapPointAll(Vec2 worldPoint) {
    Scene* scene = Scene::Current();
    return scene ? OverlapPointAll(*scene, worldPoint) : std::vector<TouchArea*>{};
}

std::vector<TouchArea*> TouchAreas::OverlapPointAll(Scene& scene, Vec2 worldPoint) {
    std::vector<Hit> hits = CollectHits(scene, worldPoint);
    std::stable_sort(hits.begin(), hits.end(), Above);
    std::vector<TouchArea*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.area);
    return out;
}

}  // namespace engine
