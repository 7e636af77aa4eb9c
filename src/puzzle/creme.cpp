/*
 * Plays a two-bounce squish on an image by animating one material value, the fade, which the
 * vertex effect turns into widening and flattening. Each Appear kills the previous run and works
 * on its own material instance.
 */
#include "puzzle/creme.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace Qorbin {

using engine::Material;

namespace {

void Squish(const Material& m, std::span<engine::Vertex> vertices, const engine::Rect& bounds) {
    const float fade = m.GetFloat(Creme::kFade);
    if (fade == 0) return;
    const float sx = 1 + fade * m.GetFloat(Creme::kStretch) / 100;
    // At fade 1 the first landing (30, 40) gives 1.3 times the width and 0.6 of the height; the
    // second, at fade 0.5 with (20, 30), gives 1.1 and 0.85. The 0.05 floor keeps large squish
    // values from flattening the picture to nothing or flipping it.
    const float sy = std::max(0.05f, 1 - fade * m.GetFloat(Creme::kSquish) / 100);
    const engine::Vec2 foot{bounds.center().x, bounds.y};  // it lands on its bottom
    for (engine::Vertex& v : vertices) {
        engine::Vec2 d = v.position - foot;
        v.position = foot + engine::Vec2{d.x * sx, d.y * sy};
    }
}

}  // namespace

std::shared_ptr<Material> Creme::SquishMaterial() {
    auto m = std::make_shared<Material>("Squish");
    m->SetFloat(kFade, 0);
    m->SetFloat(kStretch, 30);
    m->SetFloat(kSquish, 40);
    m->SetEffect(Squish);
    return m;
}

engine::Sequence Creme::Appear() {
    engine::Image* target = image.Get();
    if (!target) target = gameObject().GetBehaviour<engine::Image>();
    if (!target || !squishMat) return {};
    sequence_.Kill();
    // The gentler second-bounce values go into this instance, so squishMat keeps the first-landing
    // ones for the next run.
    currentMat = squishMat->Instance();
    target->SetMaterial(currentMat);
    std::shared_ptr<Material> mat = currentMat;
    engine::Handle<engine::Object> owner(target);
    auto fade = [mat, owner](float from, float to, float duration) {
        return engine::Tweens::Float(from, to, duration, [mat](float v) { mat->SetFloat(kFade, v); }).SetTarget(owner);
    };
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(fade(0, 1, 0.25f));
    s.Append(fade(1, 0, 0.2f));
    // Runs while the fade is 0, where stretch and squish have no effect, so the switch causes no
    // visible jump.
    s.AppendCallback([mat] {
        mat->SetFloat(kStretch, 20);
        mat->SetFloat(kSquish, 30);
    });
    s.Append(fade(0, 0.5f, 0.18f));
    s.Append(fade(0.5f, 0, 0.15f));
    s.SetTarget(owner);
    sequence_ = s;
    return s;
}

}  // namespace Qorbin
