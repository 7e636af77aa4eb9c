#include "progression/area_manager.h"

#include "profile/player_data.h"
#include "services/singleton.h"

namespace Qorbin {

AreaManager* AreaManager::instance() { return Util::FindInstance(inst_, "AreaManager"); }

void AreaManager::Awake() { inst_ = this; }

void AreaManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void AreaManager::PlayTransition() {
    Util::LogOnce("AreaManager stand-in: no area backgrounds; the transition only updates the profile");
    if (PlayerData* profile = PlayerData::instance()) {
        profile->SetLatestShownAreaIndex(profile->GetCurrentAreaIndex());
        profile->SetCurrentLevelPlayed(true);  // the transition is not played twice for one level
    }
}

void AreaManager::SetScale() { Util::LogOnce("AreaManager stand-in: no area backgrounds to scale"); }

void AreaManager::ResetAreaScales() { Util::LogOnce("AreaManager stand-in: no area backgrounds to scale"); }

int AreaManager::GetCurrentAreaProgressCapacity() { return areaCapacity; }

bool AreaManager::AreaExists(int index) { return index >= 1 && index <= areaCount; }

}  // namespace Qorbin
