#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Behaviour::transform() const { return owner_->transform(); }

Scene& Behaviour::scene() const { return owner_->scene(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncEnabledState();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && owner_ && owner_->activeInHierarchy();
}

void Behaviour::SyncEnabledState() {
    if (destroyedNotified_ || awakePending_ || !owner_) return;
    if (!awoken_) {
        // A behaviour destroyed before it ever woke stays silent to the end.
        if (destroyRequested_ || !owner_->activeInHierarchy()) return;
        awoken_ = true;
        Awake();
    }
    // Awake may have deactivated the object or destroyed the behaviour: read the state afresh.
    bool should = enabled_ && !destroyRequested_ && owner_->activeInHierarchy();
    if (should == enableNotified_) return;
    enableNotified_ = should;
    if (should) {
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace engine
