#pragma once
// Bends a text along a circle, for the praise ribbon: every character keeps its
// distance along the line (the arc length from the text's middle) and turns with
// the curve. Written as per-character overrides after each frame's update, so
// the text can change at any time.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Qorbin {

class CurveText : public engine::Behaviour {
public:
    // The text to bend; null: the Text on this object.
    engine::Handle<engine::Text> text;
    // Circle radius in text units. Positive bows the line upwards (the ends sit
    // lower than the middle, as on the ribbon); negative downwards; 0 straight.
    float radius = 0;
    // Share of the curve's slope the characters turn by: 1 follows the circle, 0
    // keeps them upright (crisp on renderers that sample rotated glyphs coarsely).
    float tilt = 1;

    // Writes the overrides for the text as it is laid out now (LateUpdate does it every frame).
    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace Qorbin
