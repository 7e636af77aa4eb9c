#include "tutorial/tutorial_manager.h"

#include "services/singleton.h"

namespace Qorbin {

TutorialManager* TutorialManager::instance() { return Util::FindInstance(inst_, ""); }

void TutorialManager::Awake() { inst_ = this; }

void TutorialManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void TutorialManager::CheckConditions() { Util::LogOnce("TutorialManager stand-in: no tutorials are picked"); }

}  // namespace Qorbin
