/*
 * Flies one bee along a word as a single tween sequence. SetTargetAndGo books the tiles' data,
 * then queues the moves, and each stop calls Reveal or AddCollectible. The callbacks hold handles,
 * because the bee or a tile may be gone when they run. The level session stored at the start is
 * compared before tiles are shown or the game manager is told, so a bee that outlives its level
 * leaves the next one alone. At the end a running tilt is finished, the flight is reported and the
 * bee destroyed, in that order.
 */
#include "boosters/spelling_bee.h"

#include "boosters/booster_fx.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "ui/ui_manager.h"

namespace Qorbin {

// Takes the head's offset from the bee off the tile's screen point. With the head 30 right of and
// 40 above the bee, a tile at (500, 900) puts the bee at (470, 860). Without a head the bee itself
// goes to the tile.
engine::Vec3 SpellingBee::HeadOn(const Tile& tile) const {
    engine::Vec3 at = BoosterFx::ScreenPointOf(tile);
    if (engine::GameObject* head = headPos.Get()) {
        const engine::Vec3 offset = head->transform().position() - transform().position();
        at = at - engine::Vec3{offset.x, offset.y, 0};
    }
    return at;
}

bool SpellingBee::ForItsLevel() const {
    GameManager* gm = GameManager::TryInstance();
    return gm && gm->LevelSession() == levelSession;
}

void SpellingBee::Reveal(Tile* tile) {
    // The data was booked at the start; a closed level's tiles show nothing more.
    if (!tile || !ForItsLevel()) return;
    tile->SetTile(TileStates::Hint, "", false);
    if (GameManager* gm = GameManager::TryInstance()) gm->CheckWordsOfThisTile(tile);
}

// The whole route is worked out here, before the bee moves. For tiles A, B, C flown in reverse the
// path is C, B, A: the back of the list, A, is booked as the letter, C and B get coins, and the
// bee drops those two coins before it reveals A.
void SpellingBee::SetTargetAndGo(Tile* firstTile, const std::vector<Tile*>& restOfTiles,
                                 const std::string& collectible, bool reversed, float delay, bool lastBee) {
    coinCollectible = collectible;
    if (GameManager* gm = GameManager::TryInstance()) levelSession = gm->LevelSession();
    restTiles.assign(restOfTiles.begin(), restOfTiles.end());
    // Data first: the word's first tile revealed, a coin booked on each other one.
    Tile* wordFirst = reversed ? (restOfTiles.empty() ? firstTile : restOfTiles.back()) : firstTile;
    if (wordFirst) wordFirst->SetTileData(TileStates::Hint, "");
    for (Tile* t : restOfTiles) {
        if (t && t != wordFirst) t->SetCollectibleData(CollectibleType::Coin);
    }

    engine::GameObject* self = &gameObject();
    engine::Handle<SpellingBee> me(this);
    engine::Handle<Tile> wordFirstHandle(wordFirst);
    flight = engine::Tweens::NewSequence();
    flight.SetTarget(self);
    // Staggers the bees: the caller passes 0.2 s times the bee's index, so four bees start at 0,
    // 0.2, 0.4 and 0.6 s.
    flight.AppendInterval(delay);
    if (firstTile) {
        engine::Handle<Tile> start(firstTile);
        flight.Append(engine::Tweens::Move(self, HeadOn(*firstTile), 0.5f).SetEase(engine::Ease::OutBack));
        flight.AppendCallback([me, start, reversed] {
            SpellingBee* bee = me.Get();
            if (!bee) return;
            if (reversed) bee->AddCollectible(start.Get());
            else bee->Reveal(start.Get());
        });
    }
    // Starts at 1 because entry 0 is firstTile, already visited above.
    for (std::size_t i = 1; i < restOfTiles.size(); ++i) {
        Tile* t = restOfTiles[i];
        if (!t) continue;
        engine::Handle<Tile> at(t);
        const bool revealHere = reversed && i + 1 == restOfTiles.size();
        flight.Append(engine::Tweens::Move(self, HeadOn(*t), 0.1f));
        flight.AppendCallback([me, at, revealHere] {
            SpellingBee* bee = me.Get();
            if (!bee) return;
            if (revealHere) bee->Reveal(at.Get());
            else bee->AddCollectible(at.Get());
        });
    }
    if (lastBee) {
        flight.AppendCallback([] {
            if (UIManager* ui = UIManager::instance()) ui->SpellingBeeDisappear();
        });
    }
    const float rise = 2 * BoosterFx::PixelsPerWorldUnit();
    // The rise starts from a callback because it needs the position the bee has by then. Its
    // tweens run beside the sequence, so the 0.5 s interval below must last as long as they do, or
    // the bee would vanish half faded.
    flight.AppendCallback([me, rise] {
        SpellingBee* bee = me.Get();
        if (!bee) return;
        engine::GameObject* o = &bee->gameObject();
        engine::Tweens::MoveY(o, o->transform().position().y + rise, 0.5f).SetTarget(o);
        std::vector<engine::Image*> images;
        o->GetBehavioursInChildren<engine::Image>(images);
        for (engine::Image* image : images) engine::UiTweens::Fade(image, 0, 0.5f).SetTarget(o);
    });
    flight.AppendInterval(0.5f);
    flight.AppendCallback([me] {
        SpellingBee* bee = me.Get();
        if (!bee) return;
        // The coin tilt still running drops its coin now.
        if (engine::GameObject* m = bee->model.Get()) engine::Tweens::CompleteTweensOf(m);
        GameManager* gm = GameManager::TryInstance();
        // This call counts down the bees still flying; one from a closed level would otherwise be
        // taken off the new level's count.
        if (gm && bee->ForItsLevel()) gm->SpellingBeeSingleActionComplete();
        bee->scene().Destroy(&bee->gameObject());
    });
}

// A tilt lasts 0.225 s but the hop to the next tile only 0.1 s, so tilts overlap. Finishing the
// old one first keeps its coin from being lost.
void SpellingBee::AddCollectible(Tile* t) {
    if (!t || !ForItsLevel()) return;
    engine::GameObject* tilt = model.Get() ? model.Get() : &gameObject();
    // A tilt still running drops its coin first.
    engine::Tweens::CompleteTweensOf(tilt);
    engine::Handle<Tile> at(t);
    // Copied so that the callback needs nothing from the bee.
    const std::string coin = coinCollectible;
    const std::string puff = collectibleSpawnParticle;
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.SetTarget(tilt);
    seq.Append(engine::Tweens::LocalRotate(tilt, -30, 0.15f));
    seq.Append(engine::Tweens::LocalRotate(tilt, 0, 0.075f));
    seq.AppendCallback([at, coin, puff] {
        Tile* tile = at.Get();
        if (!tile) return;
        engine::Scene& scene = tile->scene();
        if (!puff.empty() && scene.HasTemplate(puff)) {
            if (engine::GameObject* fx = scene.Instantiate(puff)) fx->transform().SetPosition(tile->transform().position());
        }
        tile->AddCollectible(coin);
    });
}

}  // namespace Qorbin
