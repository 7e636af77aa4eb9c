/*
 * Flattens the UI hierarchy into a list of nodes that carry their inherited alpha, touch flags and
 * clip. Collect first gathers the canvases that draw on their own, sorts them, then walks each
 * subtree depth first. Visit hands state down by value, while StateOf rebuilds the same state for
 * a single object by climbing to the root.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

// Folds one object's own group and mask into the inherited state.
void Apply(UiNode& state, GameObject& o) {
    // A disabled group changes nothing. ignoreParentGroups replaces what was inherited, though
    // groups further down still fold into the new values.
    if (auto* g = o.GetBehaviour<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups) {
            state.alpha = g->alpha;
            state.interactable = g->interactable;
            state.blocksRaycasts = g->blocksRaycasts;
        } else {
            // Alphas multiply: a 0.5 group inside a 0.5 group leaves 0.25.
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
    }
    if (auto* m = o.GetBehaviour<RectMask>(); m && m->enabled()) {
        if (auto* rt = o.GetBehaviour<RectTransform>()) {
            Rect r = rt->GetScreenRect();
            // Nested masks can only narrow the visible area, and ignoreParentGroups does not lift
            // them.
            state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
}

// A nested canvas without overrideSorting is not a batch of its own; its objects are drawn in
// order with the canvas above.
bool OwnBatch(GameObject& o) {
    auto* c = o.GetBehaviour<Canvas>();
    return c && (c->isRootCanvas() || c->overrideSorting);
}

void FindCanvases(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (OwnBatch(o)) out.push_back(o.GetBehaviour<Canvas>());
    for (std::size_t i = 0; i < o.childCount(); ++i) FindCanvases(*o.child(i), out);
}

// `state` is a copy, so what one child folds in never reaches its siblings. `start` lets the walk
// enter the batch's own canvas, which the OwnBatch test would otherwise turn away.
void Visit(GameObject& o, UiNode state, Canvas* batch, bool start, std::vector<UiNode>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (!start && OwnBatch(o)) return;  // drawn with its own canvas
    Apply(state, o);
    if (auto* rt = o.GetBehaviour<RectTransform>()) {
        UiNode node = state;
        node.object = &o;
        node.rect = rt;
        node.canvas = batch;
        out.push_back(node);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Visit(*o.child(i), state, batch, false, out);
}

}  // namespace

// Folds the chain from the root down to `o`. Recursion instead of a list of the
// ancestors: a button asks every frame, and a frame should need no heap.
void ApplyFromRoot(UiNode& state, GameObject& o) {
    // Parents go first, because a group with ignoreParentGroups must overwrite what the ones above
    // it left.
    if (GameObject* p = o.parent()) ApplyFromRoot(state, *p);
    Apply(state, o);
}

UiNode UiTree::StateOf(GameObject& object) {
    UiNode state;
    ApplyFromRoot(state, object);
    state.object = &object;
    state.rect = object.GetBehaviour<RectTransform>();
    state.canvas = object.GetBehaviourInParent<Canvas>();
    return state;
}

std::vector<UiNode> UiTree::Collect(const Scene& scene) {
    std::vector<UiNode> out;
    Collect(scene, out);
    return out;
}

void UiTree::Collect(const Scene& scene, std::vector<UiNode>& out) {
    out.clear();
    // Kept between calls; a call made while one runs (none does today) gets its own.
    static std::vector<Canvas*> kept;
    static bool busy = false;
    std::vector<Canvas*> own;
    std::vector<Canvas*>& canvases = busy ? own : kept;
    const bool mine = !busy;
    busy = true;
    canvases.clear();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) FindCanvases(*scene.root(i), canvases);
    // Stable, so canvases with equal sortingOrder keep the hierarchy order in which they were
    // found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject& o = c->gameObject();
        // Done before the walk, which reads the screen rects of masks.
        c->ApplyLayout();
        UiNode inherited;
        // Starts from the parent's state, since Visit applies the canvas object itself; using its
        // own state would count a 0.5 group twice.
        if (GameObject* p = o.parent()) inherited = StateOf(*p);
        Visit(o, inherited, c, true, out);
    }
    if (mine) busy = false;
}

}  // namespace engine
