#pragma once
// A behaviour attached to a scene object. The scene calls, in this order:
// Awake (once, when its object is first active in the hierarchy), OnEnable,
// Start (once, before its first frame; behaviours added during a frame start
// on the next), Update and LateUpdate every frame, OnDisable (also before
// destruction), OnDestroy (only for behaviours that were awoken).
// App events reach every active, enabled behaviour.

#include <string>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Behaviour : public Object {
public:
    ~Behaviour() override = default;

    // The object this behaviour is attached to, its transform and its scene.
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    // The behaviour's own enabled flag; changing it sends OnEnable / OnDisable
    // when the object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, not being destroyed, and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True once Scene::Destroy was asked for this behaviour or its object's teardown began.
    bool destroyed() const { return destroyRequested_; }

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    // Brings the notified state in line with enabled && active in hierarchy.
    void SyncEnabledState();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool destroyRequested_ = false;
    bool destroyedNotified_ = false;
    bool awakePending_ = false;   // added inside a Scene::BuildScope that has not closed yet
    std::size_t sceneIndex_ = 0;  // slot in the scene's behaviour list
};

}  // namespace engine
