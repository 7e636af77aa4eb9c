/*
 * Plays the praise ribbon as two chained tween sequences: FadeIn shows picture and word, waits,
 * then calls FadeOut, which fades, lifts and hides. Both store their sequence in sequence_ and
 * move phase_, so a new fade replaces the old one. Glow writes a single material float on the
 * picture, and the two mesh effects read it back, which keeps unrolling and flare in step.
 * Initialize places the word relative to the position Awake stored.
 */
#include "puzzle/feedback.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Qorbin {

using engine::Handle;
using engine::Image;
using engine::Material;
using engine::Vertex;

namespace {

// Maps the parameter's 0 to 4 onto 0 to 1, so 1 gives 0.25; values outside are clamped.
float GlowAmount(float value) { return engine::Clamp01(value / Feedback::kGlowShown); }

// The ribbon unrolls from its middle: the mesh is cut to the shown share of its
// width and the picture is cut with it (u follows x across the plain quad).
void Unroll(const Material& material, std::span<Vertex> vertices, const engine::Rect& bounds) {
    const float shown = GlowAmount(material.GetFloat(Feedback::kGlowParameter));
    if (shown >= 1 || vertices.empty()) return;
    // The leftmost and rightmost vertices give the change of u per unit of x, whatever order the
    // vertices come in.
    std::size_t lo = 0, hi = 0;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        if (vertices[i].position.x < vertices[lo].position.x) lo = i;
        if (vertices[i].position.x > vertices[hi].position.x) hi = i;
    }
    const float dx = vertices[hi].position.x - vertices[lo].position.x;
    // A mesh without width gets slope 0 instead of a division by zero.
    const float slope = dx > 0 ? (vertices[hi].uv.x - vertices[lo].uv.x) / dx : 0;
    const float middle = bounds.center().x, half = bounds.width * 0.5f * shown;
    for (Vertex& v : vertices) {
        // With bounds 200 wide around 0 and half shown, x is held within -50 to 50. A corner at x
        // 100, u 1 moves to 50, and its u drops by 50/200 to 0.75, so the picture is cut, not
        // squeezed. At 0 all vertices meet in the middle.
        const float x = engine::Clamp(v.position.x, middle - half, middle + half);
        v.uv.x += (x - v.position.x) * slope;
        v.position.x = x;
    }
}

}  // namespace

std::shared_ptr<Material> Feedback::GlowDissolveMaterial() {
    auto m = std::make_shared<Material>("SourceGlowDissolve");
    m->SetFloat(kGlowParameter, 0);
    m->SetEffect(Unroll);
    return m;
}

std::shared_ptr<Material> Feedback::GlowFlareMaterial(Handle<Image> ribbon) {
    auto m = std::make_shared<Material>("SourceGlowFlare");
    m->SetEffect([ribbon](const Material&, std::span<Vertex> vertices, const engine::Rect& bounds) {
        // The ribbon is looked up through its handle on each run; once it is gone the strength is
        // 0 and the flare is invisible.
        const Image* source = ribbon.Get();
        const float shown = source ? GlowAmount(source->GetMaterialFloat(kGlowParameter)) : 0;
        // Brightest while the ribbon is half unrolled, gone once it settles; grows with it.
        const float strength = std::sin(engine::kPi * shown) * (source ? source->alpha() : 0);
        // Size goes from 0.6 to 1.1 about the centre; half unrolled it is 0.85, where the sine
        // peaks at 1.
        const float grow = 0.6f + 0.5f * shown;
        const engine::Vec2 c = bounds.center();
        for (Vertex& v : vertices) {
            v.color.a *= strength;
            v.position = c + (v.position - c) * grow;
        }
    });
    return m;
}

void Feedback::Awake() {
    if (engine::Text* t = wordText.Get()) {
        // Kept as the fixed base for later placements, so the hype offset of 10 units does not add
        // up from praise to praise.
        if (engine::RectTransform* rt = t->rectTransform()) textTempPos = rt->anchoredPosition();
    }
}

void Feedback::OnDestroy() { sequence_.Kill(); }

