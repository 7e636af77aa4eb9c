#pragma once
// A value between minValue and maxValue shown by a fill rect and a handle.
// Pressing or dragging on the slider sets the value from the pointer's place
// along the handle's (or the fill's) container; grabbing the handle itself
// keeps it under the finger without a jump.
//
// Visuals: the fill rect's anchors span 0..normalizedValue along the direction,
// the handle's anchors sit at normalizedValue (both rects are ours to lay out).

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    Direction direction() const { return direction_; }
    // Changing the range or rounding re-clamps the value (and notifies on a change).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetRange(float min, float max);
    void SetWholeNumbers(bool on);
    void SetDirection(Direction d);

    float value() const { return value_; }
    // Clamped into the range (rounded with wholeNumbers); listeners hear of real changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);
    RectTransform* fillRect() const { return fill_.Get(); }
    RectTransform* handleRect() const { return handle_.Get(); }

    bool receivesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    // The pointer's place along the container, 0..1.
    float NormalizedAt(Vec2 screen) const;
    RectTransform* Container() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fill_, handle_;
    Vec2 grabOffset_;  // pointer minus handle centre, container units, while the handle is held
};

}  // namespace engine
