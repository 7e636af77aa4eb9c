#pragma once
// What a lesson reads off the screen to place its pieces: the board's tiles, the
// wheel and the HUD's scale, in screen pixels (bottom-left origin).

#include <optional>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Qorbin {
class Tile;
}

namespace Qorbin::TutorialScreen {

// The wheel's letters take touches, or wait.
void SetLetters(bool active);
// Canvas units per screen pixel under `object` (the HUD's scale).
float UnitsPerPixel(const engine::GameObject& object);
// A world object's place on the screen.
engine::Vec3 ScreenOf(const engine::Transform& world);
// A tile's square on screen.
engine::Rect TileRect(const Tile& tile);
// The board's tiles together; none without a board.
std::optional<engine::Rect> BoardRect();
// The wheel's balls with room around them, as a band across the screen; none without a wheel.
std::optional<engine::Rect> WheelRect();

}  // namespace Qorbin::TutorialScreen
