/*
 * Small helpers that place booster pictures on the HUD and lock or unlock input around them.
 * Positions of tiles and UI objects are both brought to screen pixels with z at 0, so a flight can
 * run from one to the other. Managers are looked up on each call, and a missing one is skipped.
 */
#include "boosters/booster_fx.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"

namespace Qorbin::BoosterFx {

engine::GameObject* Make(const std::string& templatePath) {
    GameManager* gm = GameManager::TryInstance();
    // The canvas is reached as the parent of the collectible layer, so the new picture becomes
    // that layer's sibling and is moved last among them.
    engine::GameObject* layer = gm ? gm->collectibleLayer.Get() : nullptr;
    engine::GameObject* canvas = layer ? layer->parent() : nullptr;
    engine::Scene* scene = engine::Scene::Current();
    if (!canvas || !scene || !scene->HasTemplate(templatePath)) {
        Util::LogOnce("Boosters: no HUD canvas or no template \"" + templatePath + "\"; the picture is skipped");
        return nullptr;
    }
    engine::GameObject* object = scene->Instantiate(templatePath, canvas);
    if (object) object->SetAsLastSibling();
    return object;
}

engine::Vec3 ScreenPointOf(const Tile& tile) {
    engine::Vec3 p = tile.transform().position();
    if (engine::Camera* cam = engine::Camera::main()) p = cam->WorldToScreenPoint(p);
    return {p.x, p.y, 0};
}

// UI positions are already in screen pixels, so no camera is involved.
engine::Vec3 ScreenPointOf(const engine::GameObject& uiObject) {
    engine::Vec3 p = uiObject.transform().position();
    return {p.x, p.y, 0};
}

float PixelsPerWorldUnit() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return 1;
    const engine::Vec3 a = cam->WorldToScreenPoint({0, 0, 0});
    const engine::Vec3 b = cam->WorldToScreenPoint({0, 1, 0});
    // Subtracting two projected points cancels the camera's offset: heights of 960 and 1056 give
    // 96 pixels per unit.
    return b.y - a.y;
}

void Resume() {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(true);
    if (UIManager* ui = UIManager::instance()) ui->SetClickBlockActive(false);
}

void Pause() {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(false);
    if (UIManager* ui = UIManager::instance()) ui->SetClickBlockActive(true);
}

void AllLettersRevealed() {
    if (UIManager* ui = UIManager::instance()) ui->PushToastMessage(GameManager::kAllLettersRevealed);
}

}  // namespace Qorbin::BoosterFx
