// The trees of the two collection events' dialogs (UIPrefabs::deliciousWeekPopup,
// UIPrefabs::wonderfulWeekendPopup): a dimming backdrop and a cream panel with the
// event's banner and title, its collectible, the countdown, the bar with its
// gifts, the reward bubble, the description and the button. The panel is 1240
// units tall, so it fits a tablet's 1440-unit canvas as it is.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "events/delicious_week_dialog.h"
#include "events/event_manager.h"
#include "events/speech_bubble_popup.h"
#include "events/wonderful_weekend_dialog.h"
#include "ui/dialog_parts.h"
#include "ui/palette.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_prefabs.h"
#include "ui/ui_segmented_counter.h"

namespace Qorbin {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;
namespace P = Palette;
using DialogParts::Picture;
using DialogParts::Label;
using DialogParts::PushButton;

constexpr float kPanelW = 980, kPanelH = 1240;
constexpr float kBarW = 760, kBarY = -110;
constexpr float kGiftSize = DialogParts::kCloseSize;  // a finger's target, as every dialog control
constexpr float kGiftPitch = kGiftSize + 16;          // the least distance between gifts in a row
constexpr float kGiftRise = 120;                      // a gift's centre above or below the bar's

// A UI object centred on its parent.
constexpr auto Box = &RectTransform::CreateCentred;

// What both dialogs have: backdrop, panel, banner, title, collectible, countdown, close.
struct Frame {
    RectTransform* root;
    GameObject* panel;
    engine::Text* title;
    engine::Image* collectible;
    engine::Text* timeLeft;
    engine::Button* close;
};

Frame BuildFrame(Scene& s, GameObject* parent, const char* name, const std::string& banner, const std::string& item,
                 engine::Color accent) {
    Frame f{};
    f.root = DialogParts::ModalRoot(s, name, parent);

    f.panel = &Box(s, "panel", &f.root->gameObject(), {0, 0}, {kPanelW, kPanelH})->gameObject();
    auto* panel = f.panel->AddBehaviour<engine::Image>();
    panel->SetSprite("Sprites/UI/panel");
    panel->type = engine::Image::Type::Sliced;
    panel->border = {64, 64, 64, 64};
    Picture(s, "banner", f.panel, {0, 560}, {940, 250}, banner);
    f.title = Label(s, "title", f.panel, {0, 548}, {760, 110}, 74, P::kCreamLight);
    f.title->outline.width = 5;
    f.title->outline.color = P::kChocolateDark;
    // The countdown under the banner, the collectible under it: a gift's bubble
    // may cover the picture for a moment, never the time left.
    f.collectible = Picture(s, "collectibleIcon", f.panel, {0, 225}, {200, 200}, item);
    auto* timer = Picture(s, "timer", f.panel, {0, 388}, {380, 76}, "Sprites/UI/toast", accent);
    timer->preserveAspect = false;
    Picture(s, "timerIcon", &timer->gameObject(), {-150, 2}, {52, 52}, "Sprites/Events/clock");
    f.timeLeft = Label(s, "timeRemainingText", &timer->gameObject(), {22, 2}, {300, 70}, 44, P::kCreamLight);
    f.close = DialogParts::CloseButton(s, f.panel, {kPanelW / 2 - 75, kPanelH / 2 - 75});
    return f;
}

// The bubble: hidden until a gift is pressed; a pointer under it.
SpeechBubble_Popup* BuildBubble(Scene& s, GameObject* panel, Vec2 at) {
    // The behaviour sits on the panel and not on bubbleParent, because bubbleParent is switched
    // off below while the behaviour has to stay reachable for the gifts' presses.
    auto* bubble = panel->AddBehaviour<SpeechBubble_Popup>();
    RectTransform* rt = Box(s, "bubbleParent", panel, at, {330, 190});
    auto* bg = Picture(s, "bubbleBackground", &rt->gameObject(), {0, 0}, {330, 190}, "Sprites/Events/bubble");
    bg->preserveAspect = false;
    // The background's lower edge is at -95 and the 40-unit tip spans -132 to -92, so the two
    // overlap by 3 units and show no gap.
    auto* tip = Picture(s, "bubbleTick", &rt->gameObject(), {0, -112}, {60, 40}, "Sprites/Events/bubble_tip");
    bubble->bubbleParent = &rt->gameObject();
    bubble->bgImg = bg;
    bubble->tick = &tip->gameObject();
    rt->gameObject().SetActive(false);
    return bubble;
}

// A gift: its tick is its first child; the glow behind it is its permanent particle.
engine::Button* Gift(Scene& s, const std::string& name, GameObject* parent, Vec2 at, float size, const std::string& label) {
    auto* glow = Picture(s, name + "Glow", parent, at, {size * 1.9f, size * 1.9f}, "Sprites/Rewards/chest_glow");
    glow->gameObject().SetActive(false);
    engine::Button* gift = PushButton(s, name, parent, at, {size, size}, "Sprites/Events/gift_box");
    gift->gameObject().GetBehaviour<engine::Image>()->preserveAspect = true;
    auto* tick = Picture(s, name + "Tick", &gift->gameObject(), {size * 0.3f, -size * 0.28f}, {size * 0.55f, size * 0.55f},
                     "Sprites/Events/tick");
    tick->gameObject().SetActive(false);
    if (!label.empty()) {
        // The count it needs, on the box's foot, so a row of gifts takes no more room than the boxes.
        engine::Text* need = DialogParts::BoldLabel(s, name + "Need", &gift->gameObject(), {0, -size * 0.5f + 4},
                                                    {size, 44}, 38, P::kCreamLight, label);
        need->outline.width = 4;
        need->outline.color = P::kChocolateDark;
    }
    auto* animator = gift->gameObject().AddBehaviour<UIElementAnimator>();
    animator->permanentParticle = &glow->gameObject();
    return gift;
}

engine::Text* Description(Scene& s, GameObject* panel, float y) {
    engine::Text* t = Label(s, "decription", panel, {0, y}, {860, 120}, 44, P::kChocolate);
    t->wrap = true;
    t->autoSize = true;
    return t;
}

engine::Button* Continue(Scene& s, GameObject* panel, engine::Text*& caption) {
    engine::Button* b = DialogParts::CaptionButton(s, "continueButton", panel, {0, -520}, "Continue", &caption);
    caption->gameObject().SetName("buttonText");
    return b;
}

// A plain bar: track, fill, optional text.
engine::Slider* Track(Scene& s, const std::string& name, GameObject* parent, Vec2 at, float width, const char* fillSprite) {
    // The slider lives on this back object, so callers can add further behaviours to the bar or
    // parent objects to it through the returned slider. Neither image takes presses and the slider
    // is not interactable: the bar only displays.
    RectTransform* back = Box(s, name, parent, at, {width, 60});
    auto* track = back->gameObject().AddBehaviour<engine::Image>();
    track->SetSprite("Sprites/UI/bar_back");
    track->type = engine::Image::Type::Sliced;
    track->border = {24, 0, 24, 0};
    track->raycastTarget = false;
    auto* slider = back->gameObject().AddBehaviour<engine::Slider>();
    slider->SetInteractable(false);
    RectTransform* fillRt = Box(s, name + "Fill", &back->gameObject(), {0, 0}, {width, 60});
    auto* fill = fillRt->gameObject().AddBehaviour<engine::Image>();
    fill->SetSprite(fillSprite);
    fill->type = engine::Image::Type::Sliced;
    fill->border = {24, 0, 24, 0};
    fill->raycastTarget = false;
    // Clears the size given at creation before the slider takes the rect over, so the fill's
    // extent comes from the slider alone.
    fillRt->SetSizeDelta({0, 0});
    slider->SetFillRect(fillRt);
    return slider;
}

// Positions in ascending order moved the least so that neighbours are at least
// `pitch` apart and all lie in [lo, hi]; spread evenly over it when they cannot fit.
std::vector<float> SpreadApart(std::vector<float> xs, float pitch, float lo, float hi) {
    const std::size_t n = xs.size();
    if (n == 0) return xs;
    if (float(n - 1) * pitch > hi - lo) {
        for (std::size_t k = 0; k < n; ++k) xs[k] = n == 1 ? (lo + hi) / 2 : lo + (hi - lo) * float(k) / float(n - 1);
        return xs;
    }
    xs[0] = std::max(xs[0], lo);
    for (std::size_t k = 1; k < n; ++k) xs[k] = std::max(xs[k], xs[k - 1] + pitch);
    xs[n - 1] = std::min(xs[n - 1], hi);
    for (std::size_t k = n - 1; k-- > 0;) xs[k] = std::min(xs[k], xs[k + 1] - pitch);
    return xs;
}

// Gifts per step of the shown ladder are placed when the dialog opens (their
// places depend on the ladder), so the Zizozevir Udur tree builds them from the
// running event: see GiftsForLadder.
void GiftsForLadder(Scene& s, DeliciousWeekDialog& d, GameObject* barObject, SpeechBubble_Popup& bubble,
                    UISegmentedCounter& bar, const TimedEvent& event);

GameObject* BuildDeliciousWeek(Scene& s, GameObject* parent) {
    Frame f = BuildFrame(s, parent, "DeliciousWeek", "Sprites/Events/delicious_week_banner", "Sprites/Events/cupcake",
                         P::kBerry);
    auto* dialog = f.root->gameObject().AddBehaviour<DeliciousWeekDialog>();
    dialog->animationPart = f.panel;
    dialog->animationType = Dialog::AnimationType::Scale;
    dialog->title = f.title;
    dialog->collectibleIcon = f.collectible;
    dialog->timeRemainingText = f.timeLeft;

    engine::Slider* slider = Track(s, "progressBar", f.panel, {0, kBarY}, kBarW, "Sprites/UI/bar_fill");
    auto* bar = slider->gameObject().AddBehaviour<UISegmentedCounter>();
    bar->fillSlider = slider;
    dialog->progressBar = bar;
    SpeechBubble_Popup* bubble = BuildBubble(s, f.panel, {0, 150});
    dialog->speechBubble_Popup = bubble;
    dialog->decription = Description(s, f.panel, -385);
    engine::Text* caption = nullptr;
    dialog->continueButton = Continue(s, f.panel, caption);
    dialog->buttonText = caption;

    // The gifts along the bar, from the running event's ladder.
    if (EventManager* events = EventManager::instance()) {
        if (const TimedEvent* e = events->GetActiveEventByType(TimedEvent::OccuranceType::DeliciousWeek)) {
            GiftsForLadder(s, *dialog, &slider->gameObject(), *bubble, *bar, *e);
        }
    }
    engine::Handle<DeliciousWeekDialog> self(dialog);
    dialog->continueButton.Get()->onClick.AddListener([self] {
        if (DeliciousWeekDialog* d = self.Get()) d->ClickContinueButton();
    });
    f.close->onClick.AddListener([self] {
        if (DeliciousWeekDialog* d = self.Get()) d->Hide();
    });
    return &f.root->gameObject();
}

void GiftsForLadder(Scene& s, DeliciousWeekDialog&, GameObject* barObject, SpeechBubble_Popup& bubble,
                    UISegmentedCounter& bar, const TimedEvent& event) {
    const auto& steps = event.eventStepData;
    const int n = int(steps.size());
    if (n == 0) return;
    // The bar's four segments end at steps spread over the ladder, the last at its end,
    // so the bar is full exactly when the ladder is.
    auto at = [&](int k) { return steps[std::min(n - 1, (n - 1) * k / 4)].requirement; };
    int s1 = at(1), s2 = std::max(at(2), s1 + 1), s3 = std::max(at(3), s2 + 1), s4 = std::max(at(4), s3 + 1);
    bar.SetSegments(s1, s2, s3, s4);
    GameObject* row = &Box(s, "gifts", barObject, {0, 0}, {kBarW, 60})->gameObject();
    // Each gift over its place on the bar, above and below it by turns; where the
    // places crowd (the first steps are close), a row's gifts are pushed apart.
    std::vector<float> xs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) xs[std::size_t(i)] = (bar.DisplayValue(float(steps[i].requirement)) / 100.0f - 0.5f) * kBarW;
    const float reach = kPanelW / 2 - kGiftSize / 2 - 30;
    for (int parity = 0; parity < 2; ++parity) {
        std::vector<float> rowXs;
        for (int i = parity; i < n; i += 2) rowXs.push_back(xs[std::size_t(i)]);
        rowXs = SpreadApart(rowXs, kGiftPitch, -reach, reach);
        for (int i = parity, k = 0; i < n; i += 2, ++k) xs[std::size_t(i)] = rowXs[std::size_t(k)];
    }
    for (int i = 0; i < n; ++i) {
        const float x = xs[std::size_t(i)];
        const float y = i % 2 == 0 ? kGiftRise : -kGiftRise;
        engine::Button* gift =
            Gift(s, "gift" + std::to_string(i), row, {x, y}, kGiftSize, std::to_string(steps[i].requirement));
        bubble.AddToRewardButtons(gift);
        bubble.AddToPackPosList(&gift->gameObject(), y < 0);
        engine::Handle<SpeechBubble_Popup> hb(&bubble);
        gift->onClick.AddListener([hb, i] {
            if (SpeechBubble_Popup* b = hb.Get()) b->ShowPack(i);
        });
    }
}

