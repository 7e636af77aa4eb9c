#pragma once
// Questions about the UI on screen: the top-most touchable object at a screen
// point (what a finger there would hit), and the list of named UI objects for
// the app's state dump and its "press NAME".

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class GameObject;
class Scene;
struct UiNode;

// One named UI object as the state dump shows it.
struct UiObjectInfo {
    GameObject* object = nullptr;
    std::string name;
    Rect screenRect;            // screen px, bottom-left origin (bounds of the corners)
    bool interactable = false;  // a Button / Toggle / Slider that takes touches now
    bool hasText = false;
    std::string text;           // what its own Text shows (tags removed)
    std::string kind;           // "Button", "Toggle", "Slider", "ScrollView", "Text", "Image" or ""
};

class UiQuery {
public:
    // The top-most raycast target at `screen` (px, bottom-left origin): an
    // enabled Graphic with raycastTarget on an active object, not under a
    // CanvasGroup that lets touches through, inside every RectMask above it.
    // Alpha does not matter: a transparent blocker takes the touch. Null: none.
    static GameObject* Raycast(const Scene& scene, Vec2 screen);
    // Whether any UI object takes a touch at `screen`.
    static bool BlocksPoint(const Scene& scene, Vec2 screen) { return Raycast(scene, screen) != nullptr; }
    // Every active, named UI object in draw order (back to front).
    static std::vector<UiObjectInfo> Describe(const Scene& scene);
    // The active UI object named `name` drawn top-most (the one a player sees);
    // a path "a/b/c" names it by its parents too. Null when none.
    static GameObject* Find(const Scene& scene, std::string_view name);
    static UiObjectInfo Describe(const UiNode& node);
    // Whether `node` takes a touch at `screen` (the raycast rules above).
    static bool Hits(const UiNode& node, Vec2 screen);
};

// The UI of Scene::Current() takes a touch at `screen` (false without a scene).
bool UiBlocksPoint(Vec2 screen);
// The primary pointer (Input::mousePosition) is over a UI raycast target.
bool IsPointerOverUi();

}  // namespace engine
