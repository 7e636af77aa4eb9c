#pragma once
// One area background: the picture behind the board and the home screen, with
// its decorations, a child of the main camera. The two halves of the area
// change move it out (ScaleDownAndGoLeft) and in (GoLeftAndScaleUp).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace Qorbin {

class Area : public engine::Behaviour {
public:
    // Resource path of the picture (the success popup shows it as the area's icon).
    std::string picture;
    engine::Handle<engine::SpriteRenderer> sr;
    std::vector<engine::Handle<engine::GameObject>> extraObjects;  // decorations, on once set up
    engine::Vec2 startScale{1, 1};  // the scale it returns to after an animation

    // Builds area `n`'s background from `picture` (a 1080x2340 SVG, its bottom on the
    // screen's bottom, so the counter or shelf at its foot shows on every shape and
    // only its quiet top is cropped) and its decorations. A decoration is a sprite
    // and a width with its middle either at a place in the picture's pixels
    // (top-left origin; things that stand on the picture, lowered until their top
    // clears the HUD's top bar) or, `fromScreenTop`, at a place on the screen:
    // x across a 1080-wide screen, y below the screen's top in the same units (things
    // that hang on the wall, at the same place under the top bar on every shape).
    struct Decoration {
        std::string sprite;
        engine::Vec2 pixel;
        float widthPixels;
        bool fromScreenTop = false;
    };
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent, int n,
                                     const std::string& picture, const std::vector<Decoration>& decorations);

    // The HUD's top bar (the coin counter, the back button, the level title) reaches
    // this far below the screen's top, in units of a 1080-wide screen.
    static constexpr float kTopBarBottom = 185;
    static constexpr float kTopBarClearance = 30;

    // Each decoration's box on a `screen` (pixels, top-left origin) with the camera
    // at its start size, where the board is framed: the board keeps clear of them.
    std::vector<engine::Rect> DecorationScreenRects(engine::Vec2 screen) const;

    void SetScale(engine::Vec2 scale);
    void SetScaleByMultiplier(float multiplier);
    void ActivateExtraObjects();
    void DeactivateExtraObjects();
    // To 0.65 x its x scale in 0.7 s (OutBack), 0.3 s later to world x = -8 in 1 s
    // (InOutSine); destroyed at the end when asked.
    void ScaleDownAndGoLeft(bool destroyOnComplete);
    // At once 0.65 x its scale; left 1 in 0.7 s, 0.3 s later to the camera's x in 1 s,
    // back to startScale in 0.7 s; local z 1 at the end.
    void GoLeftAndScaleUp();
};

}  // namespace Qorbin
