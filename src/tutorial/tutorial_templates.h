#pragma once
// Registers the tutorial's templates: "Tutorial/ForceDrawStep", "Tutorial/ForceButtonStep",
// "Tutorial/InfoStep", "Tutorial/Hand" and "Tutorial/HighlightMask".

namespace engine {
class Scene;
}

namespace Qorbin::TutorialTemplates {

void Register(engine::Scene& scene);

}  // namespace Qorbin::TutorialTemplates
