/*
 * Turns an event's progress into a ring fill, a claim badge and a countdown text. Questions and
 * reports to the event side go through one shared set of optional hooks; each is tested before its
 * call, and an unset one yields a built-in text, false or a logged line. SetEvent attaches the
 * event that AllRewardsClaimed asks about, and Update writes the countdown only while one is
 * attached.
 */
#include "ui/ui_radial_counter.h"

#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_tweens.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;

UIRadialCounter::EventHooks& UIRadialCounter::eventHooks() {
    static EventHooks hooks;
    return hooks;
}

// With capacity 10, an amount of 5 gives 0.5 and 10 gives 0.9. The result is not clamped, so 12 of
// 10 gives 1.06.
float UIRadialCounter::RingFill(int amount, int capacity) {
    if (capacity <= 0) return 0.1f;
    return float(amount) / float(capacity) * 0.8f + 0.1f;
}

std::string UIRadialCounter::TimeSpanText(double seconds) {
    if (const auto& format = eventHooks().timeSpanText) return format(seconds);
    const int64_t total = int64_t(seconds);
    // Each part is the remainder within the next larger unit: 93784 s splits into 1 day, 2 hours,
    // 3 minutes and 4 seconds, and reads "1d 2h".
    const int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
    if (days >= 1) return std::to_string(days) + "d " + std::to_string(hours) + "h";
    if (hours >= 1) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    std::string out = minutes >= 1 ? std::to_string(minutes) + "m " : "";
    return out + std::to_string(secs) + "s";
}

void UIRadialCounter::Awake() {
    if (auto* button = gameObject().GetBehaviour<engine::Button>()) {
        // The listener is stored in the button, so it holds a handle and checks it on each click
        // instead of keeping a bare this.
        engine::Handle<UIRadialCounter> self(this);
        button->onClick.AddListener([self] {
            if (UIRadialCounter* c = self.Get()) c->OnClickButton();
        });
    }
    gameObject().SetActive(false);
}

bool UIRadialCounter::AllRewardsClaimed() const {
    const auto& claimed = eventHooks().allStepRewardsClaimed;
    return ownerEvent && claimed && claimed(*ownerEvent);
}

void UIRadialCounter::SetFill(float fill) const {
    if (engine::Image* ring = radialFill.Get()) ring->SetFillAmount(fill);
}

void UIRadialCounter::InitializeCounter(int amount, int capacity) {
    UICounter::InitializeCounter(amount, capacity);
    SetFill(RingFill(amount, capacity));
}

void UIRadialCounter::AddToCounter(int amount) {
    // Leaves before the base call, so once everything is claimed the count is not advanced either.
    if (AllRewardsClaimed()) {
        SetFill(1);
        return;
    }
    UICounter::AddToCounter(amount);
    if (engine::Image* ring = radialFill.Get()) {
        engine::UiTweens::FillAmount(ring, RingFill(currentAmount, currentCapacity), kFillSeconds);
    }
    // The test is for equality: a total that jumps past the capacity does not refresh the buttons.
    // The first half keeps a counter of 0 of 0 from passing as full.
    if (currentCapacity > 0 && currentAmount == currentCapacity) {
        if (const auto& show = eventHooks().showEventButtons) {
            show();
        } else {
            Util::LogOnce("UIRadialCounter: no event schedule; the event buttons are not refreshed");
        }
    }
}

void UIRadialCounter::ToggleClaimButton(bool show) {
    if (GameObject* badge = claimButton.Get()) badge->SetActive(show);
    if (show) SetFill(1);
}

void UIRadialCounter::SetNotificationIcon(int amount) {
    if (GameObject* badge = claimButton.Get()) badge->SetActive(amount > 0);
    if (GameObject* timer = timerObject.Get()) timer->SetActive(amount <= 0);
}

void UIRadialCounter::SetEvent(TimedEvent* event) {
    ownerEvent = event;
    set = event != nullptr;
    if (AllRewardsClaimed()) SetFill(1);
}

void UIRadialCounter::SetSegments(int s1, int s2, int s3, int s4) {
    segment1 = float(s1);
    segment2 = float(s2);
    segment3 = float(s3);
    segment4 = float(s4);
}

engine::Vec2 UIRadialCounter::GetItemSpawnPos() const {
    const GameObject* at = itemSpawnPos.Get();
    return (at ? at->transform() : transform()).position().xy();
}

void UIRadialCounter::OnClickButton() {
    UIManager* ui = UIManager::instance();
    if (!ui || !ui->eventButtonsClickable) return;
    if (const auto& report = eventHooks().onClickEventButton) {
        report(eventType);
    } else {
        Util::LogOnce("UIRadialCounter: no analytics; the event button click is not reported");
    }
}

void UIRadialCounter::Update() {
    UICounter::Update();
    if (!set) return;
    engine::Text* timer = timerText.Get();
    if (!timer) return;
    std::optional<engine::DateTime> end = engine::DateTime::ParseGameString(endDate);
    if (!end) Util::LogOnce("UIRadialCounter: the event end \"" + endDate + "\" is not a game date");
    // An unreadable end date counts as no time left, so the text becomes "Finished".
    const double remaining = end ? end->SecondsSince(scene().clock().Now()) : 0;
    timer->SetText(remaining > 0 ? TimeSpanText(remaining) : "Finished");
}

}  // namespace Qorbin
