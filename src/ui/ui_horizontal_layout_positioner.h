#pragma once
// Slots for a row of reward items: the template slot (`positionHolder`, always
// the first) and copies of it made as children of this object. The slots are
// placed side by side, centred where the template first stood, `spacing`
// apart, each time the row changes.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Qorbin {

class UIHorizontalLayoutPositioner : public engine::Behaviour {
public:
    // ---- settings ----
    engine::Handle<engine::GameObject> positionHolder;  // the template slot, also the first
    float spacing = 20;                                  // between slots, parent units

    // ---- state ----
    std::vector<engine::Handle<engine::GameObject>> positionHolders;

    // Grows the row to objectAmount slots, or shrinks it to objectAmount + 1
    // when objectAmount < slots - 1 (the template is never removed).
    void SetLayout(int objectAmount);
    // Destroys every slot but the template.
    void ClearHolders();
    const std::vector<engine::Handle<engine::GameObject>>& GetPositionHolders();

protected:
    void Start() override;

private:
    void EnsureTemplate();
    engine::GameObject* CopyTemplate(const engine::GameObject& slot);
    void Arrange();

    float homeX_ = 0;
    bool homeKnown_ = false;
};

}  // namespace Qorbin
