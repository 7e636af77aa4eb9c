#pragma once
// Stand-in for the level success popup: credits what keeps the profile moving
// (one coin per bonus word, one reward step, one area step), empties the
// bonus-word bag, and after UIManager::successPopupSeconds returns home through
// UIManager::SuccesPopupToMenu. No coins for the level itself, no chest, no event
// items, nothing drawn. The same object serves the picture-unlock popup.

#include "engine/core/behaviour.h"

namespace Qorbin {

class SuccessPopup : public engine::Behaviour {
public:
    // ---- settings ----
    bool pictureUnlock = false;  // the picture-unlock popup: no rewards, returns through PictureUnlockSuccessToMenu

    // Queues (credits) the level's rewards at once.
    void SetRewards();

protected:
    // Credits the rewards and schedules the way home.
    void Start() override;
};

}  // namespace Qorbin
