#pragma once
// Stand-in for the reward queue and the reward tiers: every tier has the same
// goal and nothing is queued or shown.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Qorbin {

class RewardManager : public engine::Behaviour {
public:
    // ---- settings ----
    int tierGoal = 10;  // reward steps in every tier

    // The registered instance; null after logging "RewardManager not found " and a stack trace.
    static RewardManager* instance();

    // The width of tier `tier` (steps from its start to its goal).
    int GetCurrentRewardGoal(int tier);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<RewardManager> inst_;
};

}  // namespace Qorbin
