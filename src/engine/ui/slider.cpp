/*
 * Maps a value in a range to anchors on the fill and handle, and maps pointer positions back to a
 * value. Value changes end in Set, which clamps, redraws and then notifies. Presses and drags go
 * through NormalizedAt, which relies on the grabOffset_ chosen at the last press.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
bool Horizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::ClampValue(float v) const {
    // The ends may be given in either order, so sort them before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    bool changed = next != value_;
    value_ = next;
    // Runs even for an unchanged value, because the range may have moved: 5 sits at 0.5 in 0..10
    // but at 0.25 in 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) { SetRange(v, max_); }
void Slider::SetMaxValue(float v) { SetRange(min_, v); }

void Slider::SetRange(float min, float max) {
    // Store both ends before clamping, so the value is not cut to a half-updated range.
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0;
    // Also works for a descending range: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25. Equal ends
    // returned earlier, as they would divide by zero.
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, Clamp01(t))); }

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = Horizontal(direction_), reversed = Reversed(direction_);
    if (RectTransform* f = fill_.Get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        // References pick the axis to change; the other axis keeps its full 0..1 span. At t 0.3,
        // LeftToRight fills 0..0.3 and RightToLeft fills 0.7..1, with the handle at 0.7.
        float& lo = horizontal ? mn.x : mn.y;
        float& hi = horizontal ? mx.x : mx.y;
        if (reversed) {
            lo = 1 - t;
        } else {
            hi = t;
        }
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handle_.Get()) {
        float at = reversed ? 1 - t : t;
        Vec2 mn{0, 0}, mx{1, 1};
        (horizontal ? mn.x : mn.y) = at;
        (horizontal ? mx.x : mx.y) = at;
        h->SetAnchors(mn, mx);
    }
}

RectTransform* Slider::Container() const {
    if (RectTransform* h = handle_.Get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fill_.Get(); f && f->parentRect()) return f->parentRect();
    return gameObject().GetBehaviour<RectTransform>();
}

float Slider::NormalizedAt(Vec2 screen) const {
    RectTransform* c = Container();
    if (!c) return normalizedValue();
    Rect r = c->rect();
    // Removing the grab offset gives the wanted handle centre. In a container spanning -100..100,
    // a pointer at 20 with offset 10 gives 110 / 200 = 0.55, or 0.45 when reversed.
    Vec2 p = c->ScreenToLocalPoint(screen) - grabOffset_;
    bool horizontal = Horizontal(direction_);
    float span = horizontal ? r.width : r.height;
    if (span <= 0) return normalizedValue();
    float t = Clamp01(horizontal ? (p.x - r.x) / span : (p.y - r.y) / span);
    return Reversed(direction_) ? 1 - t : t;
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Clears the offset of an earlier grab, so a press beside the handle brings its centre to the
    // pointer.
    grabOffset_ = {};
    RectTransform* h = handle_.Get();
    RectTransform* c = Container();
    if (h && c && h->ContainsScreenPoint(e.position)) {
        // Grabbed the handle: keep the finger where it took hold.
        Vec2 centerWorld = h->LocalToWorld().Apply(h->rect().center());
        Vec2 centerLocal = c->LocalToWorld().Inverse().Apply(centerWorld);
        grabOffset_ = c->ScreenToLocalPoint(e.position) - centerLocal;
        if (Horizontal(direction_)) {
            grabOffset_.y = 0;
        } else {
            grabOffset_.x = 0;
        }
        // Taking hold leaves the value alone; only a later drag changes it.
        return;
    }
    SetNormalizedValue(NormalizedAt(e.position));
}

void Slider::OnDrag(const PointerEvent& e) {
    // Checked again on each event, so a slider made non-interactable in mid-drag stops following.
    if (!IsInteractable()) return;
    SetNormalizedValue(NormalizedAt(e.position));
}

}  // namespace engine
