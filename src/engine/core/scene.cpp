#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
Scene* gCurrent = nullptr;
}  // namespace

Scene::Scene(Clock& clock) : clock_(clock), previousCurrent_(gCurrent) { gCurrent = this; }

Scene::~Scene() {
    Clear();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

Scene* Scene::Current() { return gCurrent; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyRequested_) return;
    if (delaySeconds <= 0) object->destroyRequested_ = true;
    pending_.push_back({Handle<Object>(object), delaySeconds});
}

void Scene::Destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->destroyRequested_) return;
    behaviour->destroyRequested_ = true;
    pending_.push_back({Handle<Object>(behaviour), 0});
}

void Scene::Register(Behaviour* b) {
    b->sceneIndex_ = behaviours_.size();
    behaviours_.push_back(b);
}

void Scene::Unregister(Behaviour* b) {
    if (b->sceneIndex_ < behaviours_.size() && behaviours_[b->sceneIndex_] == b) {
        behaviours_[b->sceneIndex_] = nullptr;
    }
}

void Scene::NotifyDestroySubtree(GameObject* object) {
    // Disable the whole subtree first, then destroy it, so OnDestroy sees its siblings disabled.
    std::vector<GameObject*> nodes{object};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->destroyRequested_ = true;
        for (auto& c : nodes[i]->children_) nodes.push_back(c.get());
    }
    for (GameObject* n : nodes) {
        for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
            Behaviour* b = n->behaviours_[i].get();
            b->destroyRequested_ = true;
            if (b->enableNotified_) {
                b->enableNotified_ = false;
                b->OnDisable();
            }
        }
    }
    for (GameObject* n : nodes) {
        for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
            Behaviour* b = n->behaviours_[i].get();
            if (b->awoken_ && !b->destroyedNotified_) {
                b->destroyedNotified_ = true;
                b->OnDestroy();
            }
            Unregister(b);
        }
    }
}

void Scene::DestroyNow(GameObject* object) {
    NotifyDestroySubtree(object);
    Handle<GameObject> alive(object);
    if (!alive) return;  // a callback already removed it
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [object](auto& c) { return c.get() == object; });
    if (it != list.end()) list.erase(it);  // deletes the subtree
}

void Scene::DetachBehaviour(Behaviour* b) {
    if (b->enableNotified_) {
        b->enableNotified_ = false;
        b->OnDisable();
    }
    if (b->awoken_ && !b->destroyedNotified_) {
        b->destroyedNotified_ = true;
        b->OnDestroy();
    }
    Unregister(b);
    auto& list = b->owner_->behaviours_;
    auto it = std::find_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; });
    if (it != list.end()) list.erase(it);
}

void Scene::ProcessDestroys(bool all) {
    // OnDestroy may ask for more destruction; those join the next pass of this loop.
    for (int pass = 0; pass < 64 && !pending_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : pending_) {
            if (pass == 0) p.remaining -= clock_.deltaTime();
            (all || p.remaining <= 0 ? due : later).push_back(p);
        }
        pending_ = std::move(later);
        if (due.empty()) break;
        for (PendingDestroy& p : due) {
            Object* target = p.target.Get();
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                DestroyNow(go);
            } else if (auto* b = dynamic_cast<Behaviour*>(target)) {
                DetachBehaviour(b);
            }
        }
    }
}

void Scene::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < behaviours_.size(); ++r) {
        if (Behaviour* b = behaviours_[r]) {
            b->sceneIndex_ = w;
            behaviours_[w++] = b;
        }
    }
    behaviours_.resize(w);
}

void Scene::Clear() {
    for (int guard = 0; guard < 16 && !roots_.empty(); ++guard) {
        std::vector<GameObject*> roots;
        for (auto& r : roots_) roots.push_back(r.get());
        for (GameObject* r : roots) {
            if (Handle<GameObject>(r)) NotifyDestroySubtree(r);
        }
        // Objects created by OnDestroy callbacks are kept for the next round.
        std::erase_if(roots_, [](auto& r) { return r->destroyRequested_; });
    }
    roots_.clear();
    pending_.clear();
    Compact();
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& r : roots_) {
        if (GameObject* found = r->FindInChildren(name, false)) return found;
    }
    return nullptr;
}

void Scene::RegisterTemplate(std::string path, TemplateFn build) {
    templates_[std::move(path)] = std::move(build);
}

bool Scene::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

GameObject* Scene::Instantiate(std::string_view path, GameObject* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::Error("Template not found: " + std::string(path));
        return nullptr;
    }
    return it->second(*this, parent);
}

void Scene::AddFrameSystem(FrameSystem* system, int order) {
    RemoveFrameSystem(system);
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    systems_.insert(at, {system, order});
}

void Scene::RemoveFrameSystem(FrameSystem* system) {
    std::erase_if(systems_, [system](const SystemEntry& e) { return e.system == system; });
}

template <class Fn>
void Scene::ForEachLiveBehaviour(Fn fn) {
    const std::size_t n = behaviours_.size();  // added during this pass wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->enableNotified_ && !b->destroyRequested_) fn(b);
    }
}

void Scene::Frame() {
    inFrame_ = true;
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->enableNotified_ && !b->destroyRequested_) {
            b->started_ = true;
            b->Start();
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enableNotified_ && !b->destroyRequested_) b->Update();
    }
    std::vector<SystemEntry> systems = systems_;
    for (const SystemEntry& e : systems) e.system->Step(clock_);
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enableNotified_ && !b->destroyRequested_) b->LateUpdate();
    }
    ProcessDestroys(false);
    Compact();
    inFrame_ = false;
}

void Scene::Step(float seconds) {
    clock_.Advance(seconds);
    Frame();
}

void Scene::SendApplicationPause(bool paused) {
    ForEachLiveBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachLiveBehaviour([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Scene::SendApplicationQuit() {
    ForEachLiveBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
