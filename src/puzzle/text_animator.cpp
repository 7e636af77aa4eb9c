/*
 * Writes the wobble as per-character overrides on top of the text's layout, in LateUpdate from the
 * time that Update has advanced, and clears them again when disabled.
 */
#include "puzzle/text_animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace Qorbin {

namespace {
engine::Text* Target(const engine::Handle<engine::Text>& text, const engine::GameObject& owner) {
    engine::Text* t = text.Get();
    return t ? t : owner.GetBehaviour<engine::Text>();
}
}  // namespace

void TextAnimator::Update() { time += scene().clock().deltaTime(); }

void TextAnimator::OnDisable() {
    if (engine::Text* t = Target(text, gameObject())) t->ClearCharOverrides();
}

void TextAnimator::Apply(float t) {
    engine::Text* target = Target(text, gameObject());
    if (!target) return;
    const int n = target->characterCount();  // lays the text out anew when it changed
    for (int i = 0; i < n; ++i) {
        engine::CharInfo c = target->character(i);
        engine::CharOverride ov;
        if (c.visible) {
            const float xs[4] = {c.box.x, c.box.x, c.box.xMax(), c.box.xMax()};  // bl, tl, tr, br
            for (int k = 0; k < 4; ++k) {
                // The two left corners share one x and so do the two right ones, so upright edges
                // only slide up and down. At t = 0 a corner at x = 100 is lifted by 10 sin(1),
                // about 8.4.
                ov.corners[std::size_t(k)].y = kAmplitude * std::sin(kSpeed * t + kSpread * xs[k]);
            }
        }
        target->SetCharOverride(i, ov);
    }
}

}  // namespace Qorbin
