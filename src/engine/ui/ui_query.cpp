/*
 * Answers questions about the UI from the node list that UiTree::Collect builds anew for each
 * call. Raycast and Find walk that list backwards, because the last node is drawn on top, while
 * the scene-wide Describe keeps draw order. The free functions at the end put the raycast question
 * to the current scene and the mouse position.
 */
#include "engine/ui/ui_query.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {
// Compares from the last path part upwards, climbing one parent per part. For "a/b" the object
// must be named "b" and its parent "a"; the path need not start at a root, so an object at "x/a/b"
// matches too. Running out of parents before parts gives false.
bool PathMatches(const GameObject& o, std::string_view path) {
    const GameObject* node = &o;
    while (true) {
        std::size_t slash = path.rfind('/');
        std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!node || node->name() != part) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        node = node->parent();
    }
}
}  // namespace

bool UiQuery::Hits(const UiNode& node, Vec2 screen) {
    if (!node.blocksRaycasts || !node.rect) return false;
    if (node.clipped && !node.clip.Contains(screen)) return false;
    GameObject& o = *node.object;
    bool target = false;
    for (std::size_t i = 0; i < o.behaviourCount() && !target; ++i) {
        auto* g = dynamic_cast<Graphic*>(o.behaviour(i));
        target = g && g->raycastTarget && g->isActiveAndEnabled() && !g->destroyed();
    }
    if (!target) return false;
    // The point is converted to local space only for objects with an enabled raycast target; after
    // that, one Graphic whose own Raycast accepts the point is enough.
    Vec2 local = node.rect->ScreenToLocalPoint(screen);
    for (std::size_t i = 0; i < o.behaviourCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.behaviour(i));
        if (g && g->raycastTarget && g->isActiveAndEnabled() && !g->destroyed() && g->Raycast(local)) return true;
    }
    return false;
}

GameObject* UiQuery::Raycast(const Scene& scene, Vec2 screen) {
    std::vector<UiNode> nodes = UiTree::Collect(scene);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (Hits(*it, screen)) return it->object;
    }
    return nullptr;
}

UiObjectInfo UiQuery::Describe(const UiNode& node) {
    UiObjectInfo info;
    GameObject& o = *node.object;
    info.object = &o;
    info.name = o.name();
    // Needs a node with a rect: Collect lists only such nodes, while StateOf can return one
    // without.
    info.screenRect = node.rect->GetScreenRect();
    if (auto* s = o.GetBehaviour<Selectable>()) info.interactable = s->IsInteractable();
    if (auto* t = o.GetBehaviour<Text>(); t && t->isActiveAndEnabled()) {
        info.hasText = true;
        info.text = t->shownText();
    }
    // The order decides when an object carries several parts: a Button with an Image beside it is
    // reported as "Button". With none of them, kind stays empty.
    if (o.GetBehaviour<Button>()) {
        info.kind = "Button";
    } else if (o.GetBehaviour<Toggle>()) {
        info.kind = "Toggle";
    } else if (o.GetBehaviour<Slider>()) {
        info.kind = "Slider";
    } else if (o.GetBehaviour<ScrollView>()) {
        info.kind = "ScrollView";
    } else if (o.GetBehaviour<Text>()) {
        info.kind = "Text";
    } else if (o.GetBehaviour<Image>()) {
        info.kind = "Image";
    }
    return info;
}

std::vector<UiObjectInfo> UiQuery::Describe(const Scene& scene) {
    std::vector<UiObjectInfo> out;
    for (const UiNode& node : UiTree::Collect(scene)) {
        if (!node.object->name().empty()) out.push_back(Describe(node));
    }
    return out;
}

GameObject* UiQuery::Find(const Scene& scene, std::string_view name) {
    std::vector<UiNode> nodes = UiTree::Collect(scene);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (PathMatches(*it->object, name)) return it->object;
    }
    return nullptr;
}

bool UiBlocksPoint(Vec2 screen) {
    Scene* scene = Scene::Current();
    return scene && UiQuery::BlocksPoint(*scene, screen);
}

bool IsPointerOverUi() { return UiBlocksPoint(Input::Get().mousePosition()); }

}  // namespace engine
