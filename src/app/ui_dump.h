#pragma once
// The "ui" section of the state dump and the lookup behind `press NAME`.
//
// Every active UI object with a name, in draw order (back to front):
//   {"name": "demoButton", "rect": [x, y, w, h], "interactable": true, "kind": "Button"}
// rect is its screen rectangle in pixels from the TOP-LEFT corner (y down), as
// the script's coordinates are. interactable: a Button, Toggle or Slider that
// takes touches now. text: only for objects with a Text, as shown (tags
// removed). kind: Button, Toggle, Slider, ScrollView, Text or Image, when one.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace Qorbin::App {

nlohmann::json DumpUi(const engine::Scene& scene, float screenHeight);

// The screen centre (engine space: bottom-left origin) of the first active UI
// object named `name` in draw order; nullopt when there is none.
std::optional<engine::Vec2> FindUiCentre(const engine::Scene& scene, const std::string& name);

}  // namespace Qorbin::App
