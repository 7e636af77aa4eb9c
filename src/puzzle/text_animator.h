#pragma once
// A gentle wobble of a text's characters: every frame each corner of every
// visible character is lifted by 10 sin(2 t + 0.01 x) text units, t the seconds
// since the wobble started and x the corner's x in the text's own space.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Qorbin {

class TextAnimator : public engine::Behaviour {
public:
    static constexpr float kAmplitude = 10;   // text units
    static constexpr float kSpeed = 2;        // radians per second
    static constexpr float kSpread = 0.01f;   // radians per text unit along x

    engine::Handle<engine::Text> text;  // null: the Text on this object
    float time = 0;                     // s since the wobble started

    // Writes the wobble at time `t` into the text's overrides.
    void Apply(float t);

protected:
    void Start() override { time = 0; }
    void Update() override;
    void LateUpdate() override { Apply(time); }
    void OnDisable() override;
};

}  // namespace Qorbin
