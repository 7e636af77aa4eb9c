/*
 * Flips a stored state on clicks while interactable, enabling or disabling the graphic before
 * listeners are told; setting the same state through SetIsOn does nothing.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
