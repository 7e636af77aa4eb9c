// The HUD's messages (warning, one-letter bubble, coming-soon toasts) and the
// live-event buttons of UIManager.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "services/singleton.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"
#include "ui/ui_prefabs.h"
#include "ui/ui_radial_counter.h"

namespace Qorbin {

using engine::Sequence;
using engine::Tweens;

namespace {

// Searches depth first: the object itself, then each child with its whole subtree in order. The
// first Text found wins, so a template with several texts has its message put in the earliest one;
// null if there is none.
engine::Text* TextBelow(engine::GameObject* object) {
    if (auto* text = object->GetBehaviour<engine::Text>()) return text;
    for (std::size_t i = 0; i < object->childCount(); ++i) {
        if (engine::Text* text = TextBelow(object->child(i))) return text;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* UIManager::MakeMessage(const std::string& text) {
    // Recorded before the template check, so lastMessage names the request even when nothing can
    // be shown.
    lastMessage = text;
    if (!scene().HasTemplate(oneLetterMessagePopup)) {
        Util::LogOnce("UIManager: no template \"" + oneLetterMessagePopup + "\"; messages are not shown");
        return nullptr;
    }
    engine::GameObject* copy = scene().Instantiate(oneLetterMessagePopup, hudRoot());
    if (!copy) return nullptr;
    if (engine::Text* label = TextBelow(copy)) label->SetText(text);
    // Messages stay over the HUD, under the click blocker.
    if (engine::Image* blocker = clickBlockImage.Get()) {
        // Takes the blocker's place among the siblings, which moves the blocker one up and keeps
        // it on top.
        copy->SetSiblingIndex(std::max(0, blocker->gameObject().GetSiblingIndex()));
    }
    // Messages are destroyed by timers or at the end of their animation, which leaves empty
    // handles here. Dropping those before each addition keeps the list from growing with dead
    // entries.
    messages_.erase(std::remove_if(messages_.begin(), messages_.end(), [](auto& h) { return !h.Get(); }),
                    messages_.end());
    messages_.push_back(copy);
    return copy;
}

std::vector<std::string> UIManager::VisibleMessages() const {
    std::vector<std::string> out;
    auto add = [&out](engine::GameObject* object) {
        // Messages start at scale 0 and bounce up, so one at 0.01 or less counts as not yet
        // visible, even though its object is active.
        if (!object || !object->activeInHierarchy() || object->transform().localScale().x <= 0.01f) return;
        if (engine::Text* text = TextBelow(object)) out.push_back(text->text());
    };
    if (UIElementAnimator* warning = warningMessage.Get()) add(&warning->gameObject());
    for (const auto& message : messages_) add(message.Get());
    return out;
}

void UIManager::PushWarningMessage() {
    // Stores a fixed name and not the wording, because the warning's text belongs to its scene
    // object and is not passed in.
    lastMessage = "warningMessage";
    UIElementAnimator* warning = warningMessage.Get();
    if (!warning) return;
    warning->FinishRunning();
    // Finishing the previous warning starts its shrink; this warning replaces it.
    Tweens::KillTweensOf(&warning->gameObject());
    // The same object serves for each warning, so what the last fade left behind is reset:
    // switched on, not faded, and at scale 0 for the bounce to start from.
    warning->gameObject().SetActive(true);
    warning->faded = false;
    warning->transform().SetLocalScale({0, 0, 1});
    engine::Handle<engine::GameObject> object(&warning->gameObject());
    Sequence seq = warning->BounceSpawn(false);
    // Holds the warning for 0.9 s, counted from the end of the bounce.
    seq.AppendInterval(1.5f - 0.6f);
    seq.AppendCallback([object] {
        engine::GameObject* o = object.Get();
        if (!o) return;
        if (auto* w = o->GetBehaviour<UIElementAnimator>()) {
            // The shrink is a second sequence, started when the wait is over. Its end switches the
            // object off and does not destroy it, so the next warning can use it again.
            w->ScaleDownAndFadeOut().AppendCallback([object] {
                if (engine::GameObject* g = object.Get()) g->SetActive(false);
            });
        }
    });
}

void UIManager::PushOneLetterMessagePopup() {
    engine::GameObject* copy = MakeMessage(oneLetterMessageText);
    // Replaces the text MakeMessage has just recorded, and does so even when no copy was made.
    lastMessage = "oneLetterMessagePopup";
    if (!copy) return;
    if (auto* bubble = copy->GetBehaviour<UIElementAnimator>()) {
        copy->transform().SetLocalScale({0, 0, 1});
        bubble->BounceSpawn(false);
    }
    // The one-second timer starts now and takes in the bounce, so the bubble is fully open for
    // less than that.
    scene().Destroy(copy, 1.0f);
}

void UIManager::PushToastMessage(const std::string& text) {
    engine::Log::Info("Toast: " + text);
    engine::GameObject* copy = MakeMessage(text);
    if (!copy) return;
    if (auto* bubble = copy->GetBehaviour<UIElementAnimator>()) {
        copy->transform().SetLocalScale({0, 0, 1});
        bubble->BounceSpawn(false);
    }
    scene().Destroy(copy, 2.5f);
}

void UIManager::ComingSoonToastMessage(bool isPuzzleButton) {
    const std::string text = isPuzzleButton ? "Coming Soon" : "More Levels Coming Soon";
    engine::Log::Info("Toast: " + text);
    engine::GameObject* copy = MakeMessage(text);
    if (!copy) return;
    auto* bubble = copy->GetBehaviour<UIElementAnimator>();
    // The toast belongs to the button that was pressed: this one gives both its position and the
    // Button held off while it shows.
    UIElementAnimator* source = (isPuzzleButton ? dailyPuzzleButton : levelButton).Get();
    if (source) {
        engine::Vec3 p = source->transform().position();
        // Sits 300 units above the button in world space: a button at y 200 puts the toast at 500.
        copy->transform().SetPosition({p.x, p.y + 300, p.z});
    }
    if (!bubble) return;
    // May hold null when the source is missing or has no Button; the callbacks below check for
    // that.
    engine::Handle<engine::Button> button(source ? source->gameObject().GetBehaviour<engine::Button>() : nullptr);
    engine::Handle<engine::GameObject> object(copy);
    copy->transform().SetLocalScale({0, 0, 1});
    Sequence seq = Tweens::NewSequence();
    seq.SetTarget(copy);
    seq.InsertCallback(0, [button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(false);
    });
    seq.Append(bubble->BounceSpawn(false));
    // BounceSpawn gives the play button back its touches; the toast keeps it off until it goes.
    seq.AppendCallback([button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(false);
    });
    seq.Append(bubble->FlyUpwards(copy->GetBehaviour<engine::Image>(), 0));
    // Join sets the fade beside the step appended last, so it has to follow the flight directly.
    // The label fades over 1 s while the bubble rises.
    if (engine::Text* label = TextBelow(copy)) seq.Join(engine::UiTweens::Fade(label, 0, 1.0f));
    seq.AppendCallback([button, object] {
        // Goes through the toast's own scene, so this callback needs no manager. The button gets
        // its touches back even if the toast has already gone.
        if (engine::GameObject* o = object.Get()) o->scene().Destroy(o);
        if (engine::Button* b = button.Get()) b->SetInteractable(true);
    });
}

// ---- live-event buttons ----

UIRadialCounter* UIManager::GetEventButton(int occuranceType) {
    // An unknown type gives null, which SetEventButton and DisableEventButton both accept and
    // ignore.
    switch (occuranceType) {
        case 0: return deliciousWeekButton.Get();
        case 1: return wonderfulWeekendButton.Get();
        case 2: return chefsCupButton.Get();
        default: return nullptr;
    }
}

void UIManager::SetEventButton(UIRadialCounter* button, int current, int capacity, bool thereIsReward) {
    if (!button) return;
    button->gameObject().SetActive(true);
    button->InitializeCounter(current, capacity);
    button->ToggleClaimButton(thereIsReward);
}

void UIManager::DisableEventButton(UIRadialCounter* button) {
    if (button) button->gameObject().SetActive(false);
}

void UIManager::PushDeliciousWeekPopup() {
    // Tested before UILoader::Instance, so a press while the event buttons are locked does not
    // reach the loader.
    if (!eventButtonsClickable) return;
    if (UILoader* loader = UILoader::Instance()) loader->PushDialog(std::string(UIPrefabs::deliciousWeekPopup));
}

void UIManager::PushWonderfulWeekendPopup() {
    if (!eventButtonsClickable) return;
    if (UILoader* loader = UILoader::Instance()) loader->PushDialog(std::string(UIPrefabs::wonderfulWeekendPopup));
}

void UIManager::PushChefsCup() {
    if (!eventButtonsClickable) return;
    if (UILoader* loader = UILoader::Instance()) loader->PushDialog(std::string(UIPrefabs::chefsCupDialog));
}

void UIManager::PushDeliciousWeek() {
    // A missing panel is not fatal: it is reported through LogOnce and nothing opens.
    if (scene().HasTemplate(deliciousWeekEvent)) scene().Instantiate(deliciousWeekEvent, hudRoot());
    else Util::LogOnce("UIManager: no event panel \"" + deliciousWeekEvent + "\"");
}

void UIManager::PushWonderfulWeekend() {
    if (scene().HasTemplate(wonderfulWeekendEvent)) scene().Instantiate(wonderfulWeekendEvent, hudRoot());
    else Util::LogOnce("UIManager: no event panel \"" + wonderfulWeekendEvent + "\"");
}

}  // namespace Qorbin
