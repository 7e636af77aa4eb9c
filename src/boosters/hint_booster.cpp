// The Hint: one random Empty tile revealed by a flying picture from the Hint
// button; and the random tile choices every booster uses.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "boosters/booster_fx.h"
#include "boosters/booster_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "progression/picture_unlock_level_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {
// Gathers the Empty tiles first and draws once among them, so each has the same chance and a
// nearly full board costs no repeated draws. Null entries are skipped, and the result is null when
// no tile is Empty.
Tile* PickEmpty(const std::vector<Tile*>& tiles) {
    std::vector<Tile*> empty;
    for (Tile* t : tiles) {
        if (t && t->currentState == TileStates::Empty) empty.push_back(t);
    }
    if (empty.empty()) return nullptr;
    // The upper bound is exclusive: with three Empty tiles, Range(0, 3) gives index 0, 1 or 2. The
    // check above keeps the range from being empty.
    return empty[engine::Random::Shared().Range(0, int(empty.size()))];
}
}  // namespace

Tile* GameManager::GetRandomEmptyTile() { return PickEmpty(tiles); }

// Looks the word up with find, so an unknown word gives null and adds no entry to wordTiles.
Tile* GameManager::GetRandomEmptyTileFromWord(const std::string& word) {
    auto it = wordTiles.find(word);
    return it == wordTiles.end() ? nullptr : PickEmpty(it->second);
}

// Draws without putting back: a picked tile leaves the candidates, so it cannot come twice. The
// list is shorter than `amount` when the board runs short: 5 asked with 3 Empty tiles gives 3.
std::vector<Tile*> GameManager::GetRandomEmptyTiles(int amount) {
    std::vector<Tile*> candidates;
    for (Tile* t : tiles) {
        if (t->currentState == TileStates::Empty) candidates.push_back(t);
    }
    std::vector<Tile*> out;
    // Both sides are compared as signed long long, so a negative amount stays negative and ends at
    // the next line instead of becoming a huge unsigned count.
    const int n = std::min<long long>(amount, (long long)candidates.size());
    if (n <= 0) return out;
    engine::Random& random = engine::Random::Shared();
    for (int i = 0; i < n; ++i) {
        const int k = random.Range(0, int(candidates.size()));
        out.push_back(candidates[k]);
        candidates.erase(candidates.begin() + k);
    }
    return out;
}

bool GameManager::AnyEmptyTile() const {
    for (const Tile* t : tiles) {
        if (t->currentState == TileStates::Empty) return true;
    }
    return false;
}

// Nothing is spent until a tile has been found. The letter is then booked in the data at once,
// while the tile shows it only when the picture lands.
void GameManager::UseHintBooster() {
    PlayerData* profile = PlayerData::instance();
    // While the Spatula chooses a tile only its picker acts.
    if (!profile || tilesClickable) return;
    if (!isInGame || profile->GetHintAmount() <= 0) {
        if (BoosterManager* boosters = BoosterManager::instance()) {
            boosters->SpendCoinForBoosterPopup(BoosterManager::BoosterType::Hint);
        }
        return;
    }
    Tile* tile = nullptr;
    // Here the hint may only go to the word being asked for; without its manager `tile` stays null
    // and the press ends below.
    if (GetCurrentLevelType() == LevelType::PictureUnlock) {
        PictureUnlockLevelManager* picture = PictureUnlockLevelManager::instance();
        if (picture) tile = GetRandomEmptyTileFromWord(picture->currentTargetWord);
    } else {
        tile = GetRandomEmptyTile();
    }
    if (!tile) {
        // Every letter is up already (a word may still wait for its check): nothing spent.
        BoosterFx::AllLettersRevealed();
        return;
    }
    if (!profile->SpendHint()) return;
    onHintUse.Invoke();
    tile->SetTileData(TileStates::Hint, "");

    // The steps below run later, when the manager or the tile may be gone; a handle then gives
    // null and the step is dropped.
    engine::Handle<GameManager> self(this);
    engine::Handle<Tile> target(tile);
    engine::Tweens::DelayedCall(0, [self, target] {
        GameManager* gm = self.Get();
        Tile* t = target.Get();
        if (!gm || !t) return;
        BoosterFx::Pause();
        // Shared by both ways out: called at once when there is no picture, else on landing.
        // isInGame is read after the word check, so if that check ends the level, play is not
        // resumed.
        auto reveal = [self, target] {
            GameManager* g = self.Get();
            Tile* tt = target.Get();
            if (!g || !tt) return;
            tt->SetTile(TileStates::Hint, "", false);
            g->CheckWordsOfThisTile(tt);
            if (g->isInGame) BoosterFx::Resume();
        };
        UIManager* ui = UIManager::instance();
        UIElementAnimator* button = ui ? ui->hint.Get() : nullptr;
        engine::GameObject* picture = BoosterFx::Make(gm->hintPrefab);
        if (!picture) {
            reveal();
            return;
        }
        if (button) picture->transform().SetPosition(BoosterFx::ScreenPointOf(button->gameObject()));
        engine::Handle<engine::GameObject> pic(picture);
        engine::Tweens::Move(picture, BoosterFx::ScreenPointOf(*t), 0.5f).SetTarget(picture).OnComplete([reveal, pic] {
            reveal();
            if (engine::GameObject* p = pic.Get()) p->scene().Destroy(p, 1.0f);
        });
    }).SetTarget(&gameObject());
}

}  // namespace Qorbin