GameObject* BuildWonderfulWeekend(Scene& s, GameObject* parent) {
    Frame f = BuildFrame(s, parent, "WonderfulWeekend", "Sprites/Events/wonderful_weekend_banner",
                         "Sprites/Events/macaron", P::kCaramelDark);
    auto* dialog = f.root->gameObject().AddBehaviour<WonderfulWeekendDialog>();
    dialog->animationPart = f.panel;
    dialog->animationType = Dialog::AnimationType::Scale;
    dialog->title = f.title;
    dialog->collectibleIcon = f.collectible;
    dialog->timeRemainingText = f.timeLeft;

    engine::Slider* slider = Track(s, "slider", f.panel, {-70, -70}, 700, "Sprites/Rewards/bar_fill_mint");
    dialog->slider = slider;
    dialog->sliderText = Label(s, "sliderText", &slider->gameObject(), {0, 3}, {400, 60}, 44, P::kChocolate, "0/0");
    SpeechBubble_Popup* bubble = BuildBubble(s, f.panel, {0, 110});
    dialog->speechBubble_Popup = bubble;
    engine::Button* gift = Gift(s, "nextGift", f.panel, {370, -70}, kGiftSize + 10, "");
    bubble->AddToRewardButtons(gift);
    bubble->AddToPackPosList(&gift->gameObject());
    dialog->stepText = Label(s, "stepText", f.panel, {-70, 10}, {600, 60}, 40, P::kPanelHeading, "");
    dialog->decription = Description(s, f.panel, -320);
    engine::Text* caption = nullptr;
    engine::Button* button = Continue(s, f.panel, caption);
    dialog->buttonText = caption;

    engine::Handle<WonderfulWeekendDialog> self(dialog);
    gift->onClick.AddListener([self] {
        if (WonderfulWeekendDialog* d = self.Get()) d->ShowRewardPack();
    });
    button->onClick.AddListener([self] {
        if (WonderfulWeekendDialog* d = self.Get()) d->ClickContinueButton();
    });
    f.close->onClick.AddListener([self] {
        if (WonderfulWeekendDialog* d = self.Get()) d->Hide();
    });
    return &f.root->gameObject();
}

}  // namespace

// Defined here because the builder is local to this file. Only the function is registered, so the
// ladder is read when the tree is built, not at registration.
void DeliciousWeekDialog::RegisterTemplate(Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::deliciousWeekPopup), BuildDeliciousWeek);
}

void WonderfulWeekendDialog::RegisterTemplate(Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::wonderfulWeekendPopup), BuildWonderfulWeekend);
}

}  // namespace Qorbin
