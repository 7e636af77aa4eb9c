// The Tasty Letters of a level start: up to four bees, one per open word, each
// revealing its word's first letter and dropping coins on the others; then the
// level's event items.

#include <algorithm>
#include <string>
#include <vector>

#include "boosters/booster_fx.h"
#include "boosters/spelling_bee.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

void GameManager::SpellingBeesButtonOnClick() {
    PlayerData* profile = PlayerData::instance();
    // A level left before its start step (the wheel still arriving) keeps it for its next entry.
    if (!profile || !isInGame) return;
    int n = std::min(4, profile->GetSpellingBeesAmount());
    if (profile->GetSpellingBeesUsed()) n = 0;
    if (n <= 0) {
        SpellingBeesActionOnComplete();
        return;
    }
    std::vector<std::string> candidates;
    for (const Word& w : *savedWordList) {
        if (std::find(foundWords.begin(), foundWords.end(), w.word) != foundWords.end()) continue;
        if (wordTiles.count(w.word) == 0) continue;
        candidates.push_back(w.word);
    }
    n = std::min(n, int(candidates.size()));
    if (n <= 0) {
        // No open word: no bee flies, but the level's start step still ends.
        SpellingBeesActionOnComplete();
        return;
    }
    UIManager* ui = UIManager::instance();
    if (ui) ui->SetClickBlockActive(true);
    currentSpellingBeeUsage = n;
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(false);

    engine::Handle<GameManager> self(this);
    const int session = levelSession_;
    auto release = [self, n, candidates, session]() mutable {
        GameManager* gm = self.Get();
        PlayerData* pd = PlayerData::instance();
        if (!gm || !pd) return;
        if (gm->levelSession_ != session) {
            // Left while the button slid in: nothing spent, the next entry starts over.
            if (UIManager* u = UIManager::instance()) u->SpellingBeeDisappear();
            return;
        }
        pd->SpendSpellingBees(n);
        engine::Tweens::DelayedCall(0.25f, [self] {
            if (GameManager* g = self.Get()) g->onSpellingBeeUse.Invoke();
        }).SetTarget(&gm->gameObject());
        UIManager* u = UIManager::instance();
        UIElementAnimator* button = u ? u->spellingBee.Get() : nullptr;
        engine::Random& random = engine::Random::Shared();
        for (int i = 0; i < n; ++i) {
            const int k = random.Range(0, int(candidates.size()));
            const std::string word = candidates[k];
            candidates.erase(candidates.begin() + k);
            const bool backward = random.Range(0, 2) == 1;
            std::vector<Tile*> path = backward ? gm->GetWordTilesInReverseOrder(word) : gm->GetWordTiles(word);
            engine::GameObject* object = BoosterFx::Make(gm->spellingBeePrefab);
            SpellingBee* bee = object ? object->GetBehaviour<SpellingBee>() : nullptr;
            if (!bee) {
                // No bee to show: the word is booked and shown at once.
                if (object) object->scene().Destroy(object);
                Tile* first = gm->GetFirstTileOfWord(word);
                for (Tile* t : path) {
                    if (t != first) {
                        t->SetCollectibleData(CollectibleType::Coin);
                        t->AddCollectible(gm->coinCollectiblePrefab);
                    }
                }
                if (first) {
                    first->SetTile(TileStates::Hint, "", false);
                    gm->CheckWordsOfThisTile(first);
                }
                if (i == n - 1 && u) u->SpellingBeeDisappear();
                gm->SpellingBeeSingleActionComplete();
                continue;
            }
            if (button) object->transform().SetPosition(BoosterFx::ScreenPointOf(button->gameObject()));
            bee->SetTargetAndGo(path.empty() ? nullptr : path.front(), path, gm->coinCollectiblePrefab, backward,
                                0.2f * float(i), i == n - 1);
        }
        pd->SetSpellingBeesUsed(true);
    };
    if (!ui) {
        release();
        return;
    }
    ui->SpellingBeeAppear().OnComplete(release);
}

// Counts down to the closing step: with three bees, the first two calls leave 2 and 1, and the
// third reaches 0 and completes.
void GameManager::SpellingBeeSingleActionComplete() {
    --currentSpellingBeeUsage;
    if (currentSpellingBeeUsage <= 0) SpellingBeesActionOnComplete();
}

void GameManager::SpellingBeesActionOnComplete() {
    // Placed once and whole: a level already closed is not marked (its items were never laid).
    if (!isInGame) return;
    PlaceEventItemsOnTiles();
    if (PlayerData* profile = PlayerData::instance()) profile->SetCurrentLevelCollectiblesPlaced(true);
}

}  // namespace Qorbin
