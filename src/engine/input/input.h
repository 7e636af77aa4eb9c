#pragma once
// Pointer, touch and keyboard state for one frame. The SDL event pump or the
// script driver feeds events between frames; behaviours read the state during
// the frame; the loop calls EndFrame() after each frame.
//
// Pointers: every pointer (the mouse is finger 0, fingers get their own ids)
// is a touch. The primary pointer, the one the mouse-button queries report, is
// the first pointer to go down while no pointer is held; it stays primary until
// it lifts. With multiTouchEnabled false only that first finger counts: other
// fingers going down while it is held are ignored until they lift.
//
// A press and a release arriving between the same two frames are both seen in
// the next frame: GetMouseButtonDown and GetMouseButtonUp are both true, and
// GetMouseButton is true for that frame too (the tap was down during it).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1,
    Backspace,
    Space,
    Return,
    Escape,  // also the Android back button
};

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen px, bottom-left origin
    enum Phase { Began, Moved, Stationary, Ended } phase = Began;
};

class Input {
public:
    static Input& Get();  // process-wide instance

    // Fed between frames (screen px, bottom-left origin).
    void PointerDown(Vec2 screenPos, int fingerId = 0);
    void PointerMove(Vec2 screenPos, int fingerId = 0);
    void PointerUp(int fingerId = 0);
    // Every call is a press seen next frame, held or not (the pump drops auto-repeats;
    // the script driver presses without releasing).
    void KeyDown(Key key);
    void KeyUp(Key key);
    void TextTyped(std::string_view utf8);
    // After each frame: clears the this-frame flags, drops lifted touches and typed text.
    void EndFrame();
    // Back to the start state: nothing held, multi-touch off (tests, scene changes).
    void Reset();

    // Read during the frame. Only button 0 (the primary pointer) exists; others read false.
    bool GetMouseButtonDown(int button = 0) const;  // pressed this frame
    bool GetMouseButton(int button = 0) const;      // held (or tapped this frame)
    bool GetMouseButtonUp(int button = 0) const;    // released this frame
    Vec2 mousePosition() const;                     // primary pointer, last known, screen px
    // Pointers held or lifted this frame, in the order they went down.
    int touchCount() const { return static_cast<int>(pointers_.size()); }
    Touch GetTouch(int i) const;  // 0 <= i < touchCount(), a default Touch otherwise
    bool GetKeyDown(Key key) const;  // went down this frame
    bool GetKey(Key key) const;      // held
    const std::string& inputString() const { return typed_; }  // UTF-8 typed this frame

    bool multiTouchEnabled = false;

private:
    struct Pointer {
        int id = 0;
        Vec2 position;
        bool held = false;
        bool downThisFrame = false;
        bool upThisFrame = false;
        bool movedThisFrame = false;
    };
    Pointer* FindPointer(int id);

    std::vector<Pointer> pointers_;
    int primaryId_ = -1;  // -1: no primary held
    bool primaryDown_ = false, primaryUp_ = false, primaryHeld_ = false;
    Vec2 primaryPosition_;
    std::vector<Key> keysDown_;  // this frame
    std::vector<Key> keysHeld_;
    std::string typed_;
};

}  // namespace engine
