#pragma once
// Base of the touchable controls (Button, Toggle, Slider): the interactable
// flag and the look of the normal, pressed and disabled states, shown as a
// tint on the target graphic (by default the Graphic on the same object).

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public PointerHandler {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Touchable now: own flag, enabled on an active object, and every CanvasGroup above interactable.
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool isPressed() const { return pressed_; }

    // The graphic that shows the state (null: the Graphic on this object).
    void SetTargetGraphic(Graphic* graphic);
    Graphic* targetGraphic() const;

    bool receivesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void LateUpdate() override { ApplyLook(); }
    void OnDisable() override;
    void ApplyLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Handle<Graphic> target_;
    bool hasTarget_ = false;
};

}  // namespace engine
