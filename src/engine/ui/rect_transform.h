#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Anchors (0..1 of the parent's rect) give a reference point or stretch; the
// object's own rect is parentSize * (anchorMax - anchorMin) + sizeDelta, with its
// pivot placed at the anchor reference point (lerp of the anchors by the pivot)
// plus anchoredPosition. All values are in the parent's local units (canvas units
// under an unscaled parent). The result is written into the object's Transform
// (local x/y; z, scale and rotation stay the caller's), so scaling a dialog's
// Transform from 0 to 1 scales everything below it.
//
// Writing the Transform's local position directly (a move tween, SetParent with
// the world position kept) is picked up at the next layout: anchoredPosition
// becomes the moved position relative to the anchor reference point. A new
// RectTransform starts at anchoredPosition (0, 0), unless its object already
// had a local position, which it keeps.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;

// Rect (render/renderer.h): x, y is the lower-left corner.
Rect RectFromMinMax(Vec2 min, Vec2 max);
// The smallest rect holding both.
Rect RectUnion(const Rect& a, const Rect& b);

class RectTransform : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };

    // A new UI object under `parent` (a centred 100x100 rect until set otherwise).
    static RectTransform* Create(Scene& scene, std::string name, GameObject* parent);
    // The same, anchored and pivoted at the parent's middle, centred `position` from it, `size` big.
    static RectTransform* CreateCentred(Scene& scene, std::string name, GameObject* parent, Vec2 position,
                                        Vec2 size);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // (0,0) lower-left .. (1,1) upper-right of the own rect; the Transform's origin.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);

    // Pivot relative to the anchor reference point, parent units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Size minus the anchored stretch: the full size for point anchors.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    // Lower-left / upper-right corner relative to the lower-left / upper-right anchor.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis whatever the anchors (sizeDelta compensates).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Point anchors at `anchor`, pivot `pivot`, at `position` with `size` (a common set-up).
    void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Stretch over the whole parent with the given insets (all zero: fill).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rect in the object's own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }

    // Corners in the canvas's world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // Corners in screen pixels (bottom-left origin), same order.
    std::array<Vec2, 4> GetScreenCorners() const;
    // Axis-aligned bounds of the screen corners, pixels, bottom-left origin.
    Rect GetScreenRect() const;
    // The screen point in the own local space (the space of rect()).
    Vec2 ScreenToLocalPoint(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocalPoint(screen)); }

    // Transform matrices from the own local space to the canvas world / to screen pixels.
    Affine2D LocalToWorld() const;
    Affine2D LocalToScreen() const;

    // The parent's RectTransform, or null at a root or under a plain object.
    RectTransform* parentRect() const;
    // The nearest Canvas at or above this object.
    Canvas* canvas() const;

    // Writes the layout into the Transform (picking up direct moves first). The
    // canvas calls it top-down each frame; getters above call it for themselves.
    void Sync() const;

private:
    // Rect size and the parent's rect (in the parent's local space), no side effects.
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_;
    mutable Vec2 lastLocal_;  // the local x/y we wrote last
    mutable Vec2 lastRef_;    // the anchor reference point it was written against
    mutable ObjectId lastParent_;
    mutable bool synced_ = false;
};

}  // namespace engine
