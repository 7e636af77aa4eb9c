#include "events/event_manager.h"

#include "services/singleton.h"

namespace Qorbin {

EventManager* EventManager::instance() { return Util::FindInstance(inst_, "EventManager"); }

void EventManager::Awake() { inst_ = this; }

void EventManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void EventManager::SaveAllActiveEvents() { Util::LogOnce("EventManager stand-in: no live events to save"); }

bool EventManager::IsChefsCupActive() { return false; }

}  // namespace Qorbin
