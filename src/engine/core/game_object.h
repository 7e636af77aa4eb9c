#pragma once
// A scene object: a name, an active flag, a parent with ordered children, a
// Transform and behaviours. Objects are owned by their parent (or the scene for
// roots); create them through Scene and destroy them with Scene::Destroy.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    // The object's name, as Find and the script driver look it up.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The object's own placement, always present.
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene that owns this object.
    Scene& scene() const { return scene_; }

    // The object's own active flag, whatever its ancestors say.
    bool activeSelf() const { return activeSelf_; }
    // True when this object and every ancestor are active.
    bool activeInHierarchy() const;
    // Sets the own flag; when that changes activeInHierarchy, the subtree's enabled
    // behaviours get OnEnable / OnDisable (Awake first if they never woke).
    void SetActive(bool active);
    // True once destruction is due (a delayed Destroy only sets it when its time comes).
    bool destroyed() const { return destroyRequested_; }

    // Hierarchy. SetParent(nullptr) makes a root. With worldPositionStays the
    // world placement is kept, otherwise the local values are.
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return children_[i].get(); }
    // Position among the parent's children (or the scene's roots); -1 if not listed.
    int GetSiblingIndex() const;
    // Moves this object to `index` among its siblings, clamped to the list.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // True when `ancestor` is a parent, grandparent, ... of this object (not itself).
    bool IsChildOf(const GameObject* ancestor) const;
    // A direct child by name, or a path "a/b/c" of names below this object.
    GameObject* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this object included); objects
    // already marked for destruction are skipped.
    GameObject* FindInChildren(std::string_view name, bool includeInactive = true);

    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroyRequested_) return t;
        }
        return nullptr;
    }
    // Depth-first from this object; objects marked for destruction are skipped.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) {
        if (destroyRequested_ || (!includeInactive && !activeInHierarchy())) return nullptr;
        if (T* t = GetBehaviour<T>()) return t;
        for (auto& c : children_) {
            if (T* t = c->GetBehaviourInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (destroyRequested_ || (!includeInactive && !activeInHierarchy())) return;
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroyRequested_) out.push_back(t);
        }
        for (auto& c : children_) c->GetBehavioursInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetBehaviourInParent() {
        for (GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetBehaviour<T>()) return t;
        }
        return nullptr;
    }
    std::size_t behaviourCount() const { return behaviours_.size(); }
    Behaviour* behaviour(std::size_t i) const { return behaviours_[i].get(); }

private:
    friend class Scene;
    friend class Behaviour;
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Behaviour> behaviour);
    void PropagateActive();  // after an activeInHierarchy change

    Scene& scene_;
    std::string name_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine
