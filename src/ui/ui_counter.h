#pragma once
// A counter on the HUD or a popup: a number in a text (counted up or down when
// it changes), a bar with an optional "n/capacity" label and objects shown when
// it fills, or a ring (UIRadialCounter). An optional shine material runs over
// the bar's fill once the counter has changed.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Qorbin {

class UICounter : public engine::Behaviour {
public:
    enum class CounterType { Text = 0, Bar = 1, Radial = 2 };

    static constexpr float kTextCountSeconds = 0.7f;
    static constexpr float kBarSeconds = 0.4f;
    static constexpr float kBarLabelDelay = 0.2f;

    // ---- settings ----
    int currencyType = 0;  // the RewardType counted (its integer), for the counter's owners
    CounterType counterType = CounterType::Text;
    engine::Handle<engine::Text> counterText;
    engine::Handle<engine::Slider> fillSlider;
    bool activateObjectsWhenFull = false;
    std::vector<engine::Handle<engine::GameObject>> objectsToActivate;  // shown when the bar fills
    std::shared_ptr<engine::Material> shiningMaterial;                  // optional shine of the bar's fill

    // ---- state ----
    int currentAmount = 0;
    int currentCapacity = 0;
    std::shared_ptr<engine::Material> currentMat;  // the fill's own copy of shiningMaterial
    bool matTimeStarted = false;
    float matTimer = 0;
    engine::Handle<engine::GameObject> glowParticle;  // the last glow created when full

    // Records both. Text: shows the amount. Bar: range 0..capacity at amount,
    // label "amount/capacity", objectsToActivate hidden below capacity, shine reset.
    virtual void InitializeCounter(int amount, int capacity);
    // Adds `amount` (may be negative). Text: counts the shown number to the new
    // total in 0.7 s. Bar: to the new total in 0.4 s (the label follows 0.2 s in),
    // then, when full and activateObjectsWhenFull, each object gets a glow and shows.
    virtual void AddToCounter(int amount);
    void DecreaseCounter(int amount) { AddToCounter(-amount); }
    // Ends a running count or fill at once on the total it was heading for.
    void Settle();

protected:
    // Advances the shine: "_TimeValue" = matTimer + 2.
    void Update() override;
    // Destroys the glow and stops the shine ("_TimeValue" back to -1).
    void OnDisable() override;

private:
    void SetTextNow(int amount) const;
    void SetBarLabel(int amount) const;
};

}  // namespace Qorbin
