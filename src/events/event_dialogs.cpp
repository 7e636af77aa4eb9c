// The two collection events' dialogs: opening, the bars, the claims, the
// captions and descriptions, and the countdown.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "events/delicious_week_dialog.h"
#include "events/event_manager.h"
#include "events/speech_bubble_popup.h"
#include "events/time_helper.h"
#include "events/wonderful_weekend_dialog.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "services/game_log.h"
#include "services/singleton.h"
#include "ui/ui_segmented_counter.h"

namespace Qorbin {

using Kind = TimedEvent::OccuranceType;

namespace {

// The countdown: the time left to `endDate`, or "0s" once it has passed.
void ShowTimeLeft(engine::Text* text, const std::string& endDate) {
    if (!text) return;
    // An end date that does not parse leaves a zero span, so it shows "0s" just like a date
    // already past.
    std::optional<engine::DateTime> end = engine::DateTime::ParseGameString(endDate);
    const TimeSpan left = end ? TimeSpan::Between(TimeHelper::GetNow(), *end) : TimeSpan{};
    text->SetText(left.micros > 0 ? TimeHelper::GetTimeSpanAsString(left) : "0s");
}

// Each step's reward list, in step order.
std::vector<std::vector<EventStepReward>> RewardsOf(const TimedEvent& event) {
    // Index i here is step i of the ladder, and steps without rewards keep an empty list so the
    // numbering never shifts.
    std::vector<std::vector<EventStepReward>> out;
    for (const EventStepData& step : event.eventStepData) out.push_back(step.rewards);
    return out;
}

void Report(const char* name) {
    GameLog::Instance()->LogLevelEvent(name);
}

// The dialogs are made when their event runs; the hooks both share on opening.
void OnOpened(Dialog& dialog, TimedEvent* event) {
    // Registered even when no event was found, so hiding the dialog still asks for the event
    // buttons back.
    dialog.AddOnHideCompleteAction([] {
        if (EventManager* events = EventManager::instance()) events->ShowEventButtons();
    });
    if (event) EventManager::UpdatePopupShownTime(*event);
}

void SetCaption(const engine::Handle<engine::Text>& text, const char* caption) {
    if (engine::Text* t = text.Get()) t->SetText(caption);
}

}  // namespace

// Turns the last part of a sprite path into a lower-case noun with spaces, then adds a plural
// ending. "Sprites/Events/macaron" gives "macaron" for 1 and "macarons" for 3 or 0. Without a
// slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole string is kept.
std::string CollectibleName(const std::string& spriteName, int count) {
    // The picture's own name ("Sprites/Events/macaron"): what the player sees on the tiles.
    std::string name = spriteName.substr(spriteName.find_last_of('/') + 1);
    // Cleared by a digit, a dot or another sign, and false from the start for an empty name;
    // "cupcake2" therefore ends up as "item".
    bool letters = !name.empty();
    for (char& ch : name) {
        if (ch == '_' || ch == '-') ch = ' ';
        else if (std::isalpha(static_cast<unsigned char>(ch))) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        else if (ch != ' ') letters = false;
    }
    // A calendar's placeholder or an odd file name still reads as a sentence.
    if (!letters || name == "defaultcollectiblesprite") name = "item";
    if (count == 1) return name;
    const auto ends = [&](const char* tail) {
        const std::string t(tail);
        return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    // Endings that need an extra syllable take "es": "peach" becomes "peaches".
    return name + (ends("s") || ends("x") || ends("ch") || ends("sh") ? "es" : "s");
}

std::string EventDescription(const TimedEvent& event) {
    // The claimed index is zero-based, with -1 standing for nothing claimed. With 5 steps, index 4
    // gives 4 + 1 >= 5 and the event is complete; an empty ladder also counts as complete. This
    // test comes first, so the later branches have a step left to talk about.
    const int c = event.lastClaimedRewardIndex, n = int(event.eventStepData.size());
    if (c + 1 >= n) return "Congratulations! You have completed the event!";
    if (event.IsThereUnclaimedRewards()) return "Collect your reward!";
    // With a requirement of 20 and progress of 17 the player reads "Collect 3 more"; the same
    // number picks singular or plural.
    const int missing = event.GetCurrentRewardRequirement() - event.progress;
    return "Collect " + std::to_string(missing) + " more " + CollectibleName(event.collectibleSprite, missing) +
           " to win the next reward!";
}

// ---- Zizozevir Udur ----

void DeliciousWeekDialog::OnDialogEnabled() {
    EventManager* events = EventManager::instance();
    TimedEvent* event = events ? events->GetActiveEventByType(Kind::DeliciousWeek) : nullptr;
    if (!event) engine::Log::Warning("DeliciousWeekDialog: no Zizozevir Udur is running");
    Set(event);
    OnOpened(*this, event);
}

void DeliciousWeekDialog::Set(TimedEvent* event) {
    // The bubble gets its link to this dialog before the null check, so it is set even when no
    // event runs. A null owner then makes the claim and description methods do nothing.
    if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) bubble->dialog = this;
    owner = event;
    if (!event) return;
    endDate = event->endDate;
    // Copies taken before lastShownProgress is overwritten further down; the animation needs the
    // old value.
    const int c = event->lastClaimedRewardIndex, shown = event->lastShownProgress, p = event->progress;
    if (engine::Text* t = title.Get()) t->SetText(event->eventName);
    if (UISegmentedCounter* bar = progressBar.Get()) {
        // The counter starts at what the player saw last and is later given only the difference:
        // shown 5 and progress 12 start it at 5 and add 7.
        bar->InitializeCounter(shown, event->GetTotalRequirement());
        if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) {
            // The callback holds a handle and resolves it on each call instead of keeping a raw
            // pointer to the bubble.
            engine::Handle<SpeechBubble_Popup> b(bubble);
            bar->checkRewardButtons = [b](int amount) {
                if (SpeechBubble_Popup* s = b.Get()) s->CheckRewardButtons(float(amount));
            };
        }
    }
    // Gifts are set up for the old progress, not the new one, so those in between are left for the
    // counter's callback to light. This must precede AddToCounter, since that callback works on
    // the bubble filled here.
    SetupGifts(event, event->HighestStepReached(shown));
    const int a = event->HighestStepReached(p);
    if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) bubble->maxRewardIndex = a;
    engine::Button* button = continueButton.Get();
    if (shown < p) {
        if (UISegmentedCounter* bar = progressBar.Get()) bar->AddToCounter(p - shown);
        if (button) {
            // The button stays blocked for kContinueDelay after the count starts, so a quick press
            // cannot claim or close at once.
            button->SetInteractable(false);
            engine::Handle<engine::Button> hb(button);
            engine::Tweens::DelayedCall(kContinueDelay, [hb] {
                if (engine::Button* b = hb.Get()) b->SetInteractable(true);
            }).SetTarget(&gameObject());
        }
    } else if (button) {
        button->SetInteractable(true);
    }
    // From here the progress counts as seen: opening again without new progress takes the branch
    // that skips the animation.
    event->lastShownProgress = p;
    // Claimed index 0 with step 2 reached leaves two steps to pay, so the caption is "Claim"; when
    // nothing is owed the caption is left as it was.
    if (c < a) SetCaption(buttonText, "Claim");
    SetDescriptionToCongrats();
}

