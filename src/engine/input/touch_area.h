#pragma once
// 2D touch areas on scene objects and the point query that finds them.
//
// An area lives in its object's local space: it moves, scales and rotates with
// the object's world transform. Switch one off with SetEnabled(false); areas on
// inactive objects and disabled areas never answer a query.
//
// "Top-most", when several areas hold the point: the highest sortingOrder, then
// the smallest world z (nearest the camera, which looks along +z), then the
// latest in hierarchy order (depth-first, later siblings after earlier ones;
// children after their parent), the way the same scene is drawn.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

class TouchArea : public Behaviour {
public:
    Vec2 offset;           // centre of the shape in the object's local units
    int sortingOrder = 0;  // higher wins over lower

    // True when the world point lies in the shape (edges included); ignores the enabled switch.
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // How far the world point lies outside the shape (0 or less inside). Its unit is the
    // shape's own, but it is convex along every straight line, which CrossesSegment relies on.
    virtual float Outside(Vec2 worldPoint) const = 0;
    // True when the world segment from..to touches the shape; then `enter` is the fraction
    // along it (0..1) where it first does and `deepest` the fraction of its point farthest
    // inside. Ignores the enabled switch, like OverlapPoint.
    bool CrossesSegment(Vec2 from, Vec2 to, float& enter, float& deepest) const;
};

// A circle of `radius` local units. Like the engine we mirror, it stays round
// under non-uniform scale: the world radius is radius x the larger of |scale x|, |scale y|.
class CircleTouchArea : public TouchArea {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 worldPoint) const override;
    float Outside(Vec2 worldPoint) const override;  // world units
};

// A box of `size` local units. A non-zero edgeRadius grows the box outward by
// that many local units on every side with rounded corners, so the outer corner
// of the grown square is outside while the middle of each grown side is inside.
class BoxTouchArea : public TouchArea {
public:
    Vec2 size{1, 1};
    float edgeRadius = 0;
    bool OverlapPoint(Vec2 worldPoint) const override;
    float Outside(Vec2 worldPoint) const override;  // local units
};

class TouchAreas {
public:
    // The top-most enabled area holding the point, or null. The scene is Scene::Current() when omitted.
    static TouchArea* OverlapPoint(Vec2 worldPoint);
    static TouchArea* OverlapPoint(Scene& scene, Vec2 worldPoint);
    // Every enabled area holding the point, top-most first.
    static std::vector<TouchArea*> OverlapPointAll(Vec2 worldPoint);
    static std::vector<TouchArea*> OverlapPointAll(Scene& scene, Vec2 worldPoint);
};

}  // namespace engine
