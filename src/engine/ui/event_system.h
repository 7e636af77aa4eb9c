#pragma once
// Turns the primary pointer of engine::Input into UI events, once per frame in
// its Update. A press goes to the top-most raycast target under the finger
// (UiQuery::Raycast) and from there to the first PointerHandler at or above it
// that wants presses: a blocker image on top therefore takes the touch and
// nothing below sees it. Releasing over the same handler clicks it. Moving
// beyond dragThreshold starts a drag on the first handler that wants drags (a
// scroll view); if that is not the pressed handler, the press is let go
// without a click.
//
// One per scene (the app adds it); a press and a release between the same two
// frames are handled as a tap in that frame.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Input;

class EventSystem : public Behaviour {
public:
    float dragThreshold = 10;  // screen px the pointer moves before a drag starts

    // The most recently enabled event system still enabled (null: none).
    static EventSystem* current();

    // One frame of pointer handling from `input` (Update calls it with Input::Get()).
    void Process(const Input& input);
    // Lets go of the current press without a click (e.g. a screen change).
    void CancelPress();

    // The object of the behaviour holding the press, or null.
    GameObject* pressedObject() const;
    bool isDragging() const { return dragging_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position, bool canClick);

    Handle<Behaviour> press_, drag_;
    bool pressing_ = false, dragging_ = false, eligibleForClick_ = false;
    Vec2 pressPosition_, lastPosition_;
};

}  // namespace engine
