/*
 * Turns pointer, key and text events into state that stays readable until EndFrame. Each pointer
 * has an entry in pointers_, while the primary one is mirrored in separate fields that answer the
 * mouse queries. Held state and positions carry over between frames; down, up, moved and typed
 * data last for one. Events must therefore arrive before the frame that reads them, with EndFrame
 * after it.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

Input& Input::Get() {
    static Input instance;
    return instance;
}

Input::Pointer* Input::FindPointer(int id) {
    for (auto& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void Input::PointerDown(Vec2 screenPos, int fingerId) {
    Pointer* p = FindPointer(fingerId);
    if (!p) {
        // Only held pointers block a new one, so a finger may go down in the same frame another
        // lifted. An ignored finger gets no entry, and its later PointerUp finds nothing to
        // release.
        bool anyHeld = std::any_of(pointers_.begin(), pointers_.end(),
                                   [](const Pointer& q) { return q.held; });
        // One finger at a time: a second finger is ignored for as long as it stays down.
        if (!multiTouchEnabled && anyHeld) return;
        pointers_.push_back({fingerId, screenPos});
        // Taken after the push, which may move the vector's storage.
        p = &pointers_.back();
    }
    p->position = screenPos;
    p->held = true;
    p->downThisFrame = true;
    // A finger still held when the primary lifts is not promoted; the role waits for the next
    // PointerDown.
    if (primaryId_ < 0) {
        primaryId_ = fingerId;
        primaryDown_ = true;
        primaryHeld_ = true;
    }
    if (primaryId_ == fingerId) primaryPosition_ = screenPos;
}

void Input::PointerMove(Vec2 screenPos, int fingerId) {
    Pointer* p = FindPointer(fingerId);
    if (!p) {
        // The mouse moving with no button held still moves the pointer position.
        if (fingerId == 0 && primaryId_ < 0) primaryPosition_ = screenPos;
        return;
    }
    // A move event that repeats the same position leaves the touch Stationary.
    if (!(p->position == screenPos)) p->movedThisFrame = true;
    p->position = screenPos;
    if (primaryId_ == fingerId) primaryPosition_ = screenPos;
}

void Input::PointerUp(int fingerId) {
    Pointer* p = FindPointer(fingerId);
    // The entry stays after release so that the frame can still see it; the held test makes a
    // repeated release do nothing.
    if (!p || !p->held) return;
    p->held = false;
    p->upThisFrame = true;
    if (primaryId_ == fingerId) {
        primaryId_ = -1;
        primaryHeld_ = false;
        primaryUp_ = true;
    }
}

void Input::KeyDown(Key key) {
    if (key == Key::Unknown) return;
    // The two lists are checked separately, so a key already held is reported as down again
    // without being listed twice.
    if (!GetKey(key)) keysHeld_.push_back(key);
    if (!GetKeyDown(key)) keysDown_.push_back(key);
}

void Input::KeyUp(Key key) {
    // keysDown_ is left alone: a key tapped between frames still reads true from GetKeyDown,
    // though GetKey is already false.
    keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), key), keysHeld_.end());
}

void Input::TextTyped(std::string_view utf8) { typed_.append(utf8); }

void Input::EndFrame() {
    // The test is on held, not upThisFrame, so a finger lifted and pressed again within one frame
    // keeps its entry.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const Pointer& p) { return !p.held; }),
                    pointers_.end());
    for (auto& p : pointers_) p.downThisFrame = p.upThisFrame = p.movedThisFrame = false;
    primaryDown_ = primaryUp_ = false;
    keysDown_.clear();
    typed_.clear();
}

void Input::Reset() {
    pointers_.clear();
    primaryId_ = -1;
    primaryDown_ = primaryUp_ = primaryHeld_ = false;
    primaryPosition_ = {};
    keysDown_.clear();
    keysHeld_.clear();
    typed_.clear();
    multiTouchEnabled = false;
}

bool Input::GetMouseButtonDown(int button) const { return button == 0 && primaryDown_; }

bool Input::GetMouseButton(int button) const {
    return button == 0 && (primaryHeld_ || primaryDown_);
}

bool Input::GetMouseButtonUp(int button) const { return button == 0 && primaryUp_; }

Vec2 Input::mousePosition() const { return primaryPosition_; }

Touch Input::GetTouch(int i) const {
    if (i < 0 || i >= touchCount()) return {};
    const Pointer& p = pointers_[static_cast<std::size_t>(i)];
    Touch t{p.id, p.position, Touch::Stationary};
    // Began wins over the other phases. A tap pressed and released between two frames reports
    // Began and is then dropped by EndFrame, so it has no Ended frame.
    if (p.downThisFrame) {
        t.phase = Touch::Began;
    } else if (!p.held) {
        t.phase = Touch::Ended;
    } else if (p.movedThisFrame) {
        t.phase = Touch::Moved;
    }
    return t;
}

bool Input::GetKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::GetKey(Key key) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

}  // namespace engine