void DeliciousWeekDialog::SetupGifts(TimedEvent* event, int latestShownReward) {
    eventStepsData = event->eventStepData;
    stepRewards = RewardsOf(*event);
    SpeechBubble_Popup* bubble = speechBubble_Popup.Get();
    if (!bubble) return;
    bubble->SetRewards(stepRewards);
    bubble->SetEventStepData(eventStepsData);
    bubble->Set(int(eventStepsData.size()), event->lastClaimedRewardIndex, latestShownReward);
}

void DeliciousWeekDialog::ClickContinueButton() {
    SpeechBubble_Popup* bubble = speechBubble_Popup.Get();
    // ShowNextPack returning true means this press was used for a reward, and only then is a claim
    // logged. Without a bubble, or with nothing left to show, the press closes the dialog.
    if (bubble && bubble->ShowNextPack()) {
        Report("event_popup_claim_dw");
        return;
    }
    Hide();
}

void DeliciousWeekDialog::SetLatestClaimedReward(int index) {
    if (!owner) return;
    // Called once the step's reward is credited: the claim goes to disk with it.
    if (EventManager* events = EventManager::instance()) events->RecordClaim(*owner, index);
    else owner->lastClaimedRewardIndex = index;
}

void DeliciousWeekDialog::SetButtonTextToPlay() {
    SetCaption(buttonText, "Continue");
    SetDescriptionToCongrats();
}

