#pragma once
// RocketBooster: the Cream Whisk on screen. It flies in, rocks, shoots one
// cream shot at each target tile (the tile is revealed where the shot lands)
// and shrinks away. A UI object on the HUD canvas; positions are screen pixels.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Qorbin {

class Tile;

class RocketBooster : public engine::Behaviour {
public:
    std::string rocketParticles = "Boosters/CreamShot";   // one shot
    std::string creamWhistSplat = "Boosters/CreamSplat";  // the splash on a tile
    engine::Handle<engine::GameObject> particleSpawnPoint;  // where shots leave the whisk
    engine::Handle<engine::Image> model;                   // its picture

    // The whole flight: in, rocking, Sequence2 at the first shots, rocking, out, destroyed.
    void SetTargetsAndGo(const std::vector<Tile*>& tiles);
    // One shot per target, each after a random 0 to 0.2 s, 0.3 s to its tile.
    void Sequence2(const std::vector<Tile*>& tiles);

    engine::Sequence flight;  // the running flight
};

}  // namespace Qorbin
