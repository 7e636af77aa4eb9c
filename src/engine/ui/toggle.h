#pragma once
// An on/off switch: a click flips isOn; the graphic (a checkmark) is shown
// only while on; onValueChanged gets the new state.

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state; listeners hear of real changes only.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // The mark shown while on (enabled / disabled with the state).
    void SetGraphic(Graphic* graphic);
    Graphic* graphic() const { return graphic_.Get(); }

    void OnPointerClick(const PointerEvent&) override;

protected:
    void Start() override { ShowState(); }

private:
    void ShowState();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
};

}  // namespace engine
