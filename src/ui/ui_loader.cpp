/*
 * Loads dialogs from scene templates onto one canvas, stacks them and sends the back key to the
 * top one. Instance finds or creates the loader; PushDialog goes through LoadUI, which stacks the
 * Dialog, and then binds the back button. popDialog only asks the top dialog to hide, and
 * RemoveDialog takes the entry off and resets the button once the stack is empty. Entries are
 * handles that can die in place, so both drop dead ones before judging the stack empty.
 */
#include "ui/ui_loader.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/singleton.h"
#include "ui/dialog.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

using engine::GameObject;
using engine::Handle;

// Static, so the hooks outlast any single loader; UIManager::OnDestroy clears them, after which
// the back key pops dialogs directly.
UILoader::BackButtonHooks& UILoader::backButtonHooks() {
    static BackButtonHooks hooks;
    return hooks;
}

UILoader* UILoader::Existing() { return Util::TryFindInstance(inst_); }

UILoader* UILoader::Instance() {
    if (UILoader* known = Existing()) return known;
    engine::Scene* scene = engine::Scene::Current();
    GameObject* canvas = scene ? scene->Instantiate(UIPrefabs::canvasDialogs) : nullptr;
    UILoader* loader = canvas ? canvas->GetBehaviourInChildren<UILoader>(true) : nullptr;
    if (!loader) {
        engine::Log::Error("UILoader: no dialog canvas could be made from " + std::string(UIPrefabs::canvasDialogs) +
                           "\n" + Util::StackTrace());
        // A canvas without a loader is destroyed, so repeated failures do not pile up canvases.
        if (canvas) scene->Destroy(canvas);
        return nullptr;
    }
    canvas->SetActive(true);
    // Start comes later and sets this as well; setting it here lets another call before then get
    // the same loader.
    inst_ = loader;
    return loader;
}

void UILoader::Start() {
    inst_ = this;
    if (engine::Canvas* canvas = gameObject().GetBehaviour<engine::Canvas>()) {
        if (engine::Camera* camera = engine::Camera::main()) canvas->SetWorldCamera(camera);
    }
}

void UILoader::OnDestroy() {
    // Another loader may have taken over as the instance, and its handle must survive this one's
    // end.
    if (inst_.Get() == this) inst_.Reset();
}

void UILoader::Update() {
    // Testing for the instance keeps one key press from closing two dialogs when two loaders
    // exist.
    if (inst_.Get() == this && engine::Input::Get().GetKeyDown(engine::Key::Escape)) PressBack();
}

void UILoader::PressBack() {
    // The hook comes first even with an empty stack, so the key then does the button's default
    // action. Without the hook, an empty stack makes the key do nothing.
    if (const auto& press = backButtonHooks().press) {
        press();
    } else if (!dialogStack.empty()) {
        popDialog();
    }
}

// Binding happens here and not in LoadUI: a dialog loaded through LoadUI directly is stacked but
// leaves the back button's action as it was.
GameObject* UILoader::PushDialog(std::string_view dialogPath) {
    GameObject* object = LoadUI(dialogPath);
    if (object && object->GetBehaviour<Dialog>()) BindBackButton();
    return object;
}

