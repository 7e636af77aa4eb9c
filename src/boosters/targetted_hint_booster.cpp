// The Spatula: arming it (ActivateTargettedHint) and using it on the chosen
// tile, with the spatula's flight, wiggle and glow.

#include <string>

#include "boosters/booster_fx.h"
#include "boosters/booster_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "services/game_log.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

// Returns true only when the choosing starts. Without a profile or a Spatula left it hands over to
// the coin popup and returns false. Nothing is spent here: the charge comes in
// UseTargettedHintBooster, so leaving the picker costs nothing.
bool GameManager::ActivateTargettedHint() {
    PlayerData* profile = PlayerData::instance();
    if (!profile || profile->GetTargettedHintAmount() <= 0) {
        if (BoosterManager* boosters = BoosterManager::instance()) {
            boosters->SpendCoinForBoosterPopup(BoosterManager::BoosterType::TargettedHint);
        }
        return false;
    }
    SetTilesClickable();
    return true;
}

void GameManager::CloseTargettedHintPicker() {
    // The picker is only ever open while choosing.
    if (!tilesClickable) return;
    if (UIManager* ui = UIManager::instance()) ui->DeactivateTargettedHintPopup();
    tilesClickable = false;
}

// Refuses a null or non-empty tile before anything changes, so a wrong tap neither closes the
// picker nor spends a Spatula. The Spatula is spent up front, while the tile's reveal waits for
// the animation.
void GameManager::UseTargettedHintBooster(Tile* tile) {
    if (!tile || tile->currentState != TileStates::Empty) return;
    DisableTilesClickable();
    if (UIManager* ui = UIManager::instance()) ui->DeactivateTargettedHintPopup();
    const auto& words = tile->GetWords();
    GameLog::Instance()->LogSpatulaUsed(words.empty() || !words.front() ? std::string() : words.front()->word);
    tile->SetTileData(TileStates::Hint, "");
    // Each way out below calls BoosterFx::Resume, but only while isInGame still holds.
    BoosterFx::Pause();
    if (PlayerData* profile = PlayerData::instance()) profile->SpendTargettedHint();
    onTargettedHintUse.Invoke();

    // The callbacks run after this function has returned, when the manager or tile may be gone.
    // Handles let them check for that first.
    engine::Handle<GameManager> self(this);
    engine::Handle<Tile> target(tile);
    auto reveal = [self, target] {
        GameManager* gm = self.Get();
        Tile* t = target.Get();
        if (!gm || !t) return;
        if (engine::GameObject* glow = BoosterFx::Make(gm->targettedHintGlow)) {
            glow->transform().SetPosition(BoosterFx::ScreenPointOf(*t));
        }
        t->SetTile(TileStates::Hint, "", false);
        gm->CheckWordsOfThisTile(t);
    };
    UIManager* ui = UIManager::instance();
    UIElementAnimator* button = ui ? ui->targettedHint.Get() : nullptr;
    engine::GameObject* spatula = BoosterFx::Make(targettedHintPrefab);
    if (!spatula) {
        // With no spatula to animate, the reveal runs at once, so the booster already spent still
        // has its effect.
        reveal();
        if (isInGame) BoosterFx::Resume();
        return;
    }
    if (button) spatula->transform().SetPosition(BoosterFx::ScreenPointOf(button->gameObject()));
    spatula->transform().SetLocalScale({0, 0, 1});
    // The offset is added in world units, before the projection: a tile at (2, 3) gives the aim
    // point (3.23, 3.58), which the camera then turns into screen pixels.
    engine::Vec3 at = tile->transform().position() + engine::Vec3{1.23f, 0.58f, 0};
    if (engine::Camera* cam = engine::Camera::main()) at = cam->WorldToScreenPoint(at);
    at.z = 0;

    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.SetTarget(spatula);
    seq.Append(engine::Tweens::Scale(spatula, {0.35f, 0.35f, 1}, 0.3f).SetEase(engine::Ease::OutBack));
    seq.Append(engine::Tweens::Move(spatula, at, 0.5f));
    seq.Append(engine::Tweens::Rotate(spatula, 20, 0.25f));
    seq.Append(engine::Tweens::Rotate(spatula, -20, 0.08f));
    seq.Append(engine::Tweens::Rotate(spatula, 20, 0.25f));
    seq.Append(engine::Tweens::Rotate(spatula, -20, 0.08f));
    seq.Append(engine::Tweens::Rotate(spatula, 20, 0.25f));
    // Reveals after the flight and wiggle, 0.3 + 0.5 + 0.25 + 0.08 + 0.25 + 0.08 + 0.25 = 1.71 s
    // in. The last turn and the pause bring OnComplete to 2.01 s.
    seq.AppendCallback(reveal);
    seq.Append(engine::Tweens::Rotate(spatula, -100, 0.1f));
    seq.AppendInterval(0.2f);
    engine::Handle<engine::GameObject> pic(spatula);
    seq.OnComplete([self, pic] {
        // A Spatula that found the last word leaves the blocker to the level's end.
        if (GameManager* gm = self.Get(); gm && gm->isInGame) BoosterFx::Resume();
        engine::GameObject* p = pic.Get();
        if (!p) return;
        const engine::Vec2 screen = engine::Canvas::screenSize();
        // These two tweens run side by side. The object is destroyed by the longer one, once it is
        // 100 px past the top right corner: (1180, 2020) on a 1080 x 1920 screen.
        engine::Tweens::Rotate(p, 0, 0.3f).SetTarget(p);
        engine::Tweens::Move(p, {screen.x + 100, screen.y + 100, 0}, 0.5f).SetTarget(p).OnComplete([pic] {
            if (engine::GameObject* q = pic.Get()) q->scene().Destroy(q);
        });
    });
}

}  // namespace Qorbin
