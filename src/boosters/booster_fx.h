#pragma once
// What the boosters' animations share: the HUD layer their flying pictures are
// made on, screen points of tiles and buttons, the wheel and blocker switches.
// Internal to src/boosters.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace Qorbin {
class Tile;
}

namespace Qorbin::BoosterFx {

// A new object of `templatePath` on the HUD canvas, in front; null (logged once) without one.
engine::GameObject* Make(const std::string& templatePath);
// Screen pixels of a tile's centre / of a UI object's centre.
engine::Vec3 ScreenPointOf(const Tile& tile);
engine::Vec3 ScreenPointOf(const engine::GameObject& uiObject);
// Screen pixels per world unit of the main camera (1 without one).
float PixelsPerWorldUnit();
// The wheel takes input / the blocker lets touches through again (both or neither).
void Resume();
void Pause();
// The short message of a booster that found no Empty tile.
void AllLettersRevealed();

}  // namespace Qorbin::BoosterFx
