#pragma once
// The look shared by the progression templates (the success popup, the reward
// items, the collectibles and the area backgrounds): the game's palette and
// small builders of UI objects. Internal to src/progression.

#include <string>

#include "engine/core/math.h"
#include "ui/palette.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin::Look {

// The game's one palette, reached as Look::kBerry and so on.
using namespace Qorbin::Palette;

constexpr const char* kBoldFont = "Fonts/Quicksand-Bold";

// A UI object under `parent`, anchored at `anchor`, centred on `position`, `size` big.
engine::RectTransform* Make(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A picture that lets touches through.
engine::Image* Picture(engine::RectTransform* rt, const std::string& sprite,
                       engine::Color color = engine::Color::White());
// A centred one-line label that lets touches through.
engine::Text* Label(engine::RectTransform* rt, const std::string& text, float size, engine::Color color);

}  // namespace Qorbin::Look
