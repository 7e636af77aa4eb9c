#pragma once
// What the event system tells the UI behaviours about the primary pointer.
// A behaviour that wants touches derives from PointerHandler as well as
// Behaviour; the event system finds it on the touched object or above it.

#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEvent {
    Vec2 position;       // screen px, bottom-left origin
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // since the previous event of this press
    GameObject* hit = nullptr;  // the raycast target under `position` (null: none)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // The press goes to the first handler at or above the touched object that
    // wants presses (down, up and click); drags to the first that wants drags.
    virtual bool receivesPress() const { return false; }
    virtual bool receivesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // Always follows a down, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the same handler it went down on, and no other handler took the drag.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
