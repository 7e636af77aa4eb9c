#include "ui/spinner.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace Qorbin {

void LoadingSpinner::Update() {
    // Wrapped in double precision: the float of hours of seconds x speed would step visibly.
    const double degrees = std::fmod(scene().clock().realtimeSinceStartup() * double(speed), 360.0);
    transform().SetRotation(-float(degrees));
}

}  // namespace Qorbin
