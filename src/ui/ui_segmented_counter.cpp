#include "ui/ui_segmented_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Qorbin {

namespace {
// `share` of the bar spread over lo..hi: the part of it `amount` has covered.
// A segment without width counts whole once the amount passes it.
float Segment(float amount, float lo, float hi, float share) {
    if (amount <= lo) return 0;
    if (hi <= lo) return share;
    return share / (hi - lo) * std::min(amount - lo, hi - lo);
}
}  // namespace

float UISegmentedCounter::DisplayValue(float amount, float s1, float s2, float s3, float s4) {
    // The first segment also runs below 0 (a negative amount reads below 8), as the bar clamps.
    float first = s1 > 0 ? 17 / s1 * std::min(amount, s1) : (amount >= 0 ? 17.0f : 0.0f);
    return 8 + first + Segment(amount, s1, s2, 25) + Segment(amount, s2, s3, 25) + Segment(amount, s3, s4, 25);
}

void UISegmentedCounter::InitializeCounter(int amount, int capacity) {
    currentAmount = amount;
    currentCapacity = capacity;
    if (engine::Slider* slider = fillSlider.Get()) {
        slider->SetRange(0, 100);
        slider->SetValue(DisplayValue(float(amount)));
    }
}

void UISegmentedCounter::AddToCounter(int amount) {
    const int old = currentAmount;
    currentAmount += amount;
    const int total = currentAmount;
    engine::Handle<UISegmentedCounter> self(this);
    engine::Tweens::Float(float(old), float(total), kSeconds, [self, last = old](float v) mutable {
        UISegmentedCounter* c = self.Get();
        const int now = int(std::lround(v));
        if (!c || now == last) return;
        last = now;
        if (c->checkRewardButtons) c->checkRewardButtons(now);
    }).SetTarget(&gameObject());
    if (engine::Slider* slider = fillSlider.Get()) {
        engine::UiTweens::Value(slider, DisplayValue(float(total)), kSeconds);
    }
}

void UISegmentedCounter::SetSegments(int s1, int s2, int s3, int s4) {
    segment1 = float(s1);
    segment2 = float(s2);
    segment3 = float(s3);
    segment4 = float(s4);
}

}  // namespace Qorbin
