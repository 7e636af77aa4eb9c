/*
 * Shows the coins won on a bonus picture, then waits for the player to go back to the menu. Start
 * takes the level's record and subscribes to the reward queue; NextStep then shows one reward, and
 * each completion calls it again until the queue is empty and the continue button grows in. Taps
 * hurry the running sequence until waitingForClick is set, after which they close the popup.
 * Button and taps both end in Hide, which hidden_ lets through once.
 */
#include "progression/picture_unlock_success_popup.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/sound_manager.h"
#include "progression/level_rewards.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/progression_look.h"
#include "progression/reward_manager.h"
#include "puzzle/text_wave_animation.h"
#include "ui/palette.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;
using engine::Scene;

PictureUnlockSuccessPopup* PictureUnlockSuccessPopup::Current() { return current_.Get(); }

void PictureUnlockSuccessPopup::Start() {
    current_ = this;
    RewardManager* rewards = RewardManager::instance();
    // Its coins were credited, queued and saved when the level completed.
    const bool decided = LevelRewards::TakeOrDecide(true).has_value();
    if (rewards && decided) {
        engine::Handle<PictureUnlockSuccessPopup> self(this);
        // Subscribed before the NextStep at the end of Start, so the first reward's completion is
        // already heard.
        rewardCompleteListener_ = rewards->OnRewardComplete.Add([self] {
            if (PictureUnlockSuccessPopup* p = self.Get()) p->NextStep();
        });
        // Peeked before that reward is shown, while it is still next in the queue. Without a
        // record the amount keeps its initial value.
        amount = rewards->PeekNextReward().coinAmount;
    }
    if (engine::Text* t = amountText.Get()) t->SetText(std::to_string(amount));
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySuccessSound();
    // Icon and button both start at zero scale: the icon springs in straight away, the button only
    // when NextStep finds no reward left.
    if (GameObject* icon = bigRewardIcon.Get()) icon->transform().SetLocalScale(0.0f);
    if (engine::Button* b = continueButton.Get()) b->gameObject().transform().SetLocalScale(0.0f);
    if (TextWaveAnimation* title = animatedText.Get()) title->SetText(kTitle);
    if (GameObject* icon = bigRewardIcon.Get()) {
        engine::Tweens::Scale(icon, 1.0f, iconInSeconds).SetEase(engine::Ease::OutBack);
    }
    NextStep();
}

// With one reward queued, the first call schedules it and the call made on its completion brings
// the button; with none queued, the first call does so at once.
void PictureUnlockSuccessPopup::NextStep() {
    if (hidden_) return;
    RewardManager* rewards = RewardManager::instance();
    if (rewards && rewards->IsThereAnotherRewardOnQueue()) {
        engine::Handle<RewardManager> rh(rewards);
        // The reward manager may be gone when the delay ends, so the callback holds a handle
        // instead of the pointer.
        engine::Tweens::DelayedCall(nextRewardDelay, [rh] {
            if (RewardManager* r = rh.Get()) r->ShowNextReward();
        }).SetTarget(&gameObject());
        return;
    }
    // The popup's own run is over, so rewards completed from here on must not start the button's
    // entrance again.
    Unsubscribe();
    engine::Button* button = continueButton.Get();
    if (!button) {
        // With no button to press, a tap anywhere closes the popup through Hide.
        waitingForClick = true;
        return;
    }
    engine::Handle<PictureUnlockSuccessPopup> self(this);
    engine::Tweens::Scale(&button->gameObject(), 1.0f, 0.4f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            // Set only at full size, so a tap elsewhere on the screen while the button is still
            // growing does not close the popup.
            if (PictureUnlockSuccessPopup* p = self.Get()) p->waitingForClick = true;
        });
}

// Reacts to a press anywhere on the screen, not just over the button.
void PictureUnlockSuccessPopup::Update() {
    if (engine::Input::Get().GetMouseButtonDown(0)) ClickToFastForward();
}

void PictureUnlockSuccessPopup::ClickToFastForward() {
    if (waitingForClick) {
        // Goes through the button so that a tap beside it acts like one on it. A tap on the button
        // itself can reach Hide twice, and hidden_ stops the second.
        if (engine::Button* b = continueButton.Get()) b->Press();
        else Hide();
    }
    if (RewardManager* rewards = RewardManager::instance()) rewards->FastForwardCurrentSequence();
}