GameObject* UILoader::LoadUI(std::string_view path) {
    engine::Scene& s = scene();
    GameObject* object = s.HasTemplate(path) ? s.Instantiate(path) : nullptr;
    if (!object) {
        engine::Log::Error("load ui failed , obj load null: " + std::string(path));
        return nullptr;
    }
    // Built as a root first, so an active root's dialog shows before it is placed.
    object->SetActive(true);
    GameObject& canvas = gameObject();
    float canvasScale = canvas.transform().lossyScale().x;
    object->SetParent(&canvas, true);
    // Keeping the world transform while parenting divides the local scale by the canvas's scale;
    // this multiplies it back. On a canvas of scale 0.5, a scale of 1 becomes 2 and then 1 again.
    object->transform().SetLocalScale(object->transform().localScale() * canvasScale);
    object->transform().SetLocalPosition({0, 0, 0});
    if (auto* rect = object->GetBehaviour<engine::RectTransform>()) {
        // Zero offsets put the rect's corners on its anchors, so a dialog with stretched anchors
        // fills the canvas.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    object->SetAsLastSibling();
    if (Dialog* dialog = object->GetBehaviour<Dialog>()) {
        dialog->resourcePath = std::string(path);
        dialogStack.push_back(dialog);
    }
    return object;
}

// Needs no loader or canvas, and the back button knows nothing of the object.
GameObject* UILoader::LoadUIStatic(std::string_view path) {
    engine::Scene* s = engine::Scene::Current();
    GameObject* object = s && s->HasTemplate(path) ? s->Instantiate(path) : nullptr;
    if (!object) {
        engine::Log::Error("load ui static failed , obj load null: " + std::string(path));
        return nullptr;
    }
    object->SetActive(true);
    object->transform().SetLocalScale(1);
    object->transform().SetLocalPosition({0, 0, 0});
    return object;
}

void UILoader::popDialog() {
    // An entry whose object went without cleaning up (a scene change) would
    // otherwise sit on top for good and the back button would never come back.
    if (DropDeadEntries() && dialogStack.empty()) ResetBackButton();
    if (dialogStack.empty()) return;
    Dialog* top = dialogStack.back().Get();
    // A hiding dialog stays on top until it is removed, so a quick second press does not reach the
    // one below it.
    if (!top->isHiding) top->Hide();
}

bool UILoader::HasDialogShowing() const {
    return std::any_of(dialogStack.begin(), dialogStack.end(), [](const Handle<Dialog>& h) {
        Dialog* d = h.Get();
        // A destroyed object can still be reached through its handle until the frame ends, hence
        // the flags besides the null test.
        return d && !d->destroyed() && !d->gameObject().destroyed() && d->gameObject().activeInHierarchy();
    });
}

void UILoader::RemoveDialog(Dialog* dialog) {
    auto it = std::find(dialogStack.begin(), dialogStack.end(), Handle<Dialog>(dialog));
    if (!dialog || it == dialogStack.end()) return;
    dialogStack.erase(it);
    // With a dead entry beneath the removed dialog, the stack counts as empty at once and the
    // button is reset now.
    DropDeadEntries();
    if (dialogStack.empty()) ResetBackButton();
}

void UILoader::RemoveAllDialogs() {
    // A copy: a dialog without animation leaves the stack while it hides.
    const std::vector<Handle<Dialog>> stack = dialogStack;
    for (const Handle<Dialog>& h : stack) {
        Dialog* d = h.Get();
        if (d && !d->gameObject().destroyed() && !d->isHiding) d->Hide();
    }
}

bool UILoader::DropDeadEntries() {
    return std::erase_if(dialogStack, [](const Handle<Dialog>& h) {
        Dialog* d = h.Get();
        return !d || d->destroyed() || d->gameObject().destroyed();
    }) > 0;
}

void UILoader::BindBackButton() {
    if (const auto& set = backButtonHooks().setAction) {
        // The HUD keeps this action, possibly longer than the loader lives, so it holds a handle.
        Handle<UILoader> self(this);
        set([self] {
            if (UILoader* loader = self.Get()) loader->popDialog();
        });
    } else {
        Util::LogOnce("UILoader: the HUD back button is not wired; the back key closes dialogs directly");
    }
}

void UILoader::ResetBackButton() {
    if (const auto& reset = backButtonHooks().resetAction) reset();
}

void UILoader::RegisterTemplate(engine::Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::canvasDialogs), [](engine::Scene& s, GameObject* parent) {
        engine::Canvas* canvas = engine::Canvas::Create(s, "CanvasDialogs", parent);
        canvas->sortingOrder = kSortingOrder;
        // The HUD's rule: one unit is one pixel of a 1080-wide screen, so a dialog's
        // buttons are as big under the finger as the HUD's and the settings menu's
        // on every screen; the canvas is as tall as the screen's shape makes it
        // (1440 units on a 4:3 tablet, 2520 on a 21:9 phone) and each dialog fits it.
        canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::MatchWidthOrHeight;
        canvas->matchWidthOrHeight = 0;
        // The loader sits on the canvas's own object, which LoadUI uses as the parent and where
        // Start looks for the Canvas.
        canvas->gameObject().AddBehaviour<UILoader>();
        return &canvas->gameObject();
    });
}

}  // namespace Qorbin
