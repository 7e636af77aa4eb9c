/*
 * Keeps one press at a time as a pair of handles, one for the press and one for the drag, both
 * chosen when the button goes down. Process feeds Press, Move and Release in that order, so a drag
 * that begins in the release frame is settled before a click is considered. Handlers are called
 * from the middle of these steps and may destroy objects or cancel the press, so handles are
 * resolved again before each call.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_query.h"

namespace engine {

namespace {
std::vector<Handle<EventSystem>>& Enabled() {
    static std::vector<Handle<EventSystem>> list;
    return list;
}

// The first live, enabled behaviour at or above `hit` that wants presses (or drags).
Behaviour* FindHandler(GameObject* hit, bool drag) {
    // Disabled or destroyed behaviours don't end the search: it goes on through the same object
    // and then its parents. The result is a Behaviour, not a PointerHandler, so that it can be
    // kept in a Handle.
    for (GameObject* o = hit; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->behaviourCount(); ++i) {
            Behaviour* b = o->behaviour(i);
            if (b->destroyed() || !b->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(b);
            if (h && (drag ? h->receivesDrag() : h->receivesPress())) return b;
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(const Handle<Behaviour>& h) {
    Behaviour* b = h.Get();
    return b && !b->destroyed() ? dynamic_cast<PointerHandler*>(b) : nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (EventSystem* e = it->Get()) return e;
    }
    return nullptr;
}

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
    // Must come first, while the press is still held, so that the pressed handler gets its
    // OnPointerUp and a running drag its OnEndDrag.
    CancelPress();
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Handle<EventSystem>& h) { return !h.Get() || h.Get() == this; }),
               list.end());
}

void EventSystem::Update() { Process(Input::Get()); }

GameObject* EventSystem::pressedObject() const {
    Behaviour* b = press_.Get();
    return b ? &b->gameObject() : nullptr;
}

void EventSystem::Process(const Input& input) {
    Vec2 pos = input.mousePosition();
    if (input.GetMouseButtonDown()) {
        // A second down without a release in between closes the old press at its last position,
        // without a click.
        if (pressing_) Release(lastPosition_, false);
        Press(pos);
    }
    // For a tap within one frame, Press has just set lastPosition_ to pos, so Move is skipped and
    // Release follows directly.
    if (pressing_ && !(pos == lastPosition_)) Move(pos);
    if (pressing_ && input.GetMouseButtonUp()) {
        Release(pos, true);
    } else if (pressing_ && !input.GetMouseButton()) {
        Release(pos, false);  // the pointer vanished (input reset) without a release
    }
}

void EventSystem::CancelPress() {
    if (pressing_) Release(lastPosition_, false);
}

void EventSystem::Press(Vec2 position) {
    GameObject* hit = UiQuery::Raycast(scene(), position);
    press_ = FindHandler(hit, false);
    drag_ = FindHandler(hit, true);
    // The whole state is set before OnPointerDown, since the handler may call CancelPress from
    // inside it.
    pressing_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = position;
    if (PointerHandler* h = AsHandler(press_)) h->OnPointerDown({position, position, {}, hit});
}

void EventSystem::Move(Vec2 position) {
    PointerEvent e{position, pressPosition_, position - lastPosition_, nullptr};
    lastPosition_ = position;
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
    // starts the drag. If one handler holds both roles it keeps the press and can still be
    // clicked.
    if (!dragging_ && drag_.Get() && Vec2::Distance(position, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        if (press_.Get() && !(press_ == drag_)) {
            // The drag belongs to someone else (a list around a button): no click.
            if (PointerHandler* p = AsHandler(press_)) p->OnPointerUp(e);
            press_.Reset();
            eligibleForClick_ = false;
        }
        if (PointerHandler* d = AsHandler(drag_)) d->OnBeginDrag(e);
    }
    // Tested again because OnBeginDrag may have cancelled the press. The starting frame sends both
    // OnBeginDrag and OnDrag.
    if (dragging_) {
        if (PointerHandler* d = AsHandler(drag_)) d->OnDrag(e);
    }
}

void EventSystem::Release(Vec2 position, bool canClick) {
    GameObject* hit = canClick ? UiQuery::Raycast(scene(), position) : nullptr;
    PointerEvent e{position, pressPosition_, position - lastPosition_, hit};
    // Copied and cleared before any callback, so a handler that calls CancelPress or disables this
    // system finds no press and doesn't release twice.
    Handle<Behaviour> press = press_, drag = drag_;
    bool wasDragging = dragging_, eligible = eligibleForClick_;
    pressing_ = dragging_ = eligibleForClick_ = false;
    press_.Reset();
    drag_.Reset();
    if (PointerHandler* p = AsHandler(press)) {
        p->OnPointerUp(e);
        if (canClick && eligible && FindHandler(hit, false) == press.Get()) {
            // Resolved again because OnPointerUp may have destroyed the handler.
            if (PointerHandler* again = AsHandler(press)) again->OnPointerClick(e);
        }
    }
    if (wasDragging) {
        if (PointerHandler* d = AsHandler(drag)) d->OnEndDrag(e);
    }
}

}  // namespace engine
