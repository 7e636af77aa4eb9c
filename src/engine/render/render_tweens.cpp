/*
 * Wraps Tweens::To with getter and setter closures over a renderer's colour or a material's float.
 * The renderer closures hold a raw pointer, so they rely on the renderer also being the tween's
 * target; the material closures share ownership instead. A null renderer or material gives an
 * empty Tween.
 */
#include "engine/render/render_tweens.h"

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween RenderTweens::Color(SpriteRenderer* r, engine::Color end, float duration) {
    if (!r) return {};
    return Tweens::To<engine::Color>([r] { return r->color; }, [r](engine::Color c) { r->color = c; }, end, duration,
                                     r);
}

Tween RenderTweens::Fade(SpriteRenderer* r, float alpha, float duration) {
    if (!r) return {};
    return Tweens::To<float>([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, duration, r);
}

Tween RenderTweens::Color(LineRenderer* r, engine::Color end, float duration) {
    if (!r) return {};
    // One value drives both ends, from the start colour.
    return Tweens::To<engine::Color>([r] { return r->startColor; }, [r](engine::Color c) { r->SetColor(c); }, end,
                                     duration, r);
}

Tween RenderTweens::Fade(LineRenderer* r, float alpha, float duration) {
    if (!r) return {};
    return Tweens::To<float>([r] { return r->startColor.a; },
                             [r](float a) {
                                 // Only alpha is written, so the two ends keep their different
                                 // colours; the end's own alpha gives way to the start's course on
                                 // the first step.
                                 r->startColor.a = a;
                                 r->endColor.a = a;
                             },
                             alpha, duration, r);
}

Tween RenderTweens::MaterialFloat(std::shared_ptr<Material> material, std::string_view key, float end, float duration,
                                  Handle<Object> owner) {
    if (!material) return {};
    // The view may not outlive this call, so the key is copied once and both closures share the
    // copy.
    auto name = std::make_shared<const std::string>(key);
    return Tweens::To<float>([material, name] { return material->GetFloat(*name); },
                             [material, name](float v) { material->SetFloat(*name, v); }, end, duration, owner);
}

}  // namespace engine
