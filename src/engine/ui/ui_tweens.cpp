/*
 * Builds tweens of UI properties, all through the helper Of. The helper wraps the behaviour in a
 * Handle, gives the tween a getter and a setter that look the behaviour up again at each call, and
 * aims the tween at the behaviour's game object. Each public function supplies only the accessors,
 * the end value and the duration.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {
// A tween through a behaviour's getter and setter, aimed at its object.
template <class T, class B, class Get, class Set>
Tween Of(B* b, T end, float duration, Get get, Set set) {
    // A null behaviour gives a default Tween and nothing is started.
    if (!b) return {};
    // The lambdas hold a handle, not the pointer: if the behaviour is destroyed during the tween,
    // the getter returns T{} and the setter does nothing.
    Handle<B> h(b);
    return Tweens::To<T>(
        [h, get] {
            B* p = h.Get();
            return p ? get(*p) : T{};
        },
        [h, set](T v) {
            if (B* p = h.Get()) set(*p, v);
        },
        end, duration, Handle<Object>(&b->gameObject()));
}
}  // namespace

Tween UiTweens::AnchorPos(RectTransform* rect, Vec2 end, float duration) {
    return Of<Vec2>(rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
                    [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

// Only x is tweened. The setter reads y afresh at each step, so an AnchorPosX and an AnchorPosY
// tween can run on the same rect without undoing each other.
Tween UiTweens::AnchorPosX(RectTransform* rect, float x, float duration) {
    return Of<float>(rect, x, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
                     [](RectTransform& r, float v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); });
}

Tween UiTweens::AnchorPosY(RectTransform* rect, float y, float duration) {
    return Of<float>(rect, y, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
                     [](RectTransform& r, float v) { r.SetAnchoredPosition({r.anchoredPosition().x, v}); });
}

Tween UiTweens::SizeDelta(RectTransform* rect, Vec2 end, float duration) {
    return Of<Vec2>(rect, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
                    [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });
}

// The type is written engine::Color because inside UiTweens the plain name Color means this
// function.
Tween UiTweens::Color(Graphic* graphic, engine::Color end, float duration) {
    return Of<engine::Color>(graphic, end, duration, [](Graphic& g) { return g.color(); },
                             [](Graphic& g, engine::Color c) { g.SetColor(c); });
}

Tween UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    return Of<float>(graphic, alpha, duration, [](Graphic& g) { return g.alpha(); },
                     [](Graphic& g, float a) { g.SetAlpha(a); });
}

Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Of<float>(group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
                     [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween UiTweens::FillAmount(Image* image, float end, float duration) {
    return Of<float>(image, end, duration, [](Image& i) { return i.fillAmount(); },
                     [](Image& i, float v) { i.SetFillAmount(v); });
}

// Each lambda captures its own copy of the name, since both are used after this call has returned.
Tween UiTweens::MaterialFloat(Graphic* graphic, std::string name, float end, float duration) {
    return Of<float>(graphic, end, duration, [name](Graphic& g) { return g.GetMaterialFloat(name); },
                     [name](Graphic& g, float v) { g.SetMaterialFloat(name, v); });
}

Tween UiTweens::Value(Slider* slider, float end, float duration) {
    return Of<float>(slider, end, duration, [](Slider& s) { return s.value(); },
                     [](Slider& s, float v) { s.SetValue(v); });
}

}  // namespace engine
