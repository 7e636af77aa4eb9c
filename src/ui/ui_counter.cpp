/*
 * Keeps a whole-number total and animates its changes on a text or a bar. InitializeCounter sets
 * the total, the capacity and the visuals at once; AddToCounter moves currentAmount immediately
 * and lets tweens bring the display after it, so currentAmount is the target and not the number on
 * screen. The tweens are targeted at the text's or slider's game object, which is how Settle finds
 * them. AddToCounter also starts the shine clock, which Update advances and OnDisable stops. The
 * Radial type only has its numbers kept here.
 */
#include "ui/ui_counter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "services/singleton.h"
#include "ui/ui_effect_hooks.h"

namespace Qorbin {

using engine::GameObject;
using engine::Handle;
using engine::Tweens;

namespace {
constexpr const char* kTimeValue = "_TimeValue";

// The whole number a text shows ("  120 " reads 120), or nothing.
std::optional<int> ReadNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // The whole trimmed string must be one int: "3/10", "1,200" and an empty text all give
    // nothing, and so does a number too large for int.
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

engine::Image* FillImage(engine::Slider* slider) {
    engine::RectTransform* fill = slider ? slider->fillRect() : nullptr;
    return fill ? fill->gameObject().GetBehaviour<engine::Image>() : nullptr;
}
}  // namespace

void UICounter::SetTextNow(int amount) const {
    if (engine::Text* text = counterText.Get()) text->SetText(std::to_string(amount));
}

void UICounter::SetBarLabel(int amount) const {
    if (engine::Text* text = counterText.Get()) {
        text->SetText(std::to_string(amount) + "/" + std::to_string(currentCapacity));
    }
}

void UICounter::InitializeCounter(int amount, int capacity) {
    currentAmount = amount;
    currentCapacity = capacity;
    switch (counterType) {
        case CounterType::Text: SetTextNow(amount); break;
        case CounterType::Bar: {
            if (engine::Slider* slider = fillSlider.Get()) {
                slider->SetRange(0, float(capacity));
                slider->SetValue(float(amount));
            }
            SetBarLabel(amount);
            // Objects are only ever hidden here, not shown: 9 of 10 hides them, while a bar that
            // starts at 10 of 10 leaves them as they are.
            if (amount < capacity) {
                for (const auto& h : objectsToActivate) {
                    if (GameObject* o = h.Get()) o->SetActive(false);
                }
            }
            if (shiningMaterial) {
                engine::Image* fill = FillImage(fillSlider.Get());
                // The copy is made once and reused by later calls, so the shine value is written
                // to this counter's own material and not to the shared one.
                if (!currentMat) currentMat = shiningMaterial->Instance();
                if (fill) fill->SetMaterial(currentMat);
                currentMat->SetFloat(kTimeValue, -1);
            }
            break;
        }
        case CounterType::Radial: break;
    }
}

void UICounter::AddToCounter(int amount) {
    // Each change restarts the shine from zero, even if one is still running.
    if (shiningMaterial) {
        matTimeStarted = true;
        matTimer = 0;
    }
    const int old = currentAmount;
    // Held at the int limits, as the profile's own counts are: a huge gift must not wrap.
    currentAmount = int(std::clamp<long long>(static_cast<long long>(old) + amount, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
    const int total = currentAmount;
    switch (counterType) {
        case CounterType::Text: {
            engine::Text* text = counterText.Get();
            if (!text) break;
            // Killing comes before reading, so the text stands still at its last number. If a
            // count from 100 to 150 is stopped at 130 and 20 is added, the new count runs from 130
            // to 170.
            Tweens::KillTweensOf(&text->gameObject());
            // A count still running reads as the number it had reached; a text
            // that is not a number counts from the old total.
            const int shown = ReadNumber(text->text()).value_or(old);
            // This overwrites the text, so the starting number has to be read before it.
            SetTextNow(total);
            Handle<engine::Text> h(text);
            // The share of the way run, applied in whole numbers: a float holds no count
            // near the int limit exactly, and the count must end on the total.
            Tweens::Float(0.0f, 1.0f, kTextCountSeconds,
                          [h, shown, total](float f) {
                              // The difference is taken in long long because two ints can lie
                              // further apart than int can hold. From 130 to 170, f = 0.5 gives
                              // 130 + 20 = 150, and f = 1 gives exactly 170.
                              const long long way = static_cast<long long>(total) - shown;
                              const long long n = shown + std::llround(double(way) * double(f));
                              if (engine::Text* t = h.Get()) t->SetText(std::to_string(n));
                          })
                .SetTarget(&text->gameObject());
            break;
        }
        case CounterType::Bar: {
            engine::Slider* slider = fillSlider.Get();
            if (!slider) break;
            Handle<UICounter> self(this);
            engine::Sequence seq = Tweens::NewSequence().SetTarget(&slider->gameObject());
            seq.Append(engine::UiTweens::Value(slider, float(total), kBarSeconds).OnComplete([self, total] {
                UICounter* c = self.Get();
                // The total belongs to the call that started this fill, while the capacity is read
                // when the fill ends. With a capacity of 10, a total of 9 stops here and 10 or
                // more goes on.
                if (!c || !c->activateObjectsWhenFull || total < c->currentCapacity) return;
                for (const auto& h : c->objectsToActivate) {
                    GameObject* o = h.Get();
                    if (!o) continue;
                    // The hook may be unset; then the glow is left out and the object is still
                    // shown below.
                    if (const auto& glow = UIEffectHooks::Get().glowLetterUI) {
                        c->glowParticle = glow(o);
                    } else {
                        Util::LogOnce("UICounter: no particle container; the full-bar glow is skipped");
                    }
                    o->SetActive(true);
                }
            }));
            // The time counts from the start of the sequence, so the label jumps to the total
            // halfway through the 0.4 s fill instead of counting along with it.
            seq.InsertCallback(kBarLabelDelay, [self, total] {
                if (UICounter* c = self.Get()) c->SetBarLabel(total);
            });
            break;
        }
        case CounterType::Radial: break;
    }
}

void UICounter::Settle() {
    // Both targets are tried whatever the counter type. Completing runs a tween to its end, unlike
    // the kill in AddToCounter, which leaves the number where it was.
    if (engine::Text* text = counterText.Get()) Tweens::CompleteTweensOf(&text->gameObject());
    if (engine::Slider* slider = fillSlider.Get()) Tweens::CompleteTweensOf(&slider->gameObject());
}

void UICounter::Update() {
    if (!matTimeStarted) return;
    matTimer += scene().clock().deltaTime();
    // While running, the value starts from 2 and rises with time, for example 2.5 after half a
    // second; -1 is the resting value.
    if (currentMat) currentMat->SetFloat(kTimeValue, matTimer + 2);
}

void UICounter::OnDisable() {
    // The glow was created through the hook and not by this counter's own tree, so it is destroyed
    // explicitly when the counter is disabled.
    if (GameObject* glow = glowParticle.Get()) scene().Destroy(glow);
    glowParticle.Reset();
    if (matTimeStarted) {
        matTimeStarted = false;
        matTimer = 0;
        if (currentMat) currentMat->SetFloat(kTimeValue, -1);
    }
}

}  // namespace Qorbin
