#pragma once
// A push button: a press released over the same button calls the onClick
// listeners, when the button is interactable.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // What a click does: calls onClick when interactable (also for scripts and tests).
    void Press();

    void OnPointerClick(const PointerEvent&) override { Press(); }
};

}  // namespace engine