void Feedback::SetTextPosition(engine::Vec2 anchored) {
    engine::Text* t = wordText.Get();
    if (!t) return;
    if (engine::RectTransform* rt = t->rectTransform()) {
        rt->SetAnchoredPosition(anchored);
    } else {
        engine::Vec3 p = t->transform().localPosition();
        t->transform().SetLocalPosition({anchored.x, anchored.y, p.z});
    }
}

engine::Tween Feedback::Glow(float from, float to, float duration) {
    // The setter captures a handle and not `this`, so a tween that outlives the image writes
    // nothing.
    Handle<Image> image = img;
    return engine::Tweens::Float(from, to, duration,
                                 [image](float v) {
                                     if (Image* i = image.Get()) i->SetMaterialFloat(kGlowParameter, v);
                                 })
        .SetTarget(Handle<engine::Object>(img.Get()));
}

void Feedback::Initialize(const std::string& word, engine::GameObject* target, bool hype) {
    SetTextPosition(textTempPos);
    // Finish what runs: a fade-in ends by starting the fade-out, which ends hidden.
    for (int i = 0; i < 3 && sequence_.IsActive(); ++i) sequence_.Complete();
    if (Image* i = img.Get()) i->SetSprite(hype ? wonderfulRibbon : welldoneRibbon);
    SetTextPosition(hype ? textTempPos + engine::Vec2{0, -10} : textTempPos);
    FadeIn();
    feedBackWord = word;
    if (engine::Text* t = wordText.Get()) t->SetText(word);
    if (target) {
        gameObject().SetParent(target, true);
        // Placing the ribbon anew also undoes the 80 units it drifted in the last fade-out. A null
        // target leaves parent and position alone.
        transform().SetPosition(target->transform().position());
    }
}

engine::Sequence Feedback::FadeIn() {
    sequence_.Kill();
    phase_ = Phase::In;
    engine::Text* text = wordText.Get();
    // Shown again even when finishing an earlier fade-out just hid it.
    if (text) text->gameObject().SetActive(true);
    engine::Sequence s = engine::Tweens::NewSequence();
    if (Image* i = img.Get()) {
        s.Insert(0, engine::UiTweens::Fade(i, 1, 0.1f));
        s.Insert(0, Glow(0, kGlowShown, 0.25f));
    }
    if (text) s.Insert(0, engine::UiTweens::Fade(text, 1, 0.1f).SetDelay(0.1f));
    // Appended, so the wait counts from the end of the longest inserted fade, the glow at 0.25 s
    // when there is a picture.
    s.AppendInterval(0.7f);
    Handle<Feedback> self(this);
    s.AppendCallback([self] {
        if (Feedback* f = self.Get()) f->FadeOut();
    });
    s.SetTarget(Handle<engine::Object>(&gameObject()));
    sequence_ = s;
    return s;
}

engine::Sequence Feedback::FadeOut() {
    // A second call during the fade-out would otherwise restart it and add another 80 units of
    // drift.
    if (phase_ != Phase::In) return {};
    // When FadeIn's callback calls this, sequence_ is still the sequence running that callback; it
    // is ended here and replaced below.
    sequence_.Kill();
    phase_ = Phase::Out;
    engine::Sequence s = engine::Tweens::NewSequence();
    if (Image* i = img.Get()) {
        s.Insert(0, engine::UiTweens::Fade(i, 0, 0.3f));
        s.Insert(0, Glow(kGlowShown, 0, 0.25f));
    }
    if (engine::Text* text = wordText.Get()) s.Insert(0, engine::UiTweens::Fade(text, 0, 0.2f));
    // Relative to where the ribbon stands, so it works under whichever parent Initialize chose.
    s.Insert(0, engine::Tweens::LocalMoveY(&gameObject(), 80, 0.3f).SetRelative());
    Handle<Feedback> self(this);
    // The word's object is switched off at the very end, after its own 0.2 s fade, and FadeIn
    // switches it on again.
    s.OnComplete([self] {
        Feedback* f = self.Get();
        if (!f) return;
        if (engine::Text* text = f->wordText.Get()) text->gameObject().SetActive(false);
        f->phase_ = Phase::Hidden;
    });
    s.SetTarget(Handle<engine::Object>(&gameObject()));
    sequence_ = s;
    return s;
}

}  // namespace Qorbin
