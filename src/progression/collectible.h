#pragma once
// Collectibles: what lies on a board tile and is picked up when the tile fills.
// They live on the interface layer (a UI object over the tile's screen point),
// so their flight ends on the HUD counter it moves. The value is booked by the
// tile when its state changes (Tile::CollectCurrentCollectible); the object
// only animates and moves the counter on the screen when it arrives.
//
//   Coin_Collectible       one coin; flies to the coin counter, which shows one more
//   BakeryStarCollectible  flies to the bakery's star counter, which takes one more
//   ChefsCupCollectible    a Zere'z Ozi item; floats up and counts for its event
//
// Templates: "Collectibles/Coin", "Collectibles/ChefsCup", "Collectibles/BakeryStar".

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "puzzle/level.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace Qorbin {

class UICounter;

class Collectible : public engine::Behaviour {
public:
    using CollectibleType = Qorbin::CollectibleType;

    // Size of a collectible's square at scale 1, canvas units: about two thirds of a
    // tile when the camera has its start size.
    static constexpr float kSize = 200;

    engine::Handle<engine::GameObject> target;  // the screen element it flies to (none: floats)

    virtual CollectibleType GetCollectibleType() const = 0;
    // Picked up: drawn over the board and animated away (CollectAnimation).
    virtual void Collect();
    virtual void CollectAnimation() = 0;
    // A punch of the scale by 0.2 over 0.5 s (vibrato 10, elasticity 1).
    virtual void AppearAnimation();
    // Scale x 0.8 over 0.2 s, then the arrival and the object goes.
    virtual void DestroyAnimation();
    virtual void Destroy();
    // The element this kind flies to; none by default.
    virtual engine::GameObject* FindTarget() { return nullptr; }

    // Sets the screen position (px), plays the appear animation and finds the target.
    void Place(engine::Vec2 screenPos);
    void SetTarget(engine::GameObject* element) { target = element; }
    // Collected and on its way (no longer lying on a tile).
    bool collected() const { return collected_; }

    static void RegisterTemplates(engine::Scene& scene);

protected:
    // What the end of the flight does (after DestroyAnimation), before the object goes.
    virtual void OnArrive() {}
    // The object drawn over everything else of its canvas, where it is.
    void BringToFront();
    // Scale x 1.2 over 0.2 s, then to the target (0.5 s): the coin's and the star's way.
    void FlyToTarget();

    bool collected_ = false;
};

class Coin_Collectible : public Collectible {
public:
    engine::Handle<engine::Image> image;
    engine::Handle<engine::GameObject> appearParticle;  // a glint that plays when the coin is put down

    CollectibleType GetCollectibleType() const override { return CollectibleType::Coin; }
    void CollectAnimation() override { FlyToTarget(); }
    engine::GameObject* FindTarget() override;
    // Shows and plays the appear glint.
    void ActivateParticle();

    // Collected and not arrived yet: the coin the counter still waits for.
    bool OnTheWay() const { return collected_ && !arrived_; }

protected:
    // The coin counter on the screen shows one more coin.
    void OnArrive() override;
    // A coin whose flight is cut short still counts on the counter.
    void OnDestroy() override;

private:
    bool arrived_ = false;
};

class BakeryStarCollectible : public Collectible {
public:
    engine::Handle<engine::Image> image;
    engine::Handle<UICounter> starCounter;  // the bakery's star counter, set by whoever makes the star

    CollectibleType GetCollectibleType() const override { return CollectibleType::BakeryStar; }
    void CollectAnimation() override { FlyToTarget(); }
    // The star counter's object, when one was given.
    engine::GameObject* FindTarget() override;

protected:
    void OnArrive() override;
};

class ChefsCupCollectible : public Collectible {
public:
    engine::Handle<engine::Image> image;
    std::string eventId;  // the Zere'z Ozi event it counts for (set when placed)

    CollectibleType GetCollectibleType() const override { return CollectibleType::ChefsCup; }
    // A wobble, then it floats up 300 and fades. It counts when its tile fills
    // (PlayerData::CollectCollectible), not here.
    void CollectAnimation() override;
};

}  // namespace Qorbin
