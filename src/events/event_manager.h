#pragma once
// Stand-in for the live-event schedule: no event is ever active.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class EventManager : public engine::Behaviour {
public:
    // The registered instance; null after logging "EventManager not found " and a stack trace.
    static EventManager* instance();

    // Writes every active event's progress (stand-in: there are none).
    void SaveAllActiveEvents();
    // A Zere'z Ozi tournament is running (stand-in: never).
    bool IsChefsCupActive();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<EventManager> inst_;
};

}  // namespace Qorbin
