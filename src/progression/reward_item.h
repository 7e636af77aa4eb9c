#pragma once
// One flying reward icon on the dialog canvas. The reward was credited when it
// was queued; the item only moves the counters: it appears, waits, flies to its
// target (or floats up when there is none), adds its amount to the target's
// counter and is destroyed. Large amounts fly as a cloud of at most 15 icons
// (the item and up to 14 copies) whose amounts add up to the whole.
//
// Positions are world positions of the overlay canvas, that is screen pixels
// (bottom-left origin); distances given in canvas units are scaled by the
// canvas's scale factor.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "progression/reward_item_group.h"
#include "progression/reward_manager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Qorbin {

class UICounter;
class UIElementAnimator;

class RewardItem : public engine::Behaviour {
public:
    using RewardType = RewardManager::RewardType;
    static constexpr int kMaxCopies = 14;

    // ---- settings ----
    RewardType myType = RewardType::Coin;
    int eventType = RewardManager::kNoEvent;  // TimedEvent.OccuranceType of an EventItem
    bool randomPositionedCopies = true;       // copies start spread around the item
    float offSet = 100;                       // their spread, canvas units
    engine::Handle<engine::Text> text;        // the amount label
    engine::Handle<engine::Image> icon;
    engine::Handle<UIElementAnimator> animator;

    // ---- state ----
    int amount = 1;                                    // what this icon carries
    engine::Handle<engine::GameObject> originCounter;  // the counter it started at, if any
    engine::Handle<UICounter> targetCounter;           // the counter its amount is added to
    engine::Handle<engine::GameObject> targetTransform;  // where it flies
    engine::Sequence sequence;
    RewardItemGroup connectedSequences;                // its own sequence and its copies'
    std::string templatePath;                          // the template it was made from
    std::vector<engine::Handle<engine::GameObject>> copies;  // the copies it spawned
    bool mainItem = false;

    // How many copies `amount` flies with, what each copy carries and what the item keeps.
    static int CopyCount(int amount) { return amount < 16 ? amount - 1 : kMaxCopies; }
    static int CopyAmount(int amount) { return amount > 15 ? amount / 15 : 1; }
    static int MainAmount(int amount) { return amount > 15 ? amount - (amount / 15) * kMaxCopies : 1; }

    // Starts at `spawnPos` (screen px), no target: it floats up (ShowAllRewardItems).
    virtual void Set(const std::string& templatePath, int amount, engine::Vec2 spawnPos);
    // Starts at the screen centre, flying to the coin counter (ShowNextRewardItem).
    virtual void Set(const std::string& templatePath, int amount);
    // The item's whole run: wait `delay`, appear, wait for the label, fly, arrive.
    virtual void SetItem(int amount, engine::Vec2 spawnPos, engine::GameObject* target, engine::GameObject* origin,
                         bool showText, bool spawnCopies, bool callNextReward, float delay, bool mainItem);
    virtual void SpawnAtPosition(engine::Vec2 screenPos);
    // At the origin's position, moved by up to 75 canvas units on each axis.
    virtual void SpawnAtCounter(engine::GameObject* origin);
    // From scale 0.3 to 1 in 0.3 s, OutBack.
    virtual void SpawnAnimation();
    // Ends the run now (its sequence completes).
    virtual void CompleteAnimation();
    virtual void SpawnCopies();
    // The label counts 0 -> amount (0.3 s below 11, else 1.2 s) and stays where it is.
    virtual void SetText();
    virtual void FindAndSetTarget() {}
    // The element this kind flies to, or null (it floats up).
    virtual engine::GameObject* FindTarget() { return nullptr; }
    virtual void FlyToTarget();
    virtual void FlyUp();
    virtual void OnReach();
    virtual void OnReachingCounter();

    void SetDelay(float seconds);
    engine::Sequence GetSequence() const { return sequence; }
    // Coins this item still has to bring to the HUD's coin counter (0 once it arrived).
    // Started and not yet at its target (a copy may still fly after its group's main item landed).
    bool InFlight() const { return started_ && !landed_; }
    int CoinsOnTheWay() const { return myType == RewardType::Coin && started_ && !landed_ ? amount : 0; }

protected:
    // The canvas's scale: canvas units to screen px.
    float UnitScale() const;
    engine::Vec2 Position() const;
    // The label rises 300 and fades over 1 s, 0.7 s after the flight starts, then goes.
    void LabelAway();
    void PlayFlySound() const;
    void SetTarget(engine::GameObject* target);

    // A coin item that goes before it arrives (its flight cut short) still hands its coins over.
    void OnDestroy() override;

    bool showText_ = false;
    bool spawnCopies_ = false;
    bool started_ = false;  // SetItem ran
    bool landed_ = false;   // OnReachingCounter ran

public:
    bool callNextReward_ = false;  // asks the queue for the next item when it arrives
};

// The item of most rewards: its kind picks its target (FindTarget).
class BasicRewardItem : public RewardItem {
public:
    bool randomPositions = false;
    bool showText = true;
    bool spawnPosSetted = false;  // starts at (width / 2, height / 4) instead of the centre

    void Set(const std::string& templatePath, int amount, engine::Vec2 spawnPos) override;
    void Set(const std::string& templatePath, int amount) override;
    engine::GameObject* FindTarget() override;
};

// Bonus-word coins: they pop out of the bonus-word counter and fly to the coin counter.
class CounterSpawnedCoin : public RewardItem {
public:
    CounterSpawnedCoin() { offSet = 50; }
    void Set(const std::string& templatePath, int amount) override;
    void SpawnAnimation() override;
};

// Progress steps: nothing moves; the success popup's bar takes the amount at once.
class InvisibleReward : public RewardItem {
public:
    void Set(const std::string& templatePath, int amount) override;
    void SetItem(int amount, engine::Vec2 spawnPos, engine::GameObject* target, engine::GameObject* origin,
                 bool showText, bool spawnCopies, bool callNextReward, float delay, bool mainItem) override;
};

// The base behaviour unchanged.
class DummyRewardItem : public RewardItem {};

}  // namespace Qorbin
