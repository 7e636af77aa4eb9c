#pragma once
// Tile: one board tile, a world object under the board's centre point with a
// background sprite, a letter label (WorldText) and a box touch area. It is
// linked to every cell record standing for its grid position and to the words
// passing through it. A tile only moves forward: Empty -> Hint -> Completed, or
// Empty -> Completed; Completed is final for the logic and the drawing.
//
// Invariant: whenever the state or the collectible kind changes, the new value is
// written into every record of myCellData, so the cell records are the board's
// live state (and the level save is just the controller's saved word list).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "puzzle/level.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace Qorbin {

class WorldText;

class Tile : public engine::Behaviour {
public:
    using States = TileStates;

    // The standard tile (background, label, touch area) under `parent`; the "Tile"
    // template builds it. Returns the tile's object.
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent = nullptr);

    // Local size of the tile's square (background and touch area), world units.
    static constexpr float kSize = 0.96f;

    States currentState = States::Empty;        // the logic state
    States currentVisualState = States::Empty;  // Completed once drawn completed; never redrawn then
    std::string myLetter;                       // shown when revealed
    int x = 0, y = 0;                           // grid position
    std::vector<CellData*> myCellData;          // every record for this position, each once (by identity)
    std::vector<Word*> myWords;                 // words through the tile, in link order (repeats allowed)
    engine::Handle<engine::GameObject> currentCollectible;  // the collectible shown, if any
    CollectibleType currentCollectibleType = CollectibleType::None;  // the collectible recorded
    CollectibleType visualCollectibleType = CollectibleType::None;

    // ---- look (scene data) ----
    engine::Handle<WorldText> text;                  // the letter label
    engine::Handle<engine::SpriteRenderer> background;
    std::string emptySprite = "Sprites/Board/tile_empty";
    std::string completedSprite = "Sprites/Board/tile_completed";
    std::string hintSprite = "Sprites/Board/tile_hint";
    std::string fontSelected = "Fonts/Quicksand-Bold";  // label font once completed
    // Effect templates: a letter revealed in play / an already found word traced again.
    std::string completeParticle = "Effects/TileComplete";
    std::string alreadyFoundParticle = "Effects/TileAlreadyFound";

    void SetCoordinates(int x, int y);
    // Adds the record unless this very record is held already.
    void SetCellData(CellData* cd);
    void AddWord(Word* word) { myWords.push_back(word); }
    // The first cell record (null before one is set).
    CellData* GetCellData() const { return myCellData.empty() ? nullptr : myCellData.front(); }
    const std::vector<Word*>& GetWords() const { return myWords; }

    // Logic only: a tile not yet Completed takes `state` (and `letter` unless empty)
    // and writes it to its cells; a non-Empty state then releases the collectible
    // without visuals (also when already Completed).
    void SetTileData(States state, const std::string& letter);
    // Logic and drawing. setAtStart: restored from a save, no reveal effect.
    void SetTile(States state, const std::string& letter, bool setAtStart);
    // Punches the scale by 0.1 over 0.7 s (10 vibrations, elasticity 1) after `delay`;
    // the tile looks completed from now on.
    void Complete(float delay);
    // Three quick shakes to the right and back (0.3 s) and the already-found effect.
    void AlreadyFoundEffect();
    // Falls to 1 unit below the screen and fades out over `delay` s, then is destroyed
    // 0.1 s later; a collectible shown on it falls to y = -1 and is destroyed.
    void TileDestroyAnim(float delay);
    // A tap on the tile: the targeted hint, when the controller allows it and the tile is Empty.
    void OnTileClicked();

    // ---- collectibles ----
    // A new copy of the collectible template `templatePath` on the interface layer
    // (the controller's collectibleLayer), shown on the tile as below.
    void AddCollectible(const std::string& templatePath);
    // Shows `collectible` (an object with a Collectible) on the tile: placed over the
    // tile's screen point with its appear punch, sized with the board. A filled tile
    // collects it at once; an Empty tile that shows one already destroys the newcomer.
    void AddCollectible(engine::GameObject* collectible);
    // Records `type` on the tile and its cells; a tile already revealed books it at once.
    void SetCollectibleData(CollectibleType type);
    // With visuals, the object shown flies off (Collectible::Collect) and is forgotten;
    // then the recorded kind goes to the profile (a coin: one coin) and None is recorded.
    void CollectCurrentCollectible(bool withVisuals);
    bool IsThereACollectible() const { return currentCollectibleType != CollectibleType::None; }

    // Background and label colours (the fade-in animates them).
    engine::Color BackgroundColor() const;
    void SetBackgroundColor(engine::Color c);
    engine::Color TextColor() const;
    void SetTextColor(engine::Color c);

protected:
    // Leaves the controller's tile lists, so they never hold a destroyed tile.
    void OnDestroy() override;

private:
    // Writes the state / the collectible kind into every cell record.
    void WriteStateToCells();
    void WriteCollectibleToCells();
    void SpawnEffect(const std::string& templatePath);
    void ShowLetter();

    engine::Sequence shake_;  // the running already-found shake
};

}  // namespace Qorbin
