/*
 * Lays a highlight mask over each tile the Spatula may choose and decides which taps may pass to
 * the board. SetClickableTileList stores the tiles, moves the picker's button over the Spatula
 * button and lays the masks. HighlightTiles only adds masks, so DestroyMasks has to run before a
 * new list is set, or the old ones stay.
 */
#include "boosters/targetted_hint.h"

#include "boosters/booster_fx.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "puzzle/tile.h"
#include "services/singleton.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

// The size shrinks as the camera shows more width: size 5 at aspect 0.5625 gives about 191.7. On a
// height-matched canvas a wider aspect cancels out: at 0.75 the 143.7 is scaled by 0.75 / 0.5625,
// back to 191.7.
float TargettedHint::MaskSize(float orthographicSize, float aspect, bool heightMatched) {
    if (orthographicSize <= 0 || aspect <= 0) return 0;
    float s = 539.0176f / (orthographicSize * aspect);
    if (heightMatched && aspect > 0.5625f) s *= aspect / 0.5625f;
    return s;
}

void TargettedHint::SetClickableTileList(const std::vector<Tile*>& tiles) {
    tileList.clear();
    for (Tile* t : tiles) tileList.emplace_back(t);
    UIManager* ui = UIManager::instance();
    UIElementAnimator* spatula = ui ? ui->targettedHint.Get() : nullptr;
    if (engine::Button* b = button.Get(); b && spatula) {
        b->transform().SetPosition(BoosterFx::ScreenPointOf(spatula->gameObject()));
    }
    HighlightTiles();
}

void TargettedHint::HighlightTiles() {
    engine::Camera* cam = engine::Camera::main();
    const auto* rt = gameObject().GetBehaviour<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    const bool heightMatched = canvas && canvas->matchWidthOrHeight > 0.5f;
    const float s = cam ? MaskSize(cam->orthographicSize, cam->aspect(), heightMatched) : 0;
    engine::Scene& sc = scene();
    if (!sc.HasTemplate(highlightMask)) {
        Util::LogOnce("TargettedHint: no mask template \"" + highlightMask + "\"; the tiles are not highlighted");
        return;
    }
    for (const auto& handle : tileList) {
        Tile* tile = handle.Get();
        if (!tile) continue;
        engine::GameObject* mask = sc.Instantiate(highlightMask, &gameObject());
        if (!mask) continue;
        // Puts the mask before the picker's other children, so it does not come after the button
        // in sibling order.
        mask->SetAsFirstSibling();
        mask->transform().SetPosition(BoosterFx::ScreenPointOf(*tile));
        if (auto* rt = mask->GetBehaviour<engine::RectTransform>()) rt->SetSizeDelta({s - 1, s - 1});
        highlightMaskList.emplace_back(mask);
    }
}

// Climbs from the object hit to a picker above it, then climbs again to see whether the button
// lies between, so a hit on the button's label counts as the button. A tap on no UI passes; one on
// other UI does not.
bool TargettedHint::TapReachesBoard(const engine::Scene& scene, engine::Vec2 screen) {
    engine::GameObject* hit = engine::UiQuery::Raycast(scene, screen);
    for (engine::GameObject* o = hit; o; o = o->parent()) {
        if (auto* picker = o->GetBehaviour<TargettedHint>()) {
            engine::Button* cancel = picker->button.Get();
            for (engine::GameObject* p = hit; p && p != o; p = p->parent()) {
                if (cancel && p == &cancel->gameObject()) return false;
            }
            return true;
        }
    }
    return !hit;
}

// Masks already gone are skipped, and the emptied list makes a second call harmless.
void TargettedHint::DestroyMasks() {
    for (const auto& handle : highlightMaskList) {
        if (engine::GameObject* mask = handle.Get()) mask->scene().Destroy(mask);
    }
    highlightMaskList.clear();
}

}  // namespace Qorbin
