#pragma once
// The look shared by the progression templates (the success popup, the reward
// items, the collectibles and the area backgrounds): the palette of the art and
// small builders of UI objects. Internal to src/progression.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin::Look {

constexpr engine::Color kCreamLight = engine::Color::Hex(0xFFF6E6);
constexpr engine::Color kCream = engine::Color::Hex(0xF6E3C4);
constexpr engine::Color kCreamDark = engine::Color::Hex(0xEBCB9B);
constexpr engine::Color kCaramel = engine::Color::Hex(0xD9893A);
constexpr engine::Color kCaramelDark = engine::Color::Hex(0xB96B24);
constexpr engine::Color kChocolate = engine::Color::Hex(0x5B3A26);
constexpr engine::Color kChocolateDark = engine::Color::Hex(0x3D2619);
constexpr engine::Color kBerry = engine::Color::Hex(0xC8345E);
constexpr engine::Color kBerryLight = engine::Color::Hex(0xE8668A);
constexpr engine::Color kMint = engine::Color::Hex(0x7CC6A6);
constexpr engine::Color kGold = engine::Color::Hex(0xF2B632);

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
