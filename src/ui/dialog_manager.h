#pragma once
// The registry of the dialogs currently active: their root objects, without
// duplicates, in the order they became active. One per scene: the first that
// wakes is the instance, a later one removes itself when it starts. It holds
// handles only and never destroys a dialog.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Qorbin {

class DialogManager : public engine::Behaviour {
public:
    // The registered instance, else the first in the scene; null after logging
    // a stack trace.
    static DialogManager* Instance();
    // The registered instance only, or null (quiet; safe during teardown).
    static DialogManager* Existing() { return inst_.Get(); }

    // Root objects of the active dialogs, in the order they became active.
    std::vector<engine::Handle<engine::GameObject>> _currentExistDialogList;

    int CurrentDialogCount() const { return int(_currentExistDialogList.size()); }
    // Appends `dialogRoot` unless it is already listed (or null).
    void AddDialog(engine::GameObject* dialogRoot);
    // Removes `dialogRoot` if listed.
    void RemoveDialog(engine::GameObject* dialogRoot);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<DialogManager> inst_;
};

}  // namespace Qorbin
