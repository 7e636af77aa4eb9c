#include "progression/success_popup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/storage/storage.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "profile/sound_manager.h"
#include "progression/area.h"
#include "progression/area_manager.h"
#include "progression/level_rewards.h"
#include "progression/reward_item.h"
#include "progression/reward_manager.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/text_wave_animation.h"
#include "services/singleton.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::Ease;
using engine::GameObject;
using engine::Sequence;
using engine::Tweens;

namespace {

constexpr float kNextRewardWait = 0.3f;
constexpr float kHideWait = 2.0f;

// Turns canvas units into the units of world positions, which the chest's jump and sink use.
// Without a rect or a canvas the factor is 1.
float CanvasScale(const GameObject& object) {
    const auto* rt = object.GetBehaviour<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

// Places `object` by its centre at `y` units below the top of its parent, `x` from the middle.
void PlaceFromTop(engine::GameObject* object, float x, float y) {
    if (!object) return;
    if (auto* rt = object->GetBehaviour<engine::RectTransform>()) {
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        // The anchor is the parent's top edge and y points up, so a distance downwards has to be
        // negative.
        rt->SetAnchoredPosition({x, -y});
    }
}

}  // namespace

SuccessPopupLayout SuccessPopupLayout::For(float canvasHeight, float clearTop) {
    SuccessPopupLayout l;
    const float top = std::max(kTopBarBottom, clearTop) + kMargin;
    const float band = std::max(0.0f, canvasHeight - kBottomControls - kMargin - top);
    // The block: shrunk to the band when short, a little above the band's middle when tall.
    l.blockScale = std::clamp(band / kBlockHeight, 0.5f, 1.0f);
    l.blockTop = top + std::max(0.0f, band - kBlockHeight * l.blockScale) * 0.4f;
    // The waiting chest over its text, the two centred in the band.
    const float grown = kChestSize * kChestGrowth;
    const float fit = std::clamp((band - kClaimGap - kClaimHeight) / grown, 0.5f, 1.0f);
    const float group = grown * fit + kClaimGap + kClaimHeight;
    const float groupTop = top + std::max(0.0f, band - group) * 0.5f;
    l.chestWaitScale = kChestGrowth * fit;
    l.chestWaitY = groupTop + grown * fit / 2;
    l.claimY = groupTop + grown * fit + kClaimGap + kClaimHeight / 2;
    return l;
}

SuccessPopup* SuccessPopup::Current() { return current_.Get(); }

UICounter* SuccessPopup::GetAreaProgressBar() const { return areaProgressBar.Get(); }
UICounter* SuccessPopup::GetRewardProgressBar() const { return rewardProgressBar.Get(); }

void SuccessPopup::LayOut() {
    const auto* rt = gameObject().GetBehaviour<engine::RectTransform>();
    const float height = rt && rt->size().y > 0 ? rt->size().y : 2340.0f;
    // The wall's lamps and clocks hang under the top bar; the title keeps below them.
    float clearTop = 0;
    const engine::Vec2 screen = engine::Canvas::screenSize();
    AreaManager* areas = AreaManager::instance();
    if (Area* area = areas ? areas->currentArea.Get() : nullptr; area && screen.y > 0) {
        for (const engine::Rect& r : area->DecorationScreenRects(screen)) {
            if (r.y < screen.y / 3) clearTop = std::max(clearTop, r.yMax() / CanvasScale(gameObject()));
        }
    }
    layout = SuccessPopupLayout::For(height, clearTop);
    using L = SuccessPopupLayout;
    if (GameObject* block = content.Get()) {
        PlaceFromTop(block, 0, layout.blockTop);
        block->transform().SetLocalScale({layout.blockScale, layout.blockScale, 1});
    }
    // The chest at the tier bar's end, as big as the card around it.
    if (engine::Button* chest = rewardButton.Get()) {
        GameObject* box = &chest->gameObject();
        PlaceFromTop(box, L::kChestX * layout.blockScale,
                     layout.blockTop + (L::kCardY - L::kChestAboveCard) * layout.blockScale);
        box->transform().SetLocalScale({layout.blockScale, layout.blockScale, 1});
    }
    PlaceFromTop(chestWaitPoint.Get(), 0, layout.chestWaitY);
    PlaceFromTop(tapToClaimText.Get(), 0, layout.claimY);
}

void SuccessPopup::Start() {
    current_ = this;
    LayOut();
    // 1. Behind the HUD's own elements; the bonus-word button rests; no clicks get through.
    gameObject().SetAsFirstSibling();
    UIManager* ui = UIManager::instance();
    if (ui) {
        ui->SetActiveBonusWordButton(false);
        ui->SetClickBlockActive(true);
    }
    // 2. The chest, closed and not pressable yet; the area's picture.
    if (engine::Button* chest = rewardButton.Get()) chest->SetInteractable(false);
    if (engine::Image* box = boxImage.Get()) box->SetSprite(boxCloseSprite);
    if (engine::Image* area = currentAreaIcon.Get()) {
        if (AreaManager* areas = AreaManager::instance()) area->SetSprite(areas->GetCurrentAreaBackgroundSprite());
    }
    // 3. The bars at their values before this level's rewards, which were decided
    // (and saved) when the level completed.
    const std::optional<LevelRewards> decided = LevelRewards::TakeOrDecide(false);
    if (decided) {
        if (engine::Text* title = areaTitle.Get()) title->SetText("AREA " + std::to_string(decided->areaIndex));
        if (UICounter* bar = areaProgressBar.Get()) bar->InitializeCounter(decided->areaProgress, decided->areaCapacity);
        if (UICounter* bar = rewardProgressBar.Get()) bar->InitializeCounter(decided->tierProgress, decided->tierCapacity);
    }
    // 4. The fanfare, the rewards, the title, the first reward.
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySuccessSound();
    SetRewards(decided.value_or(LevelRewards{}));
    if (RewardManager* rewards = RewardManager::instance()) {
        engine::Handle<SuccessPopup> self(this);
        rewardCompleteListener_ = rewards->OnRewardComplete.Add([self] {
            if (SuccessPopup* popup = self.Get()) popup->ShowNextReward();
        });
    }
    if (TextWaveAnimation* title = animatedText.Get()) title->SetText(kTitle);
    ShowNextReward();
}

void SuccessPopup::OnDestroy() {
    Unsubscribe();
    // Cleared only when it still points here: a newer popup may have started and taken the place
    // before this one is destroyed.
    if (current_.Get() == this) current_.Reset();
}

void SuccessPopup::Unsubscribe() {
    // An id of 0 means not subscribed, so the second call, from OnDestroy after the queue ran out,
    // does nothing.
    if (!rewardCompleteListener_) return;
    if (RewardManager* rewards = RewardManager::instance()) rewards->OnRewardComplete.Remove(rewardCompleteListener_);
    rewardCompleteListener_ = 0;
}

void SuccessPopup::SetRewards(const LevelRewards& decided) {
    // The rewards are queued and credited already; the popup shows them in their order.
    progressionRewardTurn = decided.progressionRewardTurn;
    rewardProgressWillComplete = decided.rewardProgressWillComplete;
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->ClearFoundWordsBag();
    // Events that ended while the level was played rest their buttons.
    EventManager* events = EventManager::instance();
    UIManager* ui = UIManager::instance();
    if (!events || !ui) return;
    for (const TimedEvent& e : events->GetActiveEvents()) {
        if (!events->IsEventActive(e)) ui->DisableEventButton(ui->GetEventButton(int(e.occuranceType)));
    }
}

void SuccessPopup::ShowNextReward() {
    RewardManager* rewards = RewardManager::instance();
    if (rewards && rewards->IsThereAnotherRewardOnQueue()) {
        ++rewardCounter;
        nextPending_ = true;
        // While finishing, the loop in FinishPayouts takes it: no wait and no recursion.
        if (finishing_) return;
        engine::Handle<SuccessPopup> self(this);
        nextCall_ = Tweens::DelayedCall(kNextRewardWait, [self] {
            if (SuccessPopup* popup = self.Get()) popup->ShowQueuedReward();
        });
        nextCall_.SetTarget(&gameObject());
        return;
    }
    Unsubscribe();
    tapToContinue = true;
    if (GameObject* text = tapToContinueText.Get()) text->SetActive(true);
    Hide(false);
}

void SuccessPopup::ShowQueuedReward() {
    if (!nextPending_) return;
    nextPending_ = false;
    if (rewardProgressWillComplete && rewardCounter == progressionRewardTurn) {
        rewardProgressWillComplete = false;
        // Cut short, the chest is not shown: its gift comes at once.
        if (finishing_) StartTierGift();
        else ShowProgressReward();
    } else if (RewardManager* rm = RewardManager::instance()) {
        rm->ShowNextReward();
    }
}

void SuccessPopup::FinishPayouts() {
    if (closed_ || tapToContinue) return;
    RewardManager* rewards = RewardManager::instance();
    if (!rewards) return;
    finishing_ = true;
    nextCall_.Kill();
    // A chest still on its way to the middle: it lands and opens now.
    if (sequence.IsActive() && !waitingForClick) sequence.Complete();
    if (waitingForClick) ProgressRewardOnClick();
    // Each round lands one item or starts one reward; a few dozen at most, the bound
    // only keeps a broken item from spinning here.
    for (int round = 0; round < 1000; ++round) {
        if (!rewards->currentItemSequences.empty()) {
            rewards->FastForwardCurrentSequence();
        } else if (nextPending_) {
            ShowQueuedReward();
        } else {
            break;
        }
    }
    // Copies still flying after their main item landed hand over what they carry.
    for (RewardItem* item : scene().FindObjectsOfType<RewardItem>(true)) {
        if (item->InFlight()) item->CompleteAnimation();
    }
    if (UICounter* bar = areaProgressBar.Get()) bar->Settle();
    if (UICounter* bar = rewardProgressBar.Get()) bar->Settle();
    if (UIManager* ui = UIManager::instance()) {
        ui->SettleCoinCounter();
        if (UICounter* coins = ui->coinCounter.Get()) coins->Settle();
    }
}

// Brings the chest to the middle and leaves the gift in the queue. Nothing more is shown until
// ProgressRewardOnClick calls ShowNextReward.
void SuccessPopup::ShowProgressReward() {
    engine::Button* chest = rewardButton.Get();
    if (!chest) {
        // No chest to tap: the gift flies at once.
        if (RewardManager* rm = RewardManager::instance()) rm->ShowNextReward();
        return;
    }
    GameObject* box = &chest->gameObject();
    box->SetActive(true);
    box->SetAsLastSibling();
    // The glow behind the chest's picture.
    if (scene().HasTemplate("Rewards/ChestGlow")) {
        if (GameObject* glow = scene().Instantiate("Rewards/ChestGlow", box)) {
            glow->SetAsFirstSibling();
            glowParticle = glow;
        }
    }
    const float s = CanvasScale(*box);
    // The middle of the screen serves when the scene has no wait point.
    engine::Vec2 wait = engine::Canvas::screenSize() * 0.5f;
    if (GameObject* point = chestWaitPoint.Get()) {
        if (auto* rt = point->GetBehaviour<engine::RectTransform>()) wait = rt->GetScreenRect().center();
    }
    const float z = box->transform().position().z;
    // A third of its growth on the jump, the rest once it is there.
    const float grown = layout.chestWaitScale;
    engine::Handle<SuccessPopup> self(this);
    sequence = Tweens::NewSequence();
    sequence.SetTarget(box);
    // With a chestWaitScale of 2.4 the chest reaches 0.8 during the jump and 2.4 in the callback.
    // Scale and jump run together, so the callback comes after the longer one, at 0.6 seconds.
    sequence.Append(Tweens::Scale(box, grown / 3, 0.6f).SetEase(Ease::OutBack));
    sequence.Join(Tweens::Jump(box, {wait.x, wait.y, z}, 5 * s, 1, 0.5f));
    sequence.AppendCallback([self] {
        SuccessPopup* popup = self.Get();
        if (!popup) return;
        if (engine::Image* m = popup->mask.Get()) engine::UiTweens::Fade(m, 0.75f, 0.2f);
        GameObject* chestObject = popup->rewardButton.Get() ? &popup->rewardButton.Get()->gameObject() : nullptr;
        if (!chestObject) return;
        const float grown = popup->layout.chestWaitScale;
        Tweens::Scale(chestObject, engine::Vec3{grown, grown, 1}, 0.5f).SetEase(Ease::InSine);
        if (GameObject* claim = popup->tapToClaimText.Get()) claim->SetActive(true);
        // The chest bobs while it waits: up 30, back, a squish, a rest; 30 times.
        GameObject* picture = popup->boxImage.Get() ? &popup->boxImage.Get()->gameObject() : chestObject;
        // Each round returns to this height and to scale 1, so the rounds do not drift. One round
        // takes 0.4 + 0.25 + 0.12 + 0.12 + 0.5 = 1.39 seconds, and 30 of them about 42.
        const float y = picture->transform().localPosition().y;
        popup->jumpSequence = Tweens::NewSequence();
        popup->jumpSequence.SetTarget(picture);
        popup->jumpSequence.Append(Tweens::LocalMoveY(picture, y + 30, 0.4f).SetEase(Ease::OutQuad));
        popup->jumpSequence.Append(Tweens::LocalMoveY(picture, y, 0.25f).SetEase(Ease::InQuad));
        popup->jumpSequence.Append(Tweens::Scale(picture, {1.12f, 0.86f, 1}, 0.12f));
        popup->jumpSequence.Append(Tweens::Scale(picture, {1, 1, 1}, 0.12f));
        popup->jumpSequence.AppendInterval(0.5f);
        popup->jumpSequence.SetLoops(30);
        if (engine::Button* b = popup->rewardButton.Get()) b->SetInteractable(true);
        popup->currentWaitingButton = popup->rewardButton;
        // Set only once the chest has landed. A tap during the jump therefore goes to the
        // fast-forward branch of ClickToFastForward and does not open the chest.
        popup->waitingForClick = true;
    });
}

void SuccessPopup::ProgressRewardOnClick() {
    if (!waitingForClick) return;  // the tap that pressed it is also the button's own click
    waitingForClick = false;
    currentWaitingButton.Reset();
    if (GameObject* glow = glowParticle.Get()) scene().Destroy(glow);
    glowParticle.Reset();
    if (engine::Image* box = boxImage.Get()) box->SetSprite(boxOpenSprite);
    if (GameObject* claim = tapToClaimText.Get()) claim->SetActive(false);
    if (engine::Image* m = mask.Get()) engine::UiTweens::Fade(m, 0, 0.5f);
    jumpSequence.Complete();
    if (engine::Button* chest = rewardButton.Get()) {
        chest->SetInteractable(false);
        GameObject* box = &chest->gameObject();
        const float s = CanvasScale(*box);
        Sequence sink = Tweens::NewSequence();
        sink.SetTarget(box);
        sink.AppendInterval(0.5f);
        sink.Append(Tweens::MoveY(box, box->transform().position().y - 300 * s, 1.0f));
        if (engine::Image* picture = boxImage.Get()) sink.Join(engine::UiTweens::Fade(picture, 0, 1.0f));
        engine::Handle<GameObject> handle(box);
        sink.AppendCallback([handle] {
            if (GameObject* o = handle.Get()) o->SetActive(false);
        });
    }
    StartTierGift();
}

void SuccessPopup::StartTierGift() {
    // The tier bar starts the next tier once its gift is out.
    PlayerData* profile = PlayerData::instance();
    RewardManager* rewards = RewardManager::instance();
    if (UICounter* bar = rewardProgressBar.Get(); bar && profile && rewards) {
        bar->InitializeCounter(rewards->GetProgressBarAmount(), profile->GetCurrentRewardProgressCapacity());
    }
    if (rewards) rewards->ShowNextReward();
}

void SuccessPopup::Update() {
    if (engine::Input::Get().GetMouseButtonDown(0)) ClickToFastForward();
}

void SuccessPopup::ClickToFastForward() {
    if (waitingForClick) {
        if (engine::Button* button = currentWaitingButton.Get()) {
            button->Press();
            // A button without our listener (a test scene) still opens the chest.
            if (waitingForClick) ProgressRewardOnClick();
            return;
        }
    }
    if (tapToContinue) {
        Hide(true);
        return;
    }
    FinishPayouts();
}

// Forced, it closes at once and cancels the timer; otherwise it starts the timer. The forced case
// is handled before closing_ is checked, so a tap still works while the timer runs.
void SuccessPopup::Hide(bool forceHideImmediate) {
    if (closed_) return;
    rewardCounter = 0;
    progressionRewardTurn = 3;
    if (forceHideImmediate) {
        hideCall_.Kill();
        Close();
        return;
    }
    // Keeps a second call from starting another timer.
    if (closing_) return;
    closing_ = true;
    engine::Handle<SuccessPopup> self(this);
    hideCall_ = Tweens::DelayedCall(kHideWait, [self] {
        if (SuccessPopup* popup = self.Get()) popup->Close();
    });
    hideCall_.SetTarget(&gameObject());
}

void SuccessPopup::Close() {
    // The timer and a tap can both lead here, so the flag makes sure that the return to the menu
    // happens once.
    if (closed_) return;
    closed_ = true;
    if (GameObject* text = tapToContinueText.Get()) text->SetActive(false);
    if (UIManager* ui = UIManager::instance()) {
        // Gives back the button that Start switched off.
        ui->SetActiveBonusWordButton(true);
        ui->SuccesPopupToMenu();
    }
    scene().Destroy(&gameObject(), 0.01f);
}

}  // namespace Qorbin