void DeliciousWeekDialog::SetDescriptionToCongrats() {
    // The name covers one case only: the text is whatever EventDescription gives for the owner's
    // current state, so it can be called after any claim.
    if (engine::Text* t = decription.Get(); t && owner) t->SetText(EventDescription(*owner));
}

void DeliciousWeekDialog::Update() { ShowTimeLeft(timeRemainingText.Get(), endDate); }

// ---- Radoziver Evurura ----

void WonderfulWeekendDialog::OnDialogEnabled() {
    EventManager* events = EventManager::instance();
    TimedEvent* event = events ? events->GetActiveEventByType(Kind::WonderfulWeekend) : nullptr;
    if (!event) engine::Log::Warning("WonderfulWeekendDialog: no Radoziver Evurura is running");
    if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) bubble->dialog = this;
    SetBar(event, false);
    OnOpened(*this, event);
}

// Fills the dialog for the step now being worked on. `restart` is false on opening, where the bar
// resumes from the progress last shown, and true after a claim, where the next step's bar begins
// at 0.
void WonderfulWeekendDialog::SetBar(TimedEvent* event, bool restart) {
    owner = event;
    if (!event) return;
    endDate = event->endDate;
    if (engine::Text* t = title.Get()) t->SetText(event->eventName);
    eventStepsData = event->eventStepData;
    stepRewards = RewardsOf(*event);
    if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) {
        bubble->rewardsData = stepRewards;
        bubble->eventStepDatas = eventStepsData;
        // This dialog has a single gift, always button 0, which needs one flag. The check keeps
        // repeated calls after claims from adding more.
        if (bubble->rewardButtonsEnabled.empty()) bubble->rewardButtonsEnabled.push_back(false);
    }
    minVal = 0;
    maxVal = float(event->GetCurrentRequirement());
    val = restart ? 0 : float(event->GetLatestShownProgress_Current());
    if (engine::Slider* s = slider.Get()) {
        // A fill tween from an earlier AddToBar targets this same object; left running, it would
        // keep writing over the value set here.
        engine::Tweens::KillTweensOf(&s->gameObject());
        // The range is kept at least 1 wide, even for a requirement of 0.
        s->SetRange(minVal, std::max(maxVal, 1.0f));
        s->SetValue(val);
    }
    RefreshSliderText();
    if (engine::Text* t = stepText.Get()) {
        // One step past the claimed index is the next step, and one more makes it count from 1:
        // index -1 gives "REWARD 1", while index 4 of 5 gives 6, past the end, so all are claimed.
        const int n = int(eventStepsData.size()), next = event->lastClaimedRewardIndex + 2;
        t->SetText(next <= n ? "REWARD " + std::to_string(next) + " OF " + std::to_string(n) : "ALL REWARDS CLAIMED");
    }
    if (event->lastShownProgress < event->progress) AddToBar(event->progress - event->lastShownProgress);
    if (event->IsThereUnclaimedRewards()) SetButtonTextToClaim();
    else SetButtonTextToPlay();
    SetDescriptionToCongrats();
}

