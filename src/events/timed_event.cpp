/*
 * Works out everything the event screens and payouts need from a cumulative ladder of steps, the
 * total progress and the index of the last claimed step. None of it changes the event, so results
 * follow the fields at the time of each call. An empty ladder is handled throughout without
 * indexing it.
 */
#include "events/timed_event.h"

#include <algorithm>

namespace Qorbin {

const char* TimedEvent::KindName(OccuranceType type) {
    switch (type) {
        case OccuranceType::DeliciousWeek: return "DeliciousWeek";
        case OccuranceType::WonderfulWeekend: return "WonderfulWeekend";
        case OccuranceType::ChefsCup: return "ChefsCup";
        default: return "NoEvent";
    }
}

int TimedEvent::GetTotalRequirement() const {
    return eventStepData.empty() ? 0 : eventStepData.back().requirement;
}

int TimedEvent::InsideCurrentStep(int amount) const {
    if (lastClaimedRewardIndex < 0 || eventStepData.empty()) return amount;
    // A claimed index past the ladder (a shortened calendar) counts as its last step.
    const int c = std::min(lastClaimedRewardIndex, int(eventStepData.size()) - 1);
    // With requirements 10, 25, 45 and step 0 claimed, a total of 18 gives 18 - 10 = 8.
    return amount - eventStepData[c].requirement;
}

int TimedEvent::GetCurrentProgress() const { return InsideCurrentStep(progress); }

int TimedEvent::GetLatestShownProgress_Current() const { return InsideCurrentStep(lastShownProgress); }

int TimedEvent::GetCurrentRewardRequirement() const {
    const int next = lastClaimedRewardIndex + 1;
    return next >= 0 && next < int(eventStepData.size()) ? eventStepData[next].requirement : 0;
}

int TimedEvent::GetCurrentRequirement() const {
    const int n = int(eventStepData.size());
    if (n == 0) return 0;
    const int c = lastClaimedRewardIndex;
    if (c < 0 || c >= n - 1) return eventStepData[0].requirement;
    // Requirements are cumulative, so the step's own size is a difference: for 10, 25, 45 with
    // step 0 claimed, 25 - 10 = 15.
    return eventStepData[c + 1].requirement - eventStepData[c].requirement;
}

bool TimedEvent::IsThereUnclaimedRewards() const {
    for (int i = std::max(lastClaimedRewardIndex + 1, 0); i < int(eventStepData.size()); ++i) {
        if (progress >= eventStepData[i].requirement) return true;
    }
    return false;
}

bool TimedEvent::IsEventCompleted() const {
    // Reaching the total is not enough: earned steps must also be claimed. An empty ladder counts
    // as completed once progress is 0 or more.
    return progress >= GetTotalRequirement() && !IsThereUnclaimedRewards();
}

bool TimedEvent::AllStepRewardsClaimed() const { return lastClaimedRewardIndex >= int(eventStepData.size()) - 1; }

int TimedEvent::HighestStepReached(int amount) const {
    int reached = -1;
    for (int i = 0; i < int(eventStepData.size()); ++i) {
        if (amount >= eventStepData[i].requirement) reached = i;
    }
    return reached;
}

}  // namespace Qorbin
