/*
 * Takes a dialog from appearing to destruction. Enabling it puts the panel at its starting scale
 * or position, starts the entrance and registers the root; Hide plays the exit, whose end calls
 * HideAndCleanUp to run the hide-end callbacks, leave the stack and destroy the object. The show
 * and hide motions share motion_, so the entrance has to be stopped before the exit starts. Three
 * flags keep the order: isClickedHide stops a second Hide, cleanedUp_ a second clean-up, and
 * isHiding marks the phase for others to read.
 */
#include "ui/dialog.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "profile/sound_manager.h"
#include "services/singleton.h"
#include "ui/dialog_manager.h"
#include "ui/ui_loader.h"

namespace Qorbin {

using engine::Ease;
using engine::Handle;
using engine::Tweens;

void Dialog::OnEnable() {
    OnDialogEnabled();
    if (engine::GameObject* part = animationPart.Get()) {
        if (animationType == AnimationType::Scale) part->transform().SetLocalScale(scaleFrom);
        if (animationType == AnimationType::Move) part->transform().SetLocalPosition({kMoveOffX, 0, 0});
    }
    Show();
    if (DialogManager* manager = DialogManager::Instance()) manager->AddDialog(&gameObject());
}

void Dialog::OnDisable() {
    OnDialogDisabled();
    // Only the registered manager: during teardown there is nothing to search.
    if (DialogManager* manager = DialogManager::Existing()) manager->RemoveDialog(&gameObject());
}

void Dialog::Show() {
    isHiding = false;
    isClickedHide = false;
    // Shown again after a hide that failed: that clean-up never finished.
    cleanedUp_ = false;
    // The start-end callbacks hang on the end of a motion. With None, or without an animationPart,
    // no motion starts and Show does not run them.
    switch (animationType) {
        case AnimationType::Scale: ScaleAnimationIn(); break;
        case AnimationType::Move: MoveAnimationIn(); break;
        case AnimationType::None: break;
    }
}

void Dialog::Hide() {
    // Tested before the sound, so a second tap during the exit is silent as well.
    if (isClickedHide) return;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayButtonClick();
    isClickedHide = true;
    isHiding = true;
    // A dialog closed while it still grows must not run its start-end callbacks
    // afterwards, nor fight the shrinking over the panel's scale.
    StopMotion();
    switch (animationType) {
        case AnimationType::None: HideAndCleanUp(); break;
        case AnimationType::Scale: ScaleAnimationOut(); break;
        case AnimationType::Move: MoveAnimationOut(); break;
    }
}

void Dialog::HideAndCleanUp() {
    // Entered from a button, from the end of the hiding motion, or both: the
    // callbacks (rewards, the next popup) must run only once.
    if (cleanedUp_) return;
    // Set before the callbacks run, so one that calls HideAndCleanUp on this same dialog returns
    // at once instead of running the list again.
    cleanedUp_ = true;
    isHiding = true;
    StopMotion();
    // cleanedUp_ stays true after a failure, so calling this again does nothing until Show has
    // cleared it. Callbacks that ran before the failing one are not undone.
    if (!RunActions(OnHideEndActionList, "hide-end")) return;  // stays on screen, hiding, on the stack
    if (UILoader* loader = UILoader::Existing()) loader->RemoveDialog(this);
    scene().Destroy(&gameObject());
}

void Dialog::ScaleAnimationIn() {
    engine::GameObject* part = animationPart.Get();
    if (!part) return;
    part->transform().SetLocalScale(scaleFrom);
    engine::Vec2 screen = engine::Canvas::screenSize();
    // A 1536 x 2048 screen gives 1.33, below 1.5, and takes the tablet scale; 1080 x 1920 gives
    // 1.78 and keeps scaleTo. Testing the width first avoids dividing by zero.
    if (screen.x > 0 && screen.y / screen.x < kTabletRatio && scaleToTablet != 0) scaleTo = scaleToTablet;
    // The dialog may be destroyed before the tween ends. The callback therefore holds a handle,
    // which then yields null, and not a bare `this`.
    Handle<Dialog> self(this);
    motion_ = Tweens::Scale(part, scaleTo, kScaleInSeconds).SetEase(Ease::OutBack).OnComplete([self] {
        if (Dialog* d = self.Get()) d->StartEndActionRun();
    });
}

void Dialog::ScaleAnimationOut() {
    engine::GameObject* part = animationPart.Get();
    // With no panel there is no tween whose end could finish the hiding. Without this direct call
    // the dialog would stay open, and isClickedHide would block further Hides.
    if (!part) {
        HideAndCleanUp();
        return;
    }
    Handle<Dialog> self(this);
    motion_ = Tweens::Scale(part, scaleFrom, kScaleOutSeconds).SetEase(Ease::InSine).OnComplete([self] {
        if (Dialog* d = self.Get()) d->HideAndCleanUp();
    });
}

void Dialog::MoveAnimationIn() {
    engine::GameObject* part = animationPart.Get();
    if (!part) return;
    Handle<Dialog> self(this);
    // Only the target x is given. The start at -1000 comes from OnEnable, whereas ScaleAnimationIn
    // sets its own start, so calling Show on a dialog that is already enabled does not put a Move
    // panel back off screen.
    motion_ = Tweens::LocalMoveX(part, 0, kMoveInSeconds).SetEase(Ease::OutCubic).OnComplete([self] {
        if (Dialog* d = self.Get()) d->StartEndActionRun();
    });
}

void Dialog::MoveAnimationOut() {
    engine::GameObject* part = animationPart.Get();
    if (!part) {
        HideAndCleanUp();
        return;
    }
    Handle<Dialog> self(this);
    motion_ = Tweens::LocalMoveX(part, kMoveOffX, kMoveOutSeconds).SetEase(Ease::InSine).OnComplete([self] {
        if (Dialog* d = self.Get()) d->HideAndCleanUp();
    });
}

Dialog* Dialog::AddOnHideCompleteAction(Action action) {
    if (action) OnHideEndActionList.push_back(std::move(action));
    return this;
}

Dialog* Dialog::SetOnHideCompleteAction(Action action) {
    // Drops callbacks that other code has added too; AddOnHideCompleteAction keeps them.
    OnHideEndActionList.clear();
    return AddOnHideCompleteAction(std::move(action));
}

Dialog* Dialog::SetOnStartEndAction(Action action) {
    OnStartEndActionList.clear();
    if (action) OnStartEndActionList.push_back(std::move(action));
    return this;
}

void Dialog::StartEndActionRun() { RunActions(OnStartEndActionList, "start-end"); }

bool Dialog::RunActions(const std::vector<Action>& list, const char* what) {
    // A copy: a callback may add to the list it is run from.
    const std::vector<Action> actions = list;
    for (const Action& action : actions) {
        if (!action) continue;
        std::string failure;
        try {
            action();
            continue;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        engine::Log::Error(std::string("Dialog ") + what + " callback failed: " + failure + "\n" + Util::StackTrace());
        // The first failure ends the run: if the second of three callbacks throws, the first has
        // taken effect and the third never starts. HideAndCleanUp acts on the false result,
        // StartEndActionRun ignores it.
        return false;
    }
    return true;
}

void Dialog::StopMotion() {
    motion_.Kill();
    motion_ = {};
}

}  // namespace Qorbin
