#pragma once
// The boosters' templates: the flying Hint and Spatula pictures, the Spatula's
// glow, the whisk with its shot and splash, the bee, the spotlight mask and the
// buy popup.

namespace engine {
class Scene;
}

namespace Qorbin::BoosterTemplates {

void Register(engine::Scene& scene);

}  // namespace Qorbin::BoosterTemplates
