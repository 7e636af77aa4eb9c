/*
 * Holds the single manager that opens the buy popup and sets it to the wanted booster. The first
 * manager to wake is kept in a shared handle; SpendCoinForBoosterPopup goes through the dialog
 * loader and hands back the popup.
 */
#include "boosters/booster_manager.h"

#include <string>

#include "boosters/booster_popup.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "services/singleton.h"
#include "ui/ui_loader.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

BoosterManager* BoosterManager::instance() { return Util::FindInstance(inst_, ""); }

void BoosterManager::Awake() {
    if (BoosterManager* first = inst_.Get(); first && first != this) {
        engine::Log::Warning("BoosterManager: a second manager; its object \"" + gameObject().name() +
                             "\" is destroyed");
        scene().Destroy(&gameObject());
        // Leaves before the handle is written, so the first manager stays registered.
        return;
    }
    inst_ = this;
}

void BoosterManager::OnDestroy() {
    // A destroyed duplicate must not clear the handle that points to the first manager.
    if (inst_.Get() == this) inst_.Reset();
}

BoosterPopup* BoosterManager::SpendCoinForBoosterPopup(BoosterType boosterType) {
    UILoader* loader = UILoader::Instance();
    engine::GameObject* object = loader ? loader->PushDialog(std::string(UIPrefabs::boosterPopup)) : nullptr;
    BoosterPopup* popup = object ? object->GetBehaviour<BoosterPopup>() : nullptr;
    if (!popup) {
        engine::Log::Warning("BoosterManager: no booster popup \"" + std::string(UIPrefabs::boosterPopup) + "\"");
        return nullptr;
    }
    popup->Set(int(boosterType));
    return popup;
}

}  // namespace Qorbin