// Adds no more than the current step has room for. With val 5, maxVal 20 and amount 30, the bar
// gains 15 and lastShownProgress advances by 15; the other 15 stay unseen and are added by SetBar
// once this step is claimed.
void WonderfulWeekendDialog::AddToBar(int amount) {
    if (!owner) return;
    const float add = std::min(float(amount), maxVal - val);
    if (add <= 0) return;
    if (engine::Slider* s = slider.Get()) engine::UiTweens::Value(s, val + add, kBarSeconds).SetTarget(&s->gameObject());
    // val takes its final value at once while the slider is still moving, so the delayed text
    // below shows the end figure, not one from mid-tween.
    val += add;
    owner->lastShownProgress += int(std::lround(add));
    engine::Handle<WonderfulWeekendDialog> self(this);
    engine::Tweens::DelayedCall(kTextDelay, [self] {
        if (WonderfulWeekendDialog* d = self.Get()) {
            d->RefreshSliderText();
            d->SetDescriptionToCongrats();
        }
    }).SetTarget(&gameObject());
}

void WonderfulWeekendDialog::RefreshSliderText() {
    if (engine::Text* t = sliderText.Get()) {
        t->SetText(std::to_string(int(std::lround(val))) + "/" + std::to_string(int(std::lround(maxVal))));
    }
}

// Pays one step, in a fixed order: credit the reward, record the claim, reset the bubble, then
// rebuild the bar, because SetBar reads the claimed index to find the next step.
void WonderfulWeekendDialog::ClaimReward() {
    if (!owner) return;
    const int next = owner->lastClaimedRewardIndex + 1;
    RewardManager* rewards = RewardManager::instance();
    if (rewards && next >= 0 && next < int(stepRewards.size())) {
        RewardManager::Reward reward;
        for (const EventStepReward& r : stepRewards[next]) {
            RewardManager::AddRewardItemToReward(reward, RewardManager::RewardType(EventManager::ConvertToRewardType(r)),
                                                 r.amount);
        }
        reward.counterSpawnedCoin = false;
        reward.randomPositions = true;
        rewards->AddReward(reward);
        rewards->ShowAllRewardItems();
    }
    SetLatestClaimedReward(next);
    if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) {
        // Must come before SetBar, which unlocks button 0 again when the next step is already
        // earned too.
        bubble->Deactivate();
        bubble->DisableRewardButton(0);
    }
    SetBar(owner, true);
}

void WonderfulWeekendDialog::ShowRewardPack() {
    if (!owner) return;
    const int next = owner->lastClaimedRewardIndex + 1;
    // After the last claim there is no next step whose rewards could be previewed.
    if (next >= int(owner->eventStepData.size())) return;
    if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) bubble->ShowPackSingle(next);
}

void WonderfulWeekendDialog::ClickContinueButton() {
    // Each press claims one step; with several earned, the dialog stays open until a press finds
    // none left, or no event.
    if (!owner || !owner->IsThereUnclaimedRewards()) {
        Hide();
        return;
    }
    Report("event_popup_claim_ww");
    ClaimReward();
}

void WonderfulWeekendDialog::SetLatestClaimedReward(int index) {
    if (!owner) return;
    // Called once the step's reward is credited: the claim goes to disk with it.
    if (EventManager* events = EventManager::instance()) events->RecordClaim(*owner, index);
    else owner->lastClaimedRewardIndex = index;
}

void WonderfulWeekendDialog::SetButtonTextToPlay() {
    SetCaption(buttonText, "Continue");
    SetDescriptionToCongrats();
}

void WonderfulWeekendDialog::SetButtonTextToClaim() {
    SetCaption(buttonText, "Claim");
    // Unlocks the one gift, whichever step it currently stands for.
    if (SpeechBubble_Popup* bubble = speechBubble_Popup.Get()) bubble->UnlockReward(0);
}

void WonderfulWeekendDialog::SetDescriptionToCongrats() {
    if (!owner) return;
    if (engine::Text* t = decription.Get()) t->SetText(EventDescription(*owner));
    // With the whole ladder claimed, the "x/y" figure is blanked. Callers that also refresh the
    // slider text do so first, otherwise the figure would come back.
    if (owner->lastClaimedRewardIndex + 1 >= int(owner->eventStepData.size())) {
        if (engine::Text* t = sliderText.Get()) t->SetText("");
    }
}

// Reads the dialog's own copy of the end date, so the countdown does not depend on the owner
// pointer.
void WonderfulWeekendDialog::Update() { ShowTimeLeft(timeRemainingText.Get(), endDate); }

}  // namespace Qorbin
