#pragma once
// TargettedHint: the Spatula's tile-choosing overlay. It dims the screen, puts
// a spotlight mask over every candidate tile (behind its other children) and
// keeps `button` over the Spatula button of the screen; that button and the coin
// counter cancel the choosing. Its dimming takes the taps meant for the controls
// under it and lets those on the board through to the tiles.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace Qorbin {

class Tile;

class TargettedHint : public engine::Behaviour {
public:
    std::vector<engine::Handle<Tile>> tileList;                    // the candidate tiles
    std::vector<engine::Handle<engine::GameObject>> highlightMaskList;  // one mask per candidate
    std::string highlightMask = "Boosters/SpotlightMask";           // the mask template
    engine::Handle<engine::Button> button;                          // over the Spatula button

    // Stores the candidates, moves `button` onto the Spatula button, HighlightTiles.
    void SetClickableTileList(const std::vector<Tile*>& tiles);
    // One mask per candidate, at its screen point, MaskSize - 1 wide and high.
    void HighlightTiles();
    // Destroys the masks; the list is emptied.
    void DestroyMasks();
    // Whether a tap at `screen` (px, bottom-left origin) reaches the board: no interface
    // there, or only a picker's own dimming, which keeps every other control from a tap.
    static bool TapReachesBoard(const engine::Scene& scene, engine::Vec2 screen);
    // The masks' side in canvas units for a camera of this half-height and aspect:
    // one grid step on a canvas 1080 units wide. A canvas that keeps its height
    // instead (heightMatched) is wider than 1080 units past the 9:16 aspect, so the
    // side grows by aspect / 0.5625 there.
    static float MaskSize(float orthographicSize, float aspect, bool heightMatched);
};

}  // namespace Qorbin
