/*
 * Keeps the roots of the dialogs that are currently enabled, without duplicates and in the order
 * they were added. Dialog adds its root in OnEnable and removes it in OnDisable. The first manager
 * to wake becomes the instance; a later one finds the slot taken and destroys itself in Start.
 */
#include "ui/dialog_manager.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "services/singleton.h"

namespace Qorbin {

DialogManager* DialogManager::Instance() { return Util::FindInstance(inst_, ""); }

void DialogManager::Awake() {
    if (!inst_) inst_ = this;
}

void DialogManager::Start() {
    if (inst_.Get() != this) scene().Destroy(this);
}

void DialogManager::OnDestroy() {
    // A surplus manager also passes through here and must not clear the slot of the registered
    // one.
    if (inst_.Get() == this) inst_.Reset();
}

void DialogManager::AddDialog(engine::GameObject* dialogRoot) {
    if (!dialogRoot) return;
    engine::Handle<engine::GameObject> h(dialogRoot);
    // A root that is already listed keeps its place.
    if (std::find(_currentExistDialogList.begin(), _currentExistDialogList.end(), h) == _currentExistDialogList.end()) {
        _currentExistDialogList.push_back(h);
    }
}

void DialogManager::RemoveDialog(engine::GameObject* dialogRoot) {
    if (!dialogRoot) return;
    engine::Handle<engine::GameObject> h(dialogRoot);
    auto it = std::find(_currentExistDialogList.begin(), _currentExistDialogList.end(), h);
    if (it != _currentExistDialogList.end()) _currentExistDialogList.erase(it);
}

}  // namespace Qorbin
