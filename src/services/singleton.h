#pragma once
// The managers' singleton convention. A manager is a behaviour on a scene object
// with a static handle to its one instance, set when the object wakes (Awake).
// Its accessor returns that instance; when there is none it searches the current
// scene for an object of the class, keeps what it finds and returns it; when the
// search fails it logs the class name followed by " not found " and a short stack
// trace (only the trace for managers that log no name) and returns null.
//
//   class AreaManager : public engine::Behaviour {
//   public:
//       static AreaManager* instance() { return Util::FindInstance(inst_, "AreaManager"); }
//   protected:
//       void Awake() override { inst_ = this; }
//   private:
//       inline static engine::Handle<AreaManager> inst_;
//   };
//
// The handle is generation-checked, so a destroyed manager (a torn-down test
// scene) reads as "none" instead of dangling.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace Qorbin::Util {

// A few frames of the caller's stack, one per line (best effort; may be empty).
std::string StackTrace(int skipFrames = 1);

// Logs "<className> not found " followed by the stack trace, or only the trace
// when className is empty.
void LogNotFound(std::string_view className);

// The registered instance of T, else the first T of the current scene (then kept
// in `slot`), else null after LogNotFound(className).
template <class T>
T* FindInstance(engine::Handle<T>& slot, std::string_view className) {
    if (T* t = slot.Get()) return t;
    engine::Scene* scene = engine::Scene::Current();
    if (T* found = scene ? scene->FindObjectOfType<T>() : nullptr) {
        slot = found;
        return found;
    }
    LogNotFound(className);
    return nullptr;
}

// The same lookup without the log line, for optional collaborators.
template <class T>
T* TryFindInstance(engine::Handle<T>& slot) {
    if (T* t = slot.Get()) return t;
    engine::Scene* scene = engine::Scene::Current();
    if (T* found = scene ? scene->FindObjectOfType<T>() : nullptr) {
        slot = found;
        return found;
    }
    return nullptr;
}

// The unqualified name of a class ("SoundManager" for Qorbin::SoundManager).
template <class T>
std::string_view TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = Qorbin::SoundManager; ...]"
    const auto start = f.find("T = ") + 4;
    f = f.substr(start, f.find_first_of(";]", start) - start);
    const auto colons = f.rfind("::");
    return colons == std::string_view::npos ? f : f.substr(colons + 2);
}

// The same idea as a base for any class T: the accessor looks for a scene object
// named after T, creates one when there is none, and takes (or adds) its T. An
// instance created while another is recorded destroys its object; the record is
// cleared when that instance goes or the app quits. Derived Awake / OnDestroy
// overrides call these first.
template <class T>
class SingletonScript : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* t = instance_.Get()) return t;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        const std::string name(TypeName<T>());
        engine::GameObject* object = scene->Find(name);
        if (!object) object = scene->CreateObject(name);
        T* t = object->GetBehaviour<T>();
        if (!t) t = object->AddBehaviour<T>();
        if (!instance_.Get()) instance_ = t;
        return instance_.Get();
    }

protected:
    void Awake() override {
        if (T* first = instance_.Get(); first && first != this) {
            scene().Destroy(&gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }
    void OnApplicationQuit() override { instance_.Reset(); }

private:
    inline static engine::Handle<T> instance_;
};

// Writes `message` to the log the first time it is asked for in this run (stand-ins
// say once what they skip).
void LogOnce(std::string_view message);

}  // namespace Qorbin::Util
