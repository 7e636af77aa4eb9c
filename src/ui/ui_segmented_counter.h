#pragma once
// An event progress bar from 0 to 100 whose scale is stretched so that early
// progress shows: the segments 0..s1, s1..s2, s2..s3 and s3..s4 of the amount
// take 17, 25, 25 and 25 of the bar after a base of 8, so the bar reads 8 at
// 0, 25 at s1, 50 at s2, 75 at s3 and 100 from s4 on.

#include <functional>

#include "ui/ui_counter.h"

namespace Qorbin {

class UISegmentedCounter : public UICounter {
public:
    static constexpr float kSeconds = 1.2f;

    // ---- settings ----
    float segment1 = 5, segment2 = 20, segment3 = 50, segment4 = 90;
    // The event dialog's reward bubble (speechBubble_Popup): its CheckRewardButtons
    // hears every amount the count passes through.
    std::function<void(int amount)> checkRewardButtons;

    // The bar's value for `amount` with the bounds s1 < s2 < s3 < s4.
    static float DisplayValue(float amount, float s1, float s2, float s3, float s4);
    float DisplayValue(float amount) const { return DisplayValue(amount, segment1, segment2, segment3, segment4); }

    // Records both; the bar 0..100 at DisplayValue(amount).
    void InitializeCounter(int amount, int capacity) override;
    // Counts from the old total to the new one in 1.2 s, handing each new whole
    // amount to checkRewardButtons, while the bar moves to its value in 1.2 s.
    void AddToCounter(int amount) override;
    void SetSegments(int s1, int s2, int s3, int s4);
};

}  // namespace Qorbin
