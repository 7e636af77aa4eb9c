// The Cream Whisk button: up to five Empty tiles, revealed by the whisk's shots.

#include "boosters/booster_fx.h"
#include "boosters/booster_manager.h"
#include "boosters/rocket_booster.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

void GameManager::UseRocketBooster() {
    PlayerData* profile = PlayerData::instance();
    // While the Spatula chooses a tile only its picker acts.
    if (!profile || tilesClickable) return;
    if (profile->GetRocketAmount() <= 0 || !isInGame) {
        if (BoosterManager* boosters = BoosterManager::instance()) {
            boosters->SpendCoinForBoosterPopup(BoosterManager::BoosterType::Rocket);
        }
        return;
    }
    if (!AnyEmptyTile()) {
        BoosterFx::AllLettersRevealed();
        return;
    }
    BoosterFx::Pause();
    profile->SpendRocket();
    onRocketUse.Invoke();
    engine::GameObject* whisk = BoosterFx::Make(rocketPrefab);
    const std::vector<Tile*> targets = GetRandomEmptyTiles(5);
    for (Tile* t : targets) t->SetTileData(TileStates::Hint, "");
    RocketBooster* rocket = whisk ? whisk->GetBehaviour<RocketBooster>() : nullptr;
    if (!rocket) {
        // No whisk to show: the letters come up at once.
        for (Tile* t : targets) {
            t->SetTile(TileStates::Hint, "", false);
            CheckWordsOfThisTile(t);
        }
        if (isInGame) BoosterFx::Resume();
        return;
    }
    UIManager* ui = UIManager::instance();
    if (UIElementAnimator* button = ui ? ui->rocket.Get() : nullptr) {
        whisk->transform().SetPosition(BoosterFx::ScreenPointOf(button->gameObject()));
    }
    rocket->SetTargetsAndGo(targets);
}

}  // namespace Qorbin
