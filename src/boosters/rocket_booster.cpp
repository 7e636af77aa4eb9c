/*
 * Plays the whisk's flight as one tween sequence and turns its shots into revealed tiles.
 * SetTargetsAndGo builds the sequence and, after the first rocking, hands the tiles that still
 * exist to Sequence2, which launches one independent shot per tile. A landing shot reveals its
 * tile, checks the tile's words and, for the final list entry, ends the pause that the caller
 * began. Callbacks hold handles rather than pointers because tiles, shots and the whisk can vanish
 * while tweens run.
 */
#include "boosters/rocket_booster.h"

#include "boosters/booster_fx.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"

namespace Qorbin {

void RocketBooster::SetTargetsAndGo(const std::vector<Tile*>& tiles) {
    engine::GameObject* self = &gameObject();
    std::vector<engine::Handle<Tile>> targets(tiles.begin(), tiles.end());
    const engine::Vec2 screen = engine::Canvas::screenSize();
    // The resting point is right of and above the screen's centre, in whole pixels: a 1080 by 1920
    // screen gives 540 + 46 = 586 and 960 + 475 = 1435.
    const engine::Vec3 stop{float(int(screen.x) / 2 + 46), float(int(screen.y) / 2 + 475), 0};
    self->transform().SetLocalScale({0.2f, 0.2f, 1});

    engine::Handle<RocketBooster> me(this);
    flight = engine::Tweens::NewSequence();
    flight.SetTarget(self);
    flight.Append(engine::Tweens::Scale(self, {0.75f, 0.75f, 1}, 1.0f));
    flight.Join(engine::Tweens::Move(self, stop, 1.0f).SetEase(engine::Ease::OutBack));
    // An even number of yoyo loops brings the whisk back to its starting angle, here after four
    // swings out and back; the second rocking below relies on the same rule.
    flight.Append(engine::Tweens::Rotate(self, 65, 0.15f).SetLoops(8, engine::LoopType::Yoyo));
    flight.AppendCallback([me, targets] {
        std::vector<Tile*> live;
        // Destroyed tiles are dropped before the shots are counted, so the last entry in Sequence2
        // is a live one.
        for (const auto& t : targets) {
            if (Tile* tile = t.Get()) live.push_back(tile);
        }
        if (RocketBooster* r = me.Get()) r->Sequence2(live);
    });
    flight.Append(engine::Tweens::Rotate(self, 65, 0.15f).SetLoops(4, engine::LoopType::Yoyo));
    flight.Append(engine::Tweens::Scale(self, {0, 0, 1}, 0.1f));
    flight.AppendCallback([me] {
        if (RocketBooster* r = me.Get()) r->scene().Destroy(&r->gameObject(), 0.5f);
    });
    flight.SetEase(engine::Ease::OutBack);
}

void RocketBooster::Sequence2(const std::vector<Tile*>& tiles) {
    engine::GameObject* spawn = particleSpawnPoint.Get();
    // Without a spawn point the shots leave from the whisk's own position.
    const engine::Vec3 from = BoosterFx::ScreenPointOf(spawn ? *spawn : gameObject());
    engine::Random& random = engine::Random::Shared();
    const std::string splat = creamWhistSplat;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const bool last = i + 1 == tiles.size();
        engine::Handle<Tile> target(tiles[i]);
        // Captures a handle and copies, nothing of the whisk, so a shot can land whether or not
        // the whisk still exists.
        auto land = [target, last, splat](engine::GameObject* shot) {
            Tile* t = target.Get();
            GameManager* gm = GameManager::TryInstance();
            if (t) {
                if (engine::GameObject* s = BoosterFx::Make(splat)) s->transform().SetPosition(BoosterFx::ScreenPointOf(*t));
                t->SetTile(TileStates::Hint, "", false);
                if (gm) gm->CheckWordsOfThisTile(t);
            }
            // Outside the tile check on purpose: the pause must end even if the final tile
            // vanished in flight. It follows the word check, which may have ended the level.
            if (last && gm && gm->isInGame) BoosterFx::Resume();
            if (shot) shot->scene().Destroy(shot);
        };
        const float delay = random.Range(0.0f, 0.2f);
        engine::GameObject* shot = BoosterFx::Make(rocketParticles);
        // With no shot to fly, the tile is revealed immediately; `land` accepts a null shot.
        if (!shot || !tiles[i]) {
            land(shot);
            continue;
        }
        shot->transform().SetPosition(from);
        engine::Handle<engine::GameObject> handle(shot);
        engine::Tweens::Move(shot, BoosterFx::ScreenPointOf(*tiles[i]), 0.3f)
            .SetEase(engine::Ease::Linear)
            .SetDelay(delay)
            .SetTarget(shot)
            .OnComplete([handle, land] {
                engine::GameObject* s = handle.Get();
                if (s) s->SetActive(false);
                land(s);
            });
    }
}

}  // namespace Qorbin
