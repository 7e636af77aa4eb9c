/*
 * Plays out the bakery's two rewards: a star flying to its counter, and the coins and level end of
 * a win. Each entry point calls its replaceable hook when one is set and the default otherwise.
 * The default flight reports back through onArrive when the star lands, while the default win
 * books its coins before it touches the interface and then ends the level.
 */
#include "bakery/bakery_rewards.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "ui/ui_manager.h"

namespace Qorbin {

void BakeryRewards::FlyStar(engine::Scene& scene, engine::GameObject* layer, const std::string& starTemplate,
                            engine::Vec3 from, engine::GameObject* counter, std::function<void()> onArrive) {
    // The bundle lives only for this call, so a replacement that animates must copy what it needs
    // later, as DefaultFlyStar does.
    StarFlight flight{&scene, layer, starTemplate, from, counter, std::move(onArrive)};
    if (flyStar) flyStar(flight);
    else DefaultFlyStar(flight);
}

void BakeryRewards::LevelWon(int stars) {
    if (levelWon) levelWon(stars);
    else DefaultLevelWon(stars);
}

void BakeryRewards::DefaultFlyStar(const StarFlight& f) {
    engine::Scene& s = *f.scene;
    engine::GameObject* star = nullptr;
    if (s.HasTemplate(f.starTemplate)) {
        star = s.Instantiate(f.starTemplate, f.layer);
    } else {
        auto* rt = engine::RectTransform::Create(s, "BakeryStar", f.layer);
        rt->SetSizeDelta({80, 80});
        rt->gameObject().AddBehaviour<engine::Image>()->SetSprite("Sprites/Bakery/star");
        star = &rt->gameObject();
    }
    // With no star to fly, the arrival is reported at once, so the counter still gets its star.
    if (!star) {
        if (f.onArrive) f.onArrive();
        return;
    }
    star->transform().SetPosition(f.from);
    // Without a counter the star hops and comes back to where it started.
    const engine::Vec3 to = f.counter ? f.counter->transform().position() : f.from;
    // Only looks: its own stream, so a star's hop never shifts the level's draws.
    static engine::Random random(0x57a4);
    // A small burst off the customer, each star its own way, then the flight.
    const engine::Vec3 hop = f.from + engine::Vec3{random.Range(-90.0f, 90.0f), random.Range(40.0f, 130.0f), 0};
    engine::Handle<engine::GameObject> handle = star;
    engine::Handle<engine::GameObject> counter = f.counter;
    // Copied out of `f`, which is gone by the time the 0.85 s sequence ends.
    std::function<void()> arrive = f.onArrive;
    star->transform().SetLocalScale(0.4f);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Move(star, hop, 0.25f).SetEase(engine::Ease::OutQuad))
        .Join(engine::Tweens::Scale(star, 1.0f, 0.25f).SetEase(engine::Ease::OutBack))
        .Append(engine::Tweens::Move(star, to, kStarFlightSeconds).SetEase(engine::Ease::InQuad))
        .Join(engine::Tweens::Scale(star, 0.6f, kStarFlightSeconds))
        .AppendCallback([handle, counter, arrive] {
            if (arrive) arrive();
            if (engine::GameObject* c = counter.Get()) {
                // Stars can land close together. Finishing the counter's running tweens first lets
                // each punch start from the settled size instead of piling up.
                engine::Tweens::CompleteTweensOf(c);
                engine::Tweens::PunchScale(c, {0.12f, 0.12f, 0}, 0.25f, 6, 0.5f).SetTarget(c);
            }
            if (engine::GameObject* o = handle.Get()) o->scene().Destroy(o);
        })
        .SetTarget(star);
}

void BakeryRewards::DefaultLevelWon(int stars) {
    // 5 stars give (5 + 2 - 1) / 2 = 3 coins, and 0 stars give none.
    const int coins = CoinsForStars(stars);
    engine::Log::Info("Bakery level won with " + std::to_string(stars) + " stars: " + std::to_string(coins) + " coins");
    // Book first: the coins are the profile's before any popup shows them.
    if (PlayerData* profile = PlayerData::instance(); profile && coins > 0) {
        profile->AddCoins(coins);
        // The counter is away during the level; it comes back with them.
        if (UIManager* ui = UIManager::instance()) ui->UpdateCoinCounter(coins);
    }
    // Outside the coin check, so a win that pays nothing, or has no profile, still ends the level.
    if (GameManager* game = GameManager::instance()) game->EndLevelAfterTileCompletion();
}

}  // namespace Qorbin
