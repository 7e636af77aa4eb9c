/*
 * Puts spotlight masks over the tiles the player may choose. SetClickableTileList stores the
 * candidates as handles, aligns the cancel button and calls HighlightTiles, which makes the masks
 * as children of this object and remembers them for DestroyMasks.
 */
#include "boosters/targetted_hint.h"

#include "boosters/booster_fx.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "puzzle/tile.h"
#include "services/singleton.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

float TargettedHint::MaskSize(float orthographicSize, float aspect, bool heightMatched) {
    if (orthographicSize <= 0 || aspect <= 0) return 0;
    // An orthographic size of 10 and an aspect of 0.5 give 539.0176 / 5, about 107.8. With a
    // matched height past 0.5625 the aspect cancels out: size 10 stays at about 95.8 however wide
    // the screen is.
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
    // A missing template costs just the highlights; the candidates are already stored.
    if (!sc.HasTemplate(highlightMask)) {
        Util::LogOnce("TargettedHint: no mask template \"" + highlightMask + "\"; the tiles are not highlighted");
        return;
    }
    for (const auto& handle : tileList) {
        Tile* tile = handle.Get();
        if (!tile) continue;
        engine::GameObject* mask = sc.Instantiate(highlightMask, &gameObject());
        if (!mask) continue;
        mask->SetAsFirstSibling();
        mask->transform().SetPosition(BoosterFx::ScreenPointOf(*tile));
        if (auto* rt = mask->GetBehaviour<engine::RectTransform>()) rt->SetSizeDelta({s - 1, s - 1});
        highlightMaskList.emplace_back(mask);
    }
}

// HighlightTiles appends to the list without clearing it, so call this before highlighting again.
// Masks that are already gone are skipped.
void TargettedHint::DestroyMasks() {
    for (const auto& handle : highlightMaskList) {
        if (engine::GameObject* mask = handle.Get()) mask->scene().Destroy(mask);
    }
    highlightMaskList.clear();
}

}  // namespace Qorbin
