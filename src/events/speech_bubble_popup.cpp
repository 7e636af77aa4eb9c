/*
 * Shows one step's rewards in a bubble placed by a gift, and keeps the row of gifts matched to
 * what is earned and paid. The owner supplies buttons, positions, rewards and steps, then calls
 * Set, which sizes the per-step flags that later calls read. CheckRewardButtons lights steps as
 * progress grows, while ShowNextPack pays them through GiveReward up to maxRewardIndex, a limit
 * the owner sets separately. ShowPack and ShowPackSingle fill the bubble, then let PointAt move
 * it. Paying advances latestClaimedReward, and ShowPack ignores steps at or below it.
 */
#include "events/speech_bubble_popup.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/event_manager.h"
#include "events/i_event_dialog.h"
#include "progression/reward_manager.h"
#include "ui/palette.h"
#include "ui/ui_element_animator.h"

namespace Qorbin {

using engine::GameObject;

namespace {
// The gap runs from centre to centre, so neighbouring icons stand 150 - 96 = 54 units apart.
constexpr float kIconSize = 96, kIconGap = 150;
constexpr float kTickReach = 132;  // the pointer's tip from the bubble's centre, in bubble units
constexpr const char* kSideTick = "Sprites/Events/bubble_tip_side";  // the pointer facing right
constexpr engine::Vec2 kTickSize{60, 40};                           // the pointer facing down

// Null when the button is gone or carries no animator, so callers test the result before using it.
UIElementAnimator* AnimatorOf(const engine::Handle<engine::Button>& button) {
    engine::Button* b = button.Get();
    return b ? b->gameObject().GetBehaviour<UIElementAnimator>() : nullptr;
}
}  // namespace

// The two enums number their values differently, so a cast would not do: Diamond is 0 but Gem is
// 4, and 0 as a booster means Hint. Hint itself goes through the default, as does a value outside
// the enum.
SpeechBubble_Popup::BoosterType SpeechBubble_Popup::ConvertEventRewardToBooster(EventStepReward::RewardType type) {
    switch (type) {
        case EventStepReward::RewardType::TargettedHint: return BoosterType::TargetedHint;
        case EventStepReward::RewardType::SpellingBees: return BoosterType::TastyLetter;
        case EventStepReward::RewardType::Rocket: return BoosterType::Rocket;
        case EventStepReward::RewardType::Diamond: return BoosterType::Gem;
        default: return BoosterType::Hint;
    }
}

// Call once, after the buttons are added: the flags and ticks are appended, not reset. Every
// button needs its tick as first child, because ticks are found by step index and a missing one
// would shift those after it. Set(5, 1, 3) ticks steps 0 and 1, makes 2 and 3 glow and leaves 4
// unearned.
void SpeechBubble_Popup::Set(int rewardAmount, int latestClaimed, int latestActivatedReward) {
    for (int i = 0; i < rewardAmount; ++i) {
        rewardButtonsEnabled.push_back(false);
        engine::Button* b = i < int(rewardButtons.size()) ? rewardButtons[i].Get() : nullptr;
        if (b && b->gameObject().childCount() > 0) rewardButtonsTicks.emplace_back(b->gameObject().child(0));
    }
    latestClaimedReward = latestClaimed;
    for (int i = 0; i <= latestActivatedReward && i < int(rewardButtonsEnabled.size()); ++i) {
        rewardButtonsEnabled[i] = true;
        if (i <= latestClaimed) {
            ShowTick(i, true);
            ToggleGlow(i, false);
        } else {
            ToggleGlow(i, true);
        }
    }
}

// Pays one step per call. With step 1 claimed and maxRewardIndex 3, two calls pay steps 2 and 3,
// the second also changes the dialog's button, and a third returns false. Until SetMaxReward is
// called the limit is -1 and nothing is paid.
bool SpeechBubble_Popup::ShowNextPack() {
    if (latestClaimedReward >= maxRewardIndex) return false;
    GiveReward(latestClaimedReward + 1);
    if (latestClaimedReward == maxRewardIndex && dialog) dialog->SetButtonTextToPlay();
    return true;
}

void SpeechBubble_Popup::GiveReward(int index) {
    RewardManager* rewards = RewardManager::instance();
    if (rewards && index >= 0 && index < int(rewardsData.size())) {
        RewardManager::Reward reward;
        // All items of the step are gathered into one Reward, so the step enters the queue as a
        // single entry.
        for (const EventStepReward& r : rewardsData[index]) {
            RewardManager::AddRewardItemToReward(reward, RewardManager::RewardType(EventManager::ConvertToRewardType(r)),
                                                 r.amount);
        }
        reward.counterSpawnedCoin = false;
        reward.randomPositions = true;
        rewards->AddReward(reward);
        rewards->ShowAllRewardItems();
    }
    // The claim is recorded even when there was no manager or no reward data, so ShowNextPack
    // moves on to the following step. The dialog is told last, when this object's own state is
    // already up to date.
    latestClaimedReward = index;
    ShowTick(index, true);
    ToggleGlow(index, false);
    if (dialog) dialog->SetLatestClaimedReward(index);
}

void SpeechBubble_Popup::ShowPack(int index) {
    // As latestClaimedReward starts at -1, this also turns away negative indexes before the next
    // line uses the index as a subscript.
    if (index <= latestClaimedReward) return;
    if (index < int(rewardButtonsEnabled.size()) && rewardButtonsEnabled[index]) return;
    if (index < 0 || index >= int(packPosList.size())) return;
    Activate();
    FillBubble(index);
    if (GameObject* gift = packPosList[index].Get()) {
        // A position without an entry in packBelow gets its bubble above the gift.
        PointAt(*gift, index < int(packBelow.size()) && packBelow[std::size_t(index)]);
    }
}

// Works in screen pixels, then converts the move to world units. If a rectangle is missing or has
// no width, the bubble stays where it was.
void SpeechBubble_Popup::PointAt(GameObject& gift, bool below) {
    GameObject* bubble = bubbleParent.Get();
    auto* rt = bubble ? bubble->GetBehaviour<engine::RectTransform>() : nullptr;
    const auto* giftRt = gift.GetBehaviour<engine::RectTransform>();
    if (!rt || !giftRt) return;
    const engine::Vec2 screen = engine::Canvas::screenSize();
    const engine::Rect b = rt->GetScreenRect(), g = giftRt->GetScreenRect();
    const float local = rt->rect().width;
    if (b.width <= 0 || local <= 0 || screen.x <= 0) return;
    const float pxPerUnit = b.width / local;                                 // screen pixels per bubble unit
    // Assumes the same scale on both axes. A bubble 600 units wide at scale 0.01 that covers 300
    // pixels gives 0.5 pixels per unit and 0.02 world units per pixel.
    const float worldPerPx = local * bubble->transform().lossyScale().x / b.width;
    const float margin = 16 * screen.x / 1080;
    GameObject* pointer = tick.Get();
    // The pointer's reach past the bubble's edge, in screen pixels.
    const float tip = pointer ? (kTickReach - b.height / 2 / pxPerUnit) * pxPerUnit : 0;
    float cx, cy;
    if (hover) {
        // To the gift's left, level with it, the pointer turned towards it.
        cx = g.x - tip - b.width / 2;
        cy = g.y + g.height / 2;
    } else {
        cx = g.x + g.width / 2;
        // Screen y grows upwards. At 0.5 pixels per unit, a bubble 100 pixels high has a tip of 66
        // - 50 = 16, so over a gift whose top is at 480 its centre goes to 480 + 16 + 50 = 546,
        // which is 132 units above the gift.
        cy = below ? g.y - tip - b.height / 2 : g.y + g.height + tip + b.height / 2;
    }
    // Inside the dialog's panel (the bubble's parent) and the screen.
    engine::Rect area{0, 0, screen.x, screen.y};
    if (const auto* panel = bubble->parent() ? bubble->parent()->GetBehaviour<engine::RectTransform>() : nullptr) {
        const engine::Rect p = panel->GetScreenRect();
        const float x0 = std::max(area.x, p.x), y0 = std::max(area.y, p.y);
        const float x1 = std::min(area.x + area.width, p.x + p.width), y1 = std::min(area.y + area.height, p.y + p.height);
        // The panel limits the bubble only if the bubble fits in its visible part with both
        // margins; otherwise the whole screen remains the limit.
        if (x1 - x0 >= b.width + 2 * margin && y1 - y0 >= b.height + 2 * margin) area = {x0, y0, x1 - x0, y1 - y0};
    }
    // std::clamp needs a lower bound no greater than the upper one. The inner max ensures that
    // when the area is too narrow, and the bubble then keeps to the left margin.
    cx = std::clamp(cx, area.x + b.width / 2 + margin, std::max(area.x + b.width / 2 + margin, area.x + area.width - b.width / 2 - margin));
    cy = std::clamp(cy, area.y + b.height / 2 + margin, std::max(area.y + b.height / 2 + margin, area.y + area.height - b.height / 2 - margin));
    const float dx = cx - (b.x + b.width / 2), dy = cy - (b.y + b.height / 2);
    const engine::Vec3 at = bubble->transform().position();
    // Shifting by the difference between centres, instead of setting the centre directly, gives
    // the right place wherever the bubble's pivot lies.
    bubble->transform().SetPosition({at.x + dx * worldPerPx, at.y + dy * worldPerPx, at.z});
    if (pointer) {
        if (auto* tickRt = pointer->GetBehaviour<engine::RectTransform>()) {
            const float halfW = local / 2 - 40, halfH = rt->rect().height / 2 - 40;
            if (hover) {
                // A pointer drawn facing the gift, not one turned a quarter: the software
                // renderer blits a quad turned by 90 degrees as if it were not turned.
                if (auto* image = pointer->GetBehaviour<engine::Image>(); image && image->sprite() != kSideTick) {
                    image->SetSprite(kSideTick);
                    // Width and height are swapped for the side sprite, 40 by 60. The sprite test
                    // above makes this happen once, not on each showing.
                    tickRt->SetSizeDelta({kTickSize.y, kTickSize.x});
                }
                tickRt->SetAnchoredPosition({local / 2 + 8, std::clamp((g.y + g.height / 2 - cy) / pxPerUnit, -halfH, halfH)});
                pointer->transform().SetLocalRotation(0);
            } else {
                // Measured from the clamped centre, so the pointer still follows the gift when the
                // screen edge has pushed the bubble aside. With the gift at 60, the bubble at 170
                // and 0.5 pixels per unit, x is -220. The limit keeps it 40 units from the
                // bubble's ends.
                const float x = std::clamp((g.x + g.width / 2 - cx) / pxPerUnit, -halfW, halfW);
                // The pointer is placed by its middle: 112 plus half its height of 40 brings the
                // tip to 132. Under a gift it sits on the top edge and is turned to face up.
                tickRt->SetAnchoredPosition({x, below ? kTickReach - 20 : -(kTickReach - 20)});
                pointer->transform().SetLocalRotation(below ? 180 : 0);
            }
        }
    }
}

void SpeechBubble_Popup::Update() {
    GameObject* bubble = bubbleParent.Get();
    if (!bubble || !bubble->activeSelf()) return;
    const engine::Input& input = engine::Input::Get();
    if (!input.GetMouseButtonDown()) return;
    auto* rt = bubble->GetBehaviour<engine::RectTransform>();
    if (rt && rt->ContainsScreenPoint(input.mousePosition())) return;
    // Only the bubble object is hidden; its icons stay until the next FillBubble or Deactivate
    // destroys them.
    bubble->SetActive(false);
}

// Unlike ShowPack, this shows claimed and earned steps too, and the index picks only the rewards,
// not the place.
void SpeechBubble_Popup::ShowPackSingle(int index) {
    Activate();
    FillBubble(index);
    if (GameObject* first = packPosList.empty() ? nullptr : packPosList[0].Get()) PointAt(*first, false);
}

// Old icons are removed before the index is checked, so a step without data leaves the bubble
// empty and its active state unchanged.
void SpeechBubble_Popup::FillBubble(int index) {
    for (auto& icon : currentShowingRewards) {
        if (GameObject* o = icon.Get()) scene().Destroy(o);
    }
    currentShowingRewards.clear();
    if (index < 0 || index >= int(rewardsData.size())) return;
    for (const EventStepReward& r : rewardsData[index]) AddReward(ConvertEventRewardToBooster(r.rewardType), r.amount);
    if (GameObject* bubble = bubbleParent.Get()) bubble->SetActive(true);
}

// Looks for the highest enabled step and unlocks at most the one after it. With requirements 10
// and 25 and progress 30, the first call unlocks step 0 and the second step 1. Before Set there
// are no flags, so nothing happens.
void SpeechBubble_Popup::CheckRewardButtons(float current) {
    int a = -1;
    for (int i = 0; i < int(rewardButtonsEnabled.size()); ++i) {
        if (rewardButtonsEnabled[i]) a = i;
    }
    const int next = a + 1;
    if (next < int(rewardButtonsEnabled.size()) && next < int(eventStepDatas.size()) &&
        current >= float(eventStepDatas[next].requirement)) {
        UnlockReward(next);
    }
}

void SpeechBubble_Popup::UnlockReward(int index) {
    if (index < 0) return;
    // Set even if the step has no button, so that CheckRewardButtons can go on to the next one.
    // maxRewardIndex is not raised here, so unlocking alone does not let ShowNextPack pay the
    // step.
    if (index < int(rewardButtonsEnabled.size())) rewardButtonsEnabled[index] = true;
    if (index >= int(rewardButtons.size())) return;
    if (UIElementAnimator* animator = AnimatorOf(rewardButtons[index])) animator->PunchScale();
    ToggleGlow(index, true);
}

// Only the glow goes; the step stays enabled, so ShowPack still ignores it and CheckRewardButtons
// does not light it again.
void SpeechBubble_Popup::DisableRewardButton(int index) { ToggleGlow(index, false); }

void SpeechBubble_Popup::Activate() {
    if (engine::Image* bg = bgImg.Get()) bg->gameObject().SetActive(true);
    if (GameObject* t = tick.Get()) t->SetActive(true);
}

// Leaves bubbleParent's own active state alone.
void SpeechBubble_Popup::Deactivate() {
    if (engine::Image* bg = bgImg.Get()) bg->gameObject().SetActive(false);
    if (GameObject* t = tick.Get()) t->SetActive(false);
    for (auto& icon : currentShowingRewards) {
        if (GameObject* o = icon.Get()) scene().Destroy(o);
    }
    currentShowingRewards.clear();
}

void SpeechBubble_Popup::AddReward(BoosterType type, int amount) {
    GameObject* bubble = bubbleParent.Get();
    if (!bubble) return;
    const std::string* sprite = type == BoosterType::TargetedHint ? &targetedHint
                                : type == BoosterType::TastyLetter ? &tastyLetter
                                : type == BoosterType::Rocket      ? &rocket
                                : type == BoosterType::Gem         ? &gem
                                                                   : &hint;
    auto* rt = engine::RectTransform::Create(scene(), "bubbleReward", bubble);
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {kIconSize, kIconSize});
    auto* icon = rt->gameObject().AddBehaviour<engine::Image>();
    icon->SetSprite(*sprite);
    icon->preserveAspect = true;
    // Keeps the icon from taking presses meant for what lies under it.
    icon->raycastTarget = false;
    auto* label = engine::RectTransform::Create(scene(), "bubbleRewardAmount", &rt->gameObject());
    label->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -62}, {140, 44});
    auto* text = label->gameObject().AddBehaviour<engine::Text>();
    text->fontSize = 38;
    text->hAlign = engine::HAlign::Center;
    text->vAlign = engine::VAlign::Middle;
    text->SetColor(Palette::kChocolate);
    text->SetText(std::string("x").append(std::to_string(amount)));
    currentShowingRewards.emplace_back(&rt->gameObject());
    // The icons stand in a centred row.
    const int n = int(currentShowingRewards.size());
    // Each new icon moves the row's centre, so all are placed again: two stand at -75 and 75,
    // three at -150, 0 and 150.
    for (int i = 0; i < n; ++i) {
        if (GameObject* o = currentShowingRewards[i].Get()) {
            o->GetBehaviour<engine::RectTransform>()->SetAnchoredPosition({(float(i) - float(n - 1) / 2) * kIconGap, 14});
        }
    }
}

void SpeechBubble_Popup::ShowTick(int index, bool show) {
    // Checked against the ticks' own count, which is smaller than the number of steps when a
    // button is missing.
    if (index < 0 || index >= int(rewardButtonsTicks.size())) return;
    if (GameObject* t = rewardButtonsTicks[index].Get()) t->SetActive(show);
}

void SpeechBubble_Popup::ToggleGlow(int index, bool on) {
    if (index < 0 || index >= int(rewardButtons.size())) return;
    if (UIElementAnimator* animator = AnimatorOf(rewardButtons[index])) animator->TogglePermanentParticle(on);
}

}  // namespace Qorbin
