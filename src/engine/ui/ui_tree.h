#pragma once
// The flattened UI of a scene in draw order: what the UI pass draws, the
// raycast walks backwards, and the state dump lists.

#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

class GameObject;
class Scene;

// One active UI object with the state inherited from the objects above it.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;     // the canvas whose batch draws it
    float alpha = 1;              // product of the CanvasGroup alphas above
    bool interactable = true;     // every CanvasGroup above is interactable
    bool blocksRaycasts = true;   // every CanvasGroup above blocks raycasts
    bool clipped = false;         // a RectMask above: only `clip` shows and is hit
    Rect clip;                  // screen px
};

class UiTree {
public:
    // Every active object with a RectTransform under an enabled canvas, back to
    // front: canvases by sortingOrder (ties in hierarchy order), then hierarchy
    // order inside each. Objects marked for destruction are left out.
    static std::vector<UiNode> Collect(const Scene& scene);
    // The same into `out` (cleared first), keeping its capacity: the UI pass collects
    // every frame without a heap allocation once the buffers have grown.
    static void Collect(const Scene& scene, std::vector<UiNode>& out);
    // The state `object` inherits (groups and masks from its ancestors and itself).
    static UiNode StateOf(GameObject& object);
};

}  // namespace engine
