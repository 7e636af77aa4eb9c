#pragma once
// A loading spinner: turns clockwise by real time, so it keeps spinning while
// the game is paused (time scale 0).

#include "engine/core/behaviour.h"

namespace Qorbin {

class LoadingSpinner : public engine::Behaviour {
public:
    float speed = 180;  // degrees per real second

protected:
    // Rotation = -(real seconds since start x speed) degrees about z.
    void Update() override;
};

}  // namespace Qorbin
