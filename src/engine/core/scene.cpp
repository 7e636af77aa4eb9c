#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// Live scenes in construction order; Current() is the newest. A list rather
// than a saved "previous" pointer, so scenes may die in any order.
std::vector<Scene*>& LiveScenes() {
    static auto* scenes = new std::vector<Scene*>;  // never destroyed: a static scene may die late
    return *scenes;
}

// Float frame steps summed in double land a hair off the exact due time.
constexpr double kDueSlack = 1e-6;

}  // namespace

Scene::Scene(Clock& clock) : clock_(clock) { LiveScenes().push_back(this); }

Scene::~Scene() {
    Clear();
    std::erase(LiveScenes(), this);
}

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
    if (--scene_.buildDepth_ == 0) scene_.WakePending();
}

void Scene::WakePending() {
    // Awake may add behaviours; with the scope closed they wake on their own.
    std::vector<Handle<Behaviour>> pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Handle<Behaviour>& h : pending) {
        if (Behaviour* b = h.Get()) {
            b->awakePending_ = false;
            b->SyncEnabledState();
        }
    }
}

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
    if (delaySeconds <= 0) {
        object->destroyRequested_ = true;
        pending_.push_back({Handle<Object>(object), clock_.time()});
    } else {
        pending_.push_back({Handle<Object>(object), clock_.time() + delaySeconds});
    }
}

void Scene::Destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->destroyRequested_) return;
    behaviour->destroyRequested_ = true;
    pending_.push_back({Handle<Object>(behaviour), clock_.time()});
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
    // The whole subtree is disabled first, then destroyed, so OnDestroy sees its
    // siblings disabled. Callbacks may add children or behaviours to the dying
    // tree; another pass catches those, so nothing is deleted unnotified.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<GameObject*> nodes{object};
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i]->destroyRequested_ = true;
            for (auto& c : nodes[i]->children_) nodes.push_back(c.get());
        }
        bool called = false;
        for (GameObject* n : nodes) {
            for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
                Behaviour* b = n->behaviours_[i].get();
                b->destroyRequested_ = true;
                if (b->enableNotified_) {
                    b->enableNotified_ = false;
                    called = true;
                    b->OnDisable();
                }
            }
        }
        for (GameObject* n : nodes) {
            for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
                Behaviour* b = n->behaviours_[i].get();
                b->destroyRequested_ = true;
                if (b->enableNotified_) {  // woke during this pass: disable it first, next pass
                    called = true;
                    continue;
                }
                if (b->awoken_ && !b->destroyedNotified_) {
                    b->destroyedNotified_ = true;
                    called = true;
                    b->OnDestroy();
                }
                Unregister(b);
            }
        }
        if (!called) return;
    }
}

void Scene::DestroyNow(GameObject* object) {
    Handle<GameObject> alive(object);  // taken before the callbacks, which may delete it
    NotifyDestroySubtree(object);
    if (!alive) return;
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [object](auto& c) { return c.get() == object; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    list.erase(it);  // out of the list before any destructor runs
}

void Scene::DetachBehaviour(Behaviour* b) {
    Handle<Behaviour> alive(b);
    if (b->enableNotified_) {
        b->enableNotified_ = false;
        b->OnDisable();
    }
    if (alive && b->awoken_ && !b->destroyedNotified_) {
        b->destroyedNotified_ = true;
        b->OnDestroy();
    }
    if (!alive) return;
    Unregister(b);
    auto& list = b->owner_->behaviours_;
    auto it = std::find_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; });
    if (it == list.end()) return;
    std::unique_ptr<Behaviour> doomed = std::move(*it);
    list.erase(it);
}

void Scene::ProcessDestroys(bool all) {
    // OnDestroy may ask for more destruction; what is due joins the next pass.
    const double now = clock_.time() + kDueSlack;
    for (int pass = 0; pass < 64 && !pending_.empty(); ++pass) {
        // Most frames nothing is due yet: leave the list as it is, without allocating.
        if (!all && std::none_of(pending_.begin(), pending_.end(),
                                 [now](const PendingDestroy& p) { return p.due <= now; })) {
            break;
        }
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : pending_) (all || p.due <= now ? due : later).push_back(p);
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
        std::vector<Handle<GameObject>> roots;
        for (auto& r : roots_) roots.emplace_back(r.get());
        for (Handle<GameObject>& h : roots) {
            if (GameObject* r = h.Get()) NotifyDestroySubtree(r);
        }
        // Roots created by the callbacks are kept for the next round.
        std::vector<std::unique_ptr<GameObject>> doomed;
        for (auto& r : roots_) {
            if (r->destroyRequested_) doomed.push_back(std::move(r));
        }
        std::erase(roots_, nullptr);
        doomed.clear();
    }
    std::vector<std::unique_ptr<GameObject>> rest = std::move(roots_);
    roots_.clear();
    rest.clear();
    pending_.clear();
    pendingAwake_.clear();
    // Inside a frame the loops still index the list; the frame compacts it at its end.
    if (!inFrame_) Compact();
}

GameObject* Scene::Find(std::string_view name) const {
    if (std::size_t slash = name.find('/'); slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        for (const auto& r : roots_) {
            if (r->name_ != first || r->destroyRequested_ || !r->activeSelf_) continue;
            GameObject* found = r->Find(name.substr(slash + 1));
            if (found && !found->destroyRequested_ && found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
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
    TemplateFn build = it->second;  // a copy: the template may re-register paths while it runs
    GameObject* made = nullptr;
    {
        BuildScope scope(*this);
        made = build(*this, parent);
        if (made && parent && made->parent() != parent) made->SetParent(parent, false);
    }
    return made;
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
    for (std::size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->enableNotified_ && !b->destroyRequested_) fn(b);
    }
}

void Scene::Frame() {
    if (inFrame_) {
        Log::Error("Scene::Frame called from inside a frame; ignored");
        return;
    }
    RunFrame();
}

void Scene::RunFrame() {
    inFrame_ = true;
    // Only behaviours present when the frame began take part in it. The bound is
    // re-checked because a callback may clear the scene.
    const std::size_t n = behaviours_.size();
    auto at = [this, n](std::size_t i) { return i < n && i < behaviours_.size() ? behaviours_[i] : nullptr; };
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = at(i);
        if (b && !b->started_ && b->enableNotified_ && !b->destroyRequested_) {
            b->started_ = true;
            b->Start();
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = at(i);
        if (b && b->started_ && b->enableNotified_ && !b->destroyRequested_) b->Update();
    }
    // A snapshot, and a membership check, so a system may remove another (or itself)
    // mid-frame. The snapshot's storage is kept between frames: no allocation per frame.
    stepping_.assign(systems_.begin(), systems_.end());
    for (const SystemEntry& e : stepping_) {
        bool present = std::any_of(systems_.begin(), systems_.end(),
                                   [&e](const SystemEntry& s) { return s.system == e.system; });
        if (present) e.system->Step(clock_);
    }
    stepping_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = at(i);
        if (b && b->started_ && b->enableNotified_ && !b->destroyRequested_) b->LateUpdate();
    }
    ProcessDestroys(false);
    Compact();
    inFrame_ = false;
}

void Scene::Step(float seconds) {
    if (inFrame_) {
        Log::Error("Scene::Step called from inside a frame; ignored");
        return;
    }
    clock_.Advance(seconds);
    RunFrame();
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