void PictureUnlockSuccessPopup::Hide() {
    if (hidden_) return;
    // Set before the calls below, so that anything they trigger which leads back here returns at
    // once.
    hidden_ = true;
    if (PictureUnlockLevelManager* pictures = PictureUnlockLevelManager::instance()) pictures->HideLevel();
    if (UIManager* ui = UIManager::instance()) ui->PictureUnlockSuccessToMenu();
    waitingForClick = false;
    Unsubscribe();
    gameObject().SetActive(false);
    scene().Destroy(&gameObject());
}

// Reached from NextStep, Hide and OnDestroy; the id 0 stands for no subscription, which makes
// repeated calls harmless.
void PictureUnlockSuccessPopup::Unsubscribe() {
    if (!rewardCompleteListener_) return;
    if (RewardManager* rewards = RewardManager::instance()) rewards->OnRewardComplete.Remove(rewardCompleteListener_);
    rewardCompleteListener_ = 0;
}

void PictureUnlockSuccessPopup::OnDestroy() {
    Unsubscribe();
    // A newer popup may have registered itself already, and its entry has to stay.
    if (current_.Get() == this) current_.Reset();
}

// Builds the popup's objects and fills the handles that Start reads. The empty title and the "0"
// are only there until Start writes the real texts.
void PictureUnlockSuccessPopup::RegisterTemplates(Scene& scene, std::string_view path) {
    scene.RegisterTemplate(std::string(path), [](Scene& s, GameObject* parent) {
        auto* root = engine::RectTransform::Create(s, "pictureUnlockSuccessPopup", parent);
        root->Stretch();
        GameObject* r = &root->gameObject();
        auto* popup = r->AddBehaviour<PictureUnlockSuccessPopup>();

        // Low on the screen, where the wheel was: the finished picture stays in view.
        auto* card = Look::Make(s, "bonusCard", r, {0.5f, 0}, {0, 390}, {940, 300});
        auto* panel = card->gameObject().AddBehaviour<engine::Image>();
        panel->SetSprite("Sprites/UI/panel");
        panel->type = engine::Image::Type::Sliced;
        panel->border = {64, 64, 64, 64};
        // The panel is only a backdrop and should not catch presses.
        panel->raycastTarget = false;
        GameObject* c = &card->gameObject();
        auto* titleRt = Look::Make(s, "bonusTitle", c, {0.5f, 0.5f}, {0, 70}, {880, 110});
        auto* title = Look::Label(titleRt, "", 66, Palette::kBonusTitle);
        auto* wave = titleRt->gameObject().AddBehaviour<TextWaveAnimation>();
        // Needed before Start, which sets the title through the wave and not on the label
        // directly.
        wave->targetText = title;
        popup->animatedText = wave;
        auto* icon = Look::Make(s, "bigRewardIcon", c, {0.5f, 0.5f}, {-90, -60}, {120, 120});
        Look::Picture(icon, "Sprites/Icons/coin");
        popup->bigRewardIcon = &icon->gameObject();
        popup->amountText = Look::Label(Look::Make(s, "amountText", c, {0.5f, 0.5f}, {70, -58}, {220, 110}), "0",
                                        90, Look::kChocolate);

        auto* buttonRt = Look::Make(s, "continueButton", r, {0.5f, 0}, {0, 140}, {440, 150});
        auto* face = buttonRt->gameObject().AddBehaviour<engine::Image>();
        face->SetSprite("Sprites/UI/button_play");
        face->type = engine::Image::Type::Sliced;
        face->border = {80, 0, 80, 0};
        auto* button = buttonRt->gameObject().AddBehaviour<engine::Button>();
        Look::Label(Look::Make(s, "continueLabel", &buttonRt->gameObject(), {0.5f, 0.5f}, {0, 8}, {400, 110}),
                    "Continue", 70, Palette::kButtonLetter);
        popup->continueButton = button;
        engine::Handle<PictureUnlockSuccessPopup> handle(popup);
        button->onClick.AddListener([handle] {
            if (PictureUnlockSuccessPopup* p = handle.Get()) p->Hide();
        });
        return r;
    });
}

}  // namespace Qorbin
