#pragma once
// The Zizozevir Udur dialog: one bar over the whole event (a segmented counter)
// with a gift per step. Opening it animates the progress made since it was last
// seen, lighting the gifts the count passes; each press of the button pays one
// earned step, in order, until the caption turns to "Continue" and the next
// press closes it. A countdown runs to the event's end.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "events/i_event_dialog.h"
#include "events/timed_event.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class SpeechBubble_Popup;
class UISegmentedCounter;

// The event's collectible as a word, from its picture's name, singular for a count of one.
std::string CollectibleName(const std::string& spriteName, int count);

// The description under the bar, by the claimed index, the ladder and the progress.
std::string EventDescription(const TimedEvent& event);

class DeliciousWeekDialog : public IEventDialog {
public:
    static constexpr float kContinueDelay = 0.4f;

    // ---- layout ----
    engine::Handle<engine::Text> timeRemainingText;
    engine::Handle<engine::Text> title;
    engine::Handle<UISegmentedCounter> progressBar;
    engine::Handle<engine::Image> collectibleIcon;
    engine::Handle<engine::Text> decription;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<SpeechBubble_Popup> speechBubble_Popup;
    engine::Handle<engine::Button> continueButton;

    // ---- state ----
    std::vector<EventStepData> eventStepsData;
    std::vector<std::vector<EventStepReward>> stepRewards;
    TimedEvent* owner = nullptr;
    std::string endDate;

    void Set(TimedEvent* event);
    void SetupGifts(TimedEvent* event, int latestShownReward);
    void ClickContinueButton();
    void SetLatestClaimedReward(int index) override;
    void SetButtonTextToPlay() override;
    void SetDescriptionToCongrats();

    // The template under UIPrefabs::deliciousWeekPopup.
    static void RegisterTemplate(engine::Scene& scene);

protected:
    void OnDialogEnabled() override;
    void Update() override;
};

}  // namespace Qorbin
