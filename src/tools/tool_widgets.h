#pragma once
// The few controls the development scenes are made of, in the game's palette
// and font: a label, a push button and an on/off toggle with a check box.
// Sizes are canvas units; `anchor` and `position` as RectTransform::Place.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
class Toggle;
}  // namespace engine

namespace Qorbin::ToolWidgets {

engine::Text* MakeLabel(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                        const std::string& text, float fontSize, engine::Color color, engine::Vec2 anchor,
                        engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);

// A rounded caramel button with a cream label (its child "label").
engine::Button* MakeButton(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                           const std::string& text, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

// A cream pill with a check box on the left and the label beside it.
engine::Toggle* MakeToggle(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                           const std::string& text, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

// The text of a control's label child (null when it has none).
engine::Text* LabelOf(engine::GameObject* control);

}  // namespace Qorbin::ToolWidgets
