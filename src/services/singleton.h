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

// Writes `message` to the log the first time it is asked for in this run (stand-ins
// say once what they skip).
void LogOnce(std::string_view message);

}  // namespace Qorbin::Util
