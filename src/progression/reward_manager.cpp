#include "progression/reward_manager.h"

#include "services/singleton.h"

namespace Qorbin {

RewardManager* RewardManager::instance() { return Util::FindInstance(inst_, "RewardManager"); }

void RewardManager::Awake() { inst_ = this; }

void RewardManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

int RewardManager::GetCurrentRewardGoal(int /*tier*/) {
    Util::LogOnce("RewardManager stand-in: no gift tiers; every tier has the same goal");
    return tierGoal;
}

}  // namespace Qorbin
