#pragma once
// The Radoziver Evurura dialog: a bar for the current step only, restarting at
// each claim, and one gift that previews the next step's rewards. Progress past
// the current step shows once that step is claimed.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "events/i_event_dialog.h"
#include "events/timed_event.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class SpeechBubble_Popup;
class UISegmentedCounter;

class WonderfulWeekendDialog : public IEventDialog {
public:
    static constexpr float kBarSeconds = 0.4f, kTextDelay = 0.2f;

    // ---- layout ----
    engine::Handle<engine::Text> timeRemainingText;
    engine::Handle<engine::Text> title;
    engine::Handle<UISegmentedCounter> progressBar;  // not used by this layout
    engine::Handle<engine::Image> collectibleIcon;
    engine::Handle<engine::Text> decription;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<SpeechBubble_Popup> speechBubble_Popup;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> sliderText;
    engine::Handle<engine::Text> stepText;  // which reward of the ladder the bar leads to

    // ---- state ----
    TimedEvent* owner = nullptr;
    std::string endDate;
    std::vector<EventStepData> eventStepsData;
    std::vector<std::vector<EventStepReward>> stepRewards;
    float minVal = 0, maxVal = 0, val = 0;

    void SetBar(TimedEvent* event, bool restart);
    void AddToBar(int amount);
    void ClaimReward();
    void ShowRewardPack();
    void ClickContinueButton();
    void SetLatestClaimedReward(int index) override;
    void SetButtonTextToPlay() override;
    void SetButtonTextToClaim();
    void SetDescriptionToCongrats();

    static void RegisterTemplate(engine::Scene& scene);

protected:
    void OnDialogEnabled() override;
    void Update() override;

private:
    void RefreshSliderText();
};

}  // namespace Qorbin
