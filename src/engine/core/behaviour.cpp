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
    if (destroyedNotified_ || !owner_) return;
    bool active = owner_->activeInHierarchy();
    if (active && !awoken_) {
        awoken_ = true;
        Awake();
    }
    bool should = enabled_ && active && !destroyRequested_ && owner_->activeInHierarchy();
    if (should == enableNotified_) return;
    enableNotified_ = should;
    if (should) {
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace engine
