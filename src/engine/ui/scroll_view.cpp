/*
 * Turns pointer drags into moves of the content's anchored position and lets it glide on after
 * release. A drag begins by storing the pointer and content starts, and each later move is worked
 * out from those two. LateUpdate then runs the glide, applies the limits, measures the drag's
 * speed for the next glide and reports movement. Limits and bounds are computed in viewport space,
 * so offsets pass through ViewportToContentParent before they reach the anchored position.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// The move along one axis that brings [cmin, cmax] back over [vmin, vmax]; a
// content shorter than the view counts as view-sized, grown away from its pivot.
float AxisOffset(float cmin, float cmax, float vmin, float vmax, float pivot) {
    // With view 0..100, content 0..60 and pivot 0.25, the excess of 40 widens the content to
    // -10..90, and the result 10 moves it to 10..70. There the widened span equals the view, so it
    // rests.
    float excess = (vmax - vmin) - (cmax - cmin);
    if (excess > 0) {
        cmin -= excess * pivot;
        cmax += excess * (1 - pivot);
    }
    // The span is now at least view-sized, so at most one side can show a gap. View 0..100 with
    // content 20..320 gives -20; content -250..50 gives 50. The 0.001 margin keeps rounding noise
    // from causing endless tiny corrections.
    float minOffset = vmin - cmin, maxOffset = vmax - cmax;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0;
}
}  // namespace

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject().GetBehaviour<RectTransform>();
}

Rect ScrollView::ContentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Affine2D toView = v->LocalToWorld().Inverse();
    auto corners = c->GetWorldCorners();
    Vec2 mn = toView.Apply(corners[0]), mx = mn;
    // All corners are needed because a rotated content has its extremes at different corners.
    for (Vec2 p : corners) {
        Vec2 q = toView.Apply(p);
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    return RectFromMinMax(mn, mx);
}

Vec2 ScrollView::LimitOffset(Vec2 extraMove) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v || movementType == MovementType::Unrestricted) return {};
    Rect b = ContentBounds();
    b.x += extraMove.x;
    b.y += extraMove.y;
    Rect view = v->rect();
    Vec2 pivot = c->pivot();
    Vec2 off;
    if (horizontal) off.x = AxisOffset(b.x, b.xMax(), view.x, view.xMax(), pivot.x);
    if (vertical) off.y = AxisOffset(b.y, b.yMax(), view.y, view.yMax(), pivot.y);
    return off;
}

Vec2 ScrollView::ViewportToContentParent(Vec2 vec) const {
    RectTransform* v = viewport();
    RectTransform* c = content();
    if (!v || !c) return vec;
    Vec2 world = v->LocalToWorld().ApplyVector(vec);
    // Anchored positions are measured in the parent's space: if the parent has twice the
    // viewport's world scale, a move of 10 becomes 5.
    GameObject* parent = c->gameObject().parent();
    return parent ? parent->transform().WorldMatrix().Inverse().ApplyVector(world) : world;
}

void ScrollView::MoveContent(Vec2 anchoredPosition) {
    if (RectTransform* c = content()) c->SetAnchoredPosition(anchoredPosition);
}

void ScrollView::Clamp() {
    RectTransform* c = content();
    if (!c) return;
    Vec2 off = LimitOffset({});
    if (off.x == 0 && off.y == 0) return;
    MoveContent(c->anchoredPosition() + ViewportToContentParent(off));
}

Vec2 ScrollView::normalizedPosition() const {
    RectTransform* v = viewport();
    if (!content() || !v) return {};
    Rect b = ContentBounds(), view = v->rect();
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        // View 0..100 over content -50..250 gives 50 / 200 = 0.25. The result is not clamped, so
        // an unrestricted content can read outside 0..1.
        float range = csize - vsize;
        return range <= 0 ? 0.0f : (vmin - cmin) / range;
    };
    return {axis(b.x, b.width, view.x, view.width), axis(b.y, b.height, view.y, view.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect b = ContentBounds(), view = v->rect();
    Vec2 move;
    // The inverse of normalizedPosition: p.x 0.25 with 200 units of overflow puts the content's
    // left edge 50 left of the view's. An axis without overflow does not move.
    if (b.width > view.width) move.x = (view.x - p.x * (b.width - view.width)) - b.x;
    if (b.height > view.height) move.y = (view.y - p.y * (b.height - view.height)) - b.y;
    MoveContent(c->anchoredPosition() + ViewportToContentParent(move));
    velocity_ = {};
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    // Start from where the press was, so the threshold distance is not lost.
    pointerStart_ = v->ScreenToLocalPoint(e.pressPosition);
    contentStart_ = c->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!dragging_ || !c || !v) return;
    // Measured in the viewport, which stays still while the content moves under the pointer. Using
    // the total delta since the press keeps clamped moves from adding up as drift.
    Vec2 delta = ViewportToContentParent(v->ScreenToLocalPoint(e.position) - pointerStart_);
    Vec2 current = c->anchoredPosition();
    Vec2 next = contentStart_ + delta;
    if (!horizontal) next.x = current.x;
    if (!vertical) next.y = current.y;
    MoveContent(next);
    if (movementType == MovementType::Clamped) Clamp();
}

// velocity_ is kept, as LateUpdate needs it for the glide.
void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = scene().clock().unscaledDeltaTime();
    if (!dragging_ && inertia && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
        // The power makes the slowdown independent of frame rate: two frames of dt/2 keep the same
        // share as one of dt. Decay alone would not reach zero, hence the cut below 1 unit per
        // second.
        float keep = std::pow(decelerationRate, dt);
        velocity_ = velocity_ * keep;
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        Vec2 pos = c->anchoredPosition();
        if (horizontal) pos.x += velocity_.x * dt;
        if (vertical) pos.y += velocity_.y * dt;
        MoveContent(pos);
    }
    if (!inertia && !dragging_) velocity_ = {};
    if (movementType == MovementType::Clamped) {
        // Read the offset before Clamp removes it; an axis that hit its limit must lose its speed
        // or it would keep pushing against the edge.
        Vec2 off = LimitOffset({});
        if (off.x != 0) velocity_.x = 0;
        if (off.y != 0) velocity_.y = 0;
        Clamp();
    }
    Vec2 pos = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        Vec2 measured = (pos - previousPosition_) / dt;
        // Smooths the speed over recent frames: at dt 0.02 the new measurement weighs 0.2, and
        // from 0.1 up it replaces the old value.
        velocity_ = Lerp(velocity_, measured, std::min(dt * 10, 1.0f));
    }
    if (hasPrevious_ && !(pos == previousPosition_)) onValueChanged.Invoke(normalizedPosition());
    // Stores the position from before the listeners ran, so a move made by a listener is reported
    // on the next frame.
    previousPosition_ = pos;
    hasPrevious_ = true;
}

}  // namespace engine
