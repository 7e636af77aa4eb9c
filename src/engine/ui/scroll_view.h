#pragma once
// A scroll view: a viewport that shows part of a content panel; dragging
// moves the content's anchored position, clamped so that the content always
// covers the viewport (a content smaller than the viewport stays put at its
// pivot side). After a release it glides on with inertia, slowing by
// decelerationRate per second.
//
// Set-up: the viewport (by default this object) has a RectMask and a raycast
// target image so that empty space takes drags; the content is a child of the
// viewport. Buttons on the content still click on a tap; a drag beyond the
// event system's threshold goes to the scroll view instead.

#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollView : public Behaviour, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    // Called with normalizedPosition whenever the content moved.
    UiEvent<Vec2> onValueChanged;

    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* content() const { return content_.Get(); }
    // Null: this object's own rect.
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* viewport() const;

    // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    // Content units per second along the content's parent space.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Moves the content back inside the limits now (Clamped).
    void Clamp();
    // The content's bounds in the viewport's local space.
    Rect ContentBounds() const;

    bool receivesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // How far the content must move (viewport space) to respect the limits.
    Vec2 LimitOffset(Vec2 extraMove) const;
    // A viewport-space vector in the content's parent space.
    Vec2 ViewportToContentParent(Vec2 v) const;
    void MoveContent(Vec2 anchoredPosition);

    Handle<RectTransform> content_, viewport_;
    bool dragging_ = false;
    Vec2 pointerStart_;     // viewport space
    Vec2 contentStart_;     // anchored position at the drag start
    Vec2 velocity_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace engine
