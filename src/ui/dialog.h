#pragma once
// The behaviour on the root object of every dialog resource: the common show
// and hide animation of its panel (`animationPart`), the ordered callbacks run
// when it has appeared and when it has gone, and its place in the registry.
//
// Life of a dialog: created (UILoader::LoadUI, on the stack) -> appearing
// (scale-in) -> shown (start-end callbacks done) -> hiding (isClickedHide and
// isHiding set, scale-out) -> cleaned up (hide-end callbacks, off the stack,
// object destroyed at the end of the frame, out of the registry).
//
// Subclasses that override OnEnable or Show call the base version first.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Qorbin {

class Dialog : public engine::Behaviour {
public:
    enum class AnimationType { None = 0, Scale = 1, Move = 2 };
    using Action = std::function<void()>;

    // Seconds and curves of the common motions.
    static constexpr float kScaleInSeconds = 0.3f;   // OutBack
    static constexpr float kScaleOutSeconds = 0.2f;  // InSine
    static constexpr float kMoveInSeconds = 0.3f;    // OutCubic
    static constexpr float kMoveOutSeconds = 0.2f;   // InSine
    static constexpr float kMoveOffX = -1000;        // local x of a Move panel off screen
    // Screens with height / width below this are tablets (scaleToTablet applies).
    static constexpr float kTabletRatio = 1.5f;

    // ---- settings (per resource) ----
    engine::Handle<engine::GameObject> animationPart;  // the child panel that moves; the root never does
    AnimationType animationType = AnimationType::None;
    float scaleFrom = 0.6f;     // the panel's scale at the start of showing and the end of hiding
    float scaleTo = 1.0f;       // the panel's scale once shown
    float scaleToTablet = 0;    // not 0: replaces scaleTo on tablet screens, for the dialog's lifetime

    // ---- state ----
    std::string resourcePath;                   // the resource UILoader made it from
    bool isHiding = false;                      // set from the moment hiding starts
    bool isClickedHide = false;                 // set by the first Hide; later Hides do nothing
    std::vector<Action> OnHideEndActionList;    // run when hiding is done, before the object goes
    std::vector<Action> OnStartEndActionList;   // run when the scale-in has finished

    // Called when the dialog object becomes active / inactive (or is destroyed).
    virtual void OnDialogEnabled() {}
    virtual void OnDialogDisabled() {}
    // Clears both hiding flags and starts the appearing motion of the type.
    virtual void Show();
    // Closes with the click sound and the hiding motion; a second call does nothing.
    virtual void Hide();
    // Closes at once, without motion or sound: hide-end callbacks, off the stack,
    // object destroyed. Runs once; later calls (the scale-out ending) do nothing.
    virtual void HideAndCleanUp();
    // The panel grows from scaleFrom to scaleTo, then the start-end callbacks run.
    virtual void ScaleAnimationIn();
    // The panel shrinks to scaleFrom, then HideAndCleanUp.
    virtual void ScaleAnimationOut();
    // The panel slides in from x = -1000 to 0, then the start-end callbacks run.
    virtual void MoveAnimationIn();
    // The panel slides out to x = -1000, then HideAndCleanUp.
    virtual void MoveAnimationOut();

    // Appends `action` to the hide-end list (a null one is ignored); returns this dialog.
    Dialog* AddOnHideCompleteAction(Action action);
    // Empties the hide-end list, then appends `action` unless it is null.
    Dialog* SetOnHideCompleteAction(Action action);
    // Empties the start-end list, then appends `action` unless it is null.
    Dialog* SetOnStartEndAction(Action action);
    // Runs the start-end list in order, skipping nulls; a failing callback is
    // logged with a stack trace as an error and the rest are skipped.
    void StartEndActionRun();

protected:
    // Showing: OnDialogEnabled, the panel at its start, Show, registered.
    void OnEnable() override;
    // OnDialogDisabled, then out of the registry.
    void OnDisable() override;

private:
    // Runs `list` in order; false when a callback failed (logged).
    static bool RunActions(const std::vector<Action>& list, const char* what);
    void StopMotion();

    engine::Tween motion_;  // the running show or hide motion of the panel
    bool cleanedUp_ = false;
};

}  // namespace Qorbin
