/*
 * Tracks whether a control is pressed and tints its target graphic to match. Pointer events and
 * SetInteractable update the look at once, and LateUpdate repeats it so that changes from the
 * surrounding tree also show.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    return UiTree::StateOf(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    // Remembers that a target was chosen, so a handle that yields null later does not fall back to
    // this object's own Graphic.
    hasTarget_ = graphic != nullptr;
}

Graphic* Selectable::targetGraphic() const {
    return hasTarget_ ? target_.Get() : gameObject().GetBehaviour<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnDisable() {
    pressed_ = false;
    // Sets the normal tint directly, bypassing the interactable test in ApplyLook.
    if (Graphic* g = targetGraphic()) g->SetTint(colors.normal);
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetTint(colors.disabled);
    } else {
        g->SetTint(pressed_ ? colors.pressed : colors.normal);
    }
}

}  // namespace engine
