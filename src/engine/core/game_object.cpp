/*
 * Moves objects about in a tree of unique_ptr child lists and turns changes of activity into
 * behaviour callbacks. Activity is not cached but found by walking up the parents, so SetActive
 * and SetParent compare the answer before and after their change and call PropagateActive only
 * when it differs. A move hands the unique_ptr from list to list, so raw pointers to the object
 * stay valid. Attach enters a behaviour in the scene's list, and the destructor takes it out.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Whatever path deletes us, the scene must not keep pointers to our behaviours.
    for (auto& b : behaviours_) scene_.Unregister(b.get());
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes. Below an inactive parent both readings are false, so flipping
    // the flag sends no callbacks.
    bool before = activeInHierarchy();
    activeSelf_ = active;
    if (before != activeInHierarchy()) PropagateActive();
}

void GameObject::PropagateActive() {
    // Index loops: callbacks may add behaviours or children while we walk.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->SyncEnabledState();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child whose own flag is off was inactive before and still is, so its whole subtree is
        // left alone.
        if (children_[i]->activeSelf_) children_[i]->PropagateActive();
    }
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would cut the subtree off from the roots and make every walk up the parents endless.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("SetParent: " + name_ + " cannot become a child of its own subtree");
        return;
    }
    // World values depend on the parent chain, so they are taken while the old parent is still in
    // place.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& c) { return c.get() == this; });
    // The pointer is moved out before the erase; erasing a filled slot would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : scene_.roots_).push_back(std::move(self));

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        transform_.SetLossyScale(worldScale);
    }
    if (wasActive != activeInHierarchy()) PropagateActive();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return int(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The target index counts in the list after removal: moving A to 2 in {A, B, C} leaves {B, C}
    // and inserts at the end, giving {B, C, A}.
    list.insert(list.begin() + to, std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : node->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves the start node, and that counts as not found.
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

GameObject* GameObject::FindInChildren(std::string_view name, bool includeInactive) {
    if (destroyRequested_ || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (name_ == name) return this;
    for (auto& c : children_) {
        if (GameObject* found = c->FindInChildren(name, includeInactive)) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    // Owner and registration are set first, because SyncEnabledState below may run the behaviour's
    // callbacks.
    b->owner_ = this;
    behaviours_.push_back(std::move(behaviour));
    scene_.Register(b);
    if (scene_.buildDepth_ > 0) {
        b->awakePending_ = true;  // wakes when the build scope closes, with its whole tree built
        scene_.pendingAwake_.emplace_back(b);
    } else if (activeInHierarchy()) {
        b->SyncEnabledState();
    }
}

}  // namespace engine
