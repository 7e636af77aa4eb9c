#pragma once
// Stand-in for the level success popup: credits what keeps the profile moving
// (one coin per bonus word, one reward step, one area step), empties the
// bonus-word bag, and after UIManager::successPopupSeconds returns home through
// UIManager::SuccesPopupToMenu. No coins for the level itself, no chest, no event
// items, nothing drawn. The same object serves the picture-unlock popup.

#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class SuccessPopup : public engine::Behaviour {
public:
    // ---- settings ----
    bool pictureUnlock = false;  // the picture-unlock popup: no rewards, returns through PictureUnlockSuccessToMenu

    // Registers the templates the screen flow makes the popups from: "SuccessPopup"
    // and "PictureUnlockSuccessPopup" (UIManager's successPopup / pictureUnlockSuccessPopup).
    static void RegisterTemplates(engine::Scene& scene, std::string_view successPath = "SuccessPopup",
                                  std::string_view pictureUnlockPath = "PictureUnlockSuccessPopup");

    // Queues (credits) the level's rewards at once.
    void SetRewards();

protected:
    // Credits the rewards and schedules the way home.
    void Start() override;
};

}  // namespace Qorbin
