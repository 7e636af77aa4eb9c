#pragma once
// The one scene: owns the root objects, runs the frame (starts, updates, frame
// systems such as tweens, late updates, then deferred destruction) and holds
// the templates registered under resource paths.
//
// Frame order in Frame(): clock already advanced by the caller ->
//   Start of behaviours that existed when the frame began ->
//   Update -> frame systems (by order) -> LateUpdate -> due destructions.
// Behaviours added during a frame get their Start and first Update next frame.
// Deleting the scene tears everything down with OnDisable/OnDestroy.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"

namespace engine {

// Something the scene steps every frame after the behaviours' Update (tweens, particles).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(const Clock& clock) = 0;
};

class Scene {
public:
    using TemplateFn = std::function<GameObject*(Scene&, GameObject* parent)>;

    explicit Scene(Clock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene most recently constructed and still alive (the game has one).
    static Scene* Current();

    // While one lives, behaviours added to this scene wait with Awake/OnEnable
    // until the outermost scope closes, so a tree is built whole before any of
    // it wakes (templates use one; so can the app while it sets the scene up).
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    Clock& clock() const { return clock_; }

    // The scene's name ("LevelLoader" for the game's one scene; empty by default).
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks the object (and its subtree) for destruction at the end of this
    // frame, or at the end of the first frame once `delaySeconds` of frame
    // (scaled) time have passed. Handles to it resolve to null afterwards.
    void Destroy(GameObject* object, float delaySeconds = 0);
    // Removes one behaviour at the end of this frame (OnDisable, OnDestroy).
    void Destroy(Behaviour* behaviour);
    // Destroys everything now, with the usual callbacks (scene teardown).
    void Clear();

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const { return roots_[i].get(); }

    // First active object with this name, searched depth-first from the roots;
    // a path "root/child/leaf" names the object exactly. Objects marked for
    // destruction are never found.
    GameObject* Find(std::string_view name) const;
    // First behaviour of type T on an active object, depth-first from the roots
    // (the singleton fallback search); objects marked for destruction are skipped.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& r : roots_) {
            if (T* t = r->GetBehaviourInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots_) r->GetBehavioursInChildren<T>(out, includeInactive);
        return out;
    }

    // Templates: a function that builds an object tree, registered under a resource path.
    void RegisterTemplate(std::string path, TemplateFn build);
    bool HasTemplate(std::string_view path) const;
    // Builds the template under `parent` (a root when null) inside a BuildScope,
    // so its behaviours wake once the whole tree exists. Null and the error
    // line "Template not found: <path>" when nothing is registered there.
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    // Systems stepped every frame in ascending `order`; the scene does not own them.
    void AddFrameSystem(FrameSystem* system, int order = 0);
    void RemoveFrameSystem(FrameSystem* system);

    // One frame with the clock's current step (a nested call is refused and logged).
    void Frame();
    // Advances the clock by `seconds` then runs a frame (the fixed-step driver);
    // refused and logged, with the clock untouched, when called inside a frame.
    void Step(float seconds = Clock::kFixedStep);

    // App events, delivered at once to every active, enabled behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

private:
    friend class GameObject;
    friend class Behaviour;

    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void WakePending();
    void RunFrame();
    void ProcessDestroys(bool all);
    void DestroyNow(GameObject* object);
    void NotifyDestroySubtree(GameObject* object);
    void DetachBehaviour(Behaviour* b);
    void Compact();
    template <class Fn>
    void ForEachLiveBehaviour(Fn fn);

    struct PendingDestroy {
        Handle<Object> target;
        double due;  // clock time() at which it may go
    };
    struct SystemEntry {
        FrameSystem* system;
        int order;
    };

    Clock& clock_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;  // null where removed, compacted after the frame
    std::vector<PendingDestroy> pending_;
    std::vector<SystemEntry> systems_;
    std::vector<SystemEntry> stepping_;  // RunFrame's snapshot of systems_; frames never nest
    std::map<std::string, TemplateFn, std::less<>> templates_;
    std::vector<Handle<Behaviour>> pendingAwake_;  // added inside an open BuildScope
    int buildDepth_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
