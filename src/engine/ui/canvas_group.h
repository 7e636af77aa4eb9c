#pragma once
// Alpha and touch settings for a whole subtree: alphas multiply down the tree,
// interactable and blocksRaycasts are and-ed, unless a group ignores the groups
// above it.

#include "engine/core/behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;             // 0..1, multiplies every graphic below
    bool interactable = true;    // false: buttons, toggles, sliders below ignore touches
    bool blocksRaycasts = true;  // false: graphics below are not hit (touches pass through)
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace engine
