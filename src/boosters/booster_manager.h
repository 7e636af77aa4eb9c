#pragma once
// BoosterManager: the one object that opens the buy popup for a booster the
// player has none of. A second manager destroys its own object when it wakes.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class BoosterPopup;

class BoosterManager : public engine::Behaviour {
public:
    // The boosters that can be bought (the Tasty Letter is only ever earned).
    enum class BoosterType : int { Hint = 0, Rocket = 1, TargettedHint = 2 };

    static BoosterManager* instance();

    // Pushes the buy popup onto the dialog stack and sets it to `boosterType`;
    // null (logged) when the popup cannot be made.
    BoosterPopup* SpendCoinForBoosterPopup(BoosterType boosterType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<BoosterManager> inst_;
};

}  // namespace Qorbin
