#pragma once
// SpellingBee: one Tasty Letter in flight. It books its word first (the first
// letter revealed, a coin on every other tile), then flies along the word,
// forward from its first tile or backward from its last, showing the letter and
// dropping the coins as it passes, and rises away. A UI object on the HUD canvas.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}

namespace Qorbin {

class Tile;

class SpellingBee : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> headPos;  // the point placed over each tile
    engine::Handle<engine::GameObject> model;    // the picture that tilts when a coin drops
    std::vector<engine::Handle<Tile>> restTiles;  // the path, start first
    std::string coinCollectible;                 // the coin template it drops
    std::string collectibleSpawnParticle = "Effects/TileComplete";  // a puff on the tile as a coin drops
    int levelSession = 0;  // GameManager::LevelSession() of the level it flies for (set when it starts)

    // `restOfTiles` is the whole path from `firstTile` on (the word's tiles, in
    // order or reversed when `reversed`). `delay` s before it flies; the last bee
    // slides the Tasty Letter button out.
    void SetTargetAndGo(Tile* firstTile, const std::vector<Tile*>& restOfTiles, const std::string& collectible,
                        bool reversed, float delay, bool lastBee);
    // Tilts and drops a new coin on `t`.
    void AddCollectible(Tile* t);

    engine::Sequence flight;

private:
    // The bee's position that puts headPos on `tile`.
    engine::Vec3 HeadOn(const Tile& tile) const;
    void Reveal(Tile* tile);
    // The level it flies for is still the one in play (not closed).
    bool ForItsLevel() const;
};

}  // namespace Qorbin
