#pragma once
// Tweens for the world renderers and materials, on top of Tweens::To. Each tween
// targets the behaviour it animates, so destroying it stops the tween silently.
//   RenderTweens::Fade(spriteRenderer, 0, 0.2f);
//   RenderTweens::MaterialFloat(material, "_SquishFade", 1, 0.25f, owner);

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class SpriteRenderer;
class LineRenderer;
class Material;
class Object;

struct RenderTweens {
    // The sprite's colour to `end`.
    static Tween Color(SpriteRenderer* renderer, engine::Color end, float duration);
    // The sprite's alpha to `alpha`.
    static Tween Fade(SpriteRenderer* renderer, float alpha, float duration);
    // Both line colours to `end` / their alpha to `alpha`.
    static Tween Color(LineRenderer* renderer, engine::Color end, float duration);
    static Tween Fade(LineRenderer* renderer, float alpha, float duration);
    // A material parameter to `end` (from its current value, 0 when never set).
    // The material is kept alive by the tween; `owner` (optional) stops it when destroyed.
    static Tween MaterialFloat(std::shared_ptr<Material> material, std::string_view key, float end, float duration,
                               Handle<Object> owner = {});
};

}  // namespace engine
