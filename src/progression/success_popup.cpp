#include "progression/success_popup.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "puzzle/puzzle_manager.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"

namespace Qorbin {

void SuccessPopup::RegisterTemplates(engine::Scene& scene, std::string_view successPath,
                                     std::string_view pictureUnlockPath) {
    scene.RegisterTemplate(std::string(successPath), [](engine::Scene& s, engine::GameObject* parent) {
        engine::GameObject* popup = s.CreateObject("successPopup", parent);
        popup->AddBehaviour<SuccessPopup>();
        return popup;
    });
    scene.RegisterTemplate(std::string(pictureUnlockPath), [](engine::Scene& s, engine::GameObject* parent) {
        engine::GameObject* popup = s.CreateObject("pictureUnlockSuccessPopup", parent);
        popup->AddBehaviour<SuccessPopup>()->pictureUnlock = true;
        return popup;
    });
}

void SuccessPopup::Start() {
    Util::LogOnce(
        "SuccessPopup stand-in: bonus-word coins, one reward step and one area step are credited; no level coins, "
        "chest, event items or animations");
    SetRewards();
    UIManager* ui = UIManager::instance();
    const float wait = ui ? ui->successPopupSeconds : 0.0f;
    engine::GameObject* self = &gameObject();
    engine::Tweens::DelayedCall(wait, [self, picture = pictureUnlock] {
        if (UIManager* flow = UIManager::instance()) {
            if (picture) flow->PictureUnlockSuccessToMenu();
            else flow->SuccesPopupToMenu();
        }
        self->scene().Destroy(self, 0.01f);
    }).SetTarget(self);
}

void SuccessPopup::SetRewards() {
    if (pictureUnlock) return;
    PlayerData* profile = PlayerData::instance();
    if (!profile) return;
    // Book first: everything is credited now, as the finished popup does when it queues.
    if (PuzzleManager* wheel = PuzzleManager::instance()) {
        const int bonusWords = int(wheel->foundBagWords.size());
        if (bonusWords > 0) profile->AddCoins(bonusWords);  // one coin per bonus word
        wheel->ClearFoundWordsBag();
    }
    profile->IncreaseRewardProgress(1);
    profile->IncreaseAreaProgress(1);
}

}  // namespace Qorbin
