#pragma once
// A live-event button: a ring that fills from 10 % to 90 % with the event's
// progress, a claim badge, and a countdown to the event's end. It hides itself
// when created; the HUD shows it while its event runs.
//
// What it asks of the events (whether every step reward is claimed, refreshing
// the event buttons, the click report, the remaining-time text) goes through
// eventHooks(), which the event schedule sets when it arrives.

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_counter.h"

namespace Qorbin {

class TimedEvent;

class UIRadialCounter : public UICounter {
public:
    struct EventHooks {
        // The event's last claimed reward index >= its number of steps - 1.
        std::function<bool(const TimedEvent&)> allStepRewardsClaimed;
        std::function<void()> showEventButtons;           // EventManager::ShowEventButtons
        std::function<void(int eventType)> onClickEventButton;  // GameLog::OnClickEventButton
        // TimeHelper::GetTimeSpanAsString of a positive span (unset: the same rule, built in).
        std::function<std::string(double seconds)> timeSpanText;
    };
    static EventHooks& eventHooks();

    static constexpr float kFillSeconds = 0.7f;
    static constexpr int kNoEvent = 3;  // TimedEvent::OccuranceType::NoEvent

    // ---- settings ----
    engine::Handle<engine::Image> radialFill;        // the ring
    engine::Handle<engine::GameObject> claimButton;  // the badge shown when a reward can be claimed
    engine::Handle<engine::GameObject> timerObject;
    engine::Handle<engine::Text> timerText;
    int eventType = kNoEvent;                        // TimedEvent::OccuranceType as its integer
    engine::Handle<engine::GameObject> itemSpawnPos; // where event items fly from
    float segment1 = 5, segment2 = 20, segment3 = 50, segment4 = 90;  // kept for the owners

    // ---- state ----
    std::string endDate;              // the event's end, "yyyy/MM/dd hh:mm:ss tt"
    TimedEvent* ownerEvent = nullptr; // owned by the event schedule
    bool set = false;                 // an event is attached
    bool isActive = true;

    // The ring's fill for amount of capacity: amount / capacity x 0.8 + 0.1; an
    // empty capacity (the tournament's 0 of 0) shows the empty ring, 0.1.
    static float RingFill(int amount, int capacity);
    // The remaining-time text: "2d 5h", "3h 0m", "4m 7s", "59s" (lower parts dropped).
    static std::string TimeSpanText(double seconds);

    // The base, then the ring at RingFill(amount, capacity).
    void InitializeCounter(int amount, int capacity) override;
    // Every reward claimed: the ring full, nothing else. Otherwise the base, the
    // ring to its new fill in 0.7 s, and at exactly full the event buttons refresh.
    void AddToCounter(int amount) override;
    // Shows or hides the claim badge; showing fills the ring.
    virtual void ToggleClaimButton(bool show);
    // amount > 0: the badge shows and the timer hides; otherwise the reverse.
    void SetNotificationIcon(int amount);
    // Attaches the event (null detaches); every reward claimed fills the ring.
    virtual void SetEvent(TimedEvent* event);
    void SetEndDate(std::string date) { endDate = std::move(date); }
    void SetSegments(int s1, int s2, int s3, int s4);
    void ToggleActive(bool active) { isActive = active; }
    // The world position of itemSpawnPos (the button's own without one).
    engine::Vec2 GetItemSpawnPos() const;
    // The press handler (wired on waking to a Button on the same object):
    // reported when the HUD's event buttons are clickable.
    void OnClickButton();

protected:
    void Awake() override;
    // The countdown, once an event is attached.
    void Update() override;

private:
    bool AllRewardsClaimed() const;
    void SetFill(float fill) const;
};

}  // namespace Qorbin
