#pragma once
// The dialog canvas's behaviour: loads dialog resources as children of the
// canvas, keeps the stack of loaded dialogs (the last entry is the top) and
// drives the back button while dialogs are stacked. The stack holds handles
// only; a dialog destroys its own object when it has hidden.
//
// Creation happens at once (the caller configures the returned object); a
// dialog's first frame is the next one, and a closed dialog's object goes at
// the end of the frame, so nothing is torn down under a running loop.
//
// Back button: while a dialog is stacked the HUD's back button runs popDialog;
// when the last one is removed it gets its default action again. The HUD
// installs the binding (backButtonHooks); the Android back key (Key::Escape)
// is read here and does what a tap on that button does.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class Dialog;

class UILoader : public engine::Behaviour {
public:
    // How the stack reaches the HUD's back button (UIManager::SetBackButtonAction,
    // ResetBackButtonAction, a tap on the button). Unset hooks: the binding is
    // skipped (said once in the log) and the back key pops dialogs directly.
    struct BackButtonHooks {
        std::function<void(std::function<void()>)> setAction;  // a press now runs the given action
        std::function<void()> resetAction;                     // a press runs the default action again
        std::function<void()> press;                           // the Android back key: tap the button
    };
    static BackButtonHooks& backButtonHooks();

    // The loader: the known one, else the first in the scene, else the one of a
    // freshly created dialog canvas (UIPrefabs::canvasDialogs). Null, with an
    // error and a stack trace logged, when that fails.
    static UILoader* Instance();
    // The known or first-found loader; never creates one (quiet).
    static UILoader* Existing();

    // Dialogs created through LoadUI, in creation order; back() is the top.
    std::vector<engine::Handle<Dialog>> dialogStack;

    // LoadUI, and for a dialog binds the back button to popDialog. The object or null.
    engine::GameObject* PushDialog(std::string_view dialogPath);
    // Creates the resource at `path` on the canvas above every earlier dialog
    // and stacks its Dialog. Null after "load ui failed , obj load null: <path>".
    engine::GameObject* LoadUI(std::string_view path);
    // Creates the resource at the top of the scene, active, at the origin, scale 1;
    // no stack. Null after "load ui static failed , obj load null: <path>".
    static engine::GameObject* LoadUIStatic(std::string_view path);
    // Hides the top dialog unless it is already hiding (dead entries are dropped first).
    void popDialog();
    // True if a stacked dialog still exists and is active.
    bool HasDialogShowing() const;
    // Takes `dialog` off the stack (nothing if absent); an emptied stack gives the
    // back button its default action back.
    void RemoveDialog(Dialog* dialog);
    // Hides every stacked dialog not already hiding, bottom to top.
    void RemoveAllDialogs();
    // What the Android back key does: a tap on the HUD's back button, or popDialog.
    void PressBack();

    // Registers the dialog canvas template under UIPrefabs::canvasDialogs.
    static void RegisterTemplate(engine::Scene& scene);
    // Draw order of the dialog canvas: above the HUD's canvases.
    static constexpr int kSortingOrder = 100;

protected:
    // The last loader that starts is the instance; its canvas renders through the main camera.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Drops entries whose dialog is gone; true when any was.
    bool DropDeadEntries();
    void BindBackButton();
    void ResetBackButton();

    inline static engine::Handle<UILoader> inst_;
};

}  // namespace Qorbin
