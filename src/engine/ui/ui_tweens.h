#pragma once
// Tweens of UI values, on the current TweenManager. The tween's target is the
// UI object, so Tweens::KillTweensOf(object) and CompleteTweensOf(object) stop
// these too; a destroyed object (or behaviour) is never touched again.
//   UiTweens::AnchorPos(panel, {0, -400}, 0.5f).SetEase(Ease::OutBack);
//   UiTweens::Fade(group, 0, 0.2f);

#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

struct UiTweens {
    static Tween AnchorPos(RectTransform* rect, Vec2 end, float duration);
    static Tween AnchorPosX(RectTransform* rect, float x, float duration);
    static Tween AnchorPosY(RectTransform* rect, float y, float duration);
    static Tween SizeDelta(RectTransform* rect, Vec2 end, float duration);
    // Colour and alpha of an Image or a Text.
    static Tween Color(Graphic* graphic, engine::Color end, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween FillAmount(Image* image, float end, float duration);
    // A material parameter of an Image or a Text ("_SquishFade").
    static Tween MaterialFloat(Graphic* graphic, std::string name, float end, float duration);
    // Through SetValue, so onValueChanged hears every step.
    static Tween Value(Slider* slider, float end, float duration);
};

}  // namespace engine
