#pragma once
// The live-event records: a calendar file ("Events/LiveEvents_" + kind) is one
// Events record; each EventData is one event's definition with its ladder of
// steps; a TimedEvent is the event as the game holds it, and the image of its
// saved file ("/SavedEvent" + id + ".json"). Plain records, no manager.

#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace Qorbin {

// One reward of a step.
struct EventStepReward {
    enum class RewardType : int { Diamond = 0, Hint = 1, TargettedHint = 2, Rocket = 3, SpellingBees = 4 };
    RewardType rewardType = RewardType::Diamond;
    int amount = 0;
};
CRUMBELLE_RECORD(EventStepReward, rewardType, amount)

// One step of a ladder: earned once the event's total progress reaches `requirement`.
struct EventStepData {
    int requirement = 0;  // cumulative; steps rise from entry to entry
    std::vector<EventStepReward> rewards;
};
CRUMBELLE_RECORD(EventStepData, requirement, rewards)

class TimedEvent {
public:
    enum class OccuranceType : int { DeliciousWeek = 0, WonderfulWeekend = 1, ChefsCup = 2, NoEvent = 3 };
    static constexpr OccuranceType kKinds[] = {OccuranceType::DeliciousWeek, OccuranceType::WonderfulWeekend,
                                               OccuranceType::ChefsCup};
    // "DeliciousWeek", "WonderfulWeekend", "ChefsCup", "NoEvent".
    static const char* KindName(OccuranceType type);

    OccuranceType occuranceType = OccuranceType::DeliciousWeek;
    std::string eventName = "Default Event";
    std::string eventId = "defaultEvent0";
    int progress = 0;                  // total progress collected
    int lastClaimedRewardIndex = -1;   // the last step paid; -1 when none
    int lastShownProgress = 0;         // the progress the event dialog last animated to
    std::string collectibleSprite = "Cupcake";
    std::string backgroundSprite = "Background";
    std::vector<EventStepData> eventStepData;
    int minutesBeforeNextPopup = 30;
    std::string startDate = "2023/12/13 00:00:00 AM";
    std::string endDate = "2023/12/19 00:00:00 AM";  // refreshed from the calendar at every schedule pass

    // ---- derived values (S = steps, c = lastClaimedRewardIndex, p = progress) ----
    // S[n-1].requirement; 0 without steps.
    int GetTotalRequirement() const;
    // Progress inside the current step: p, or p - S[c].requirement once a step is claimed.
    int GetCurrentProgress() const;
    // The same with lastShownProgress in place of p.
    int GetLatestShownProgress_Current() const;
    // S[c+1].requirement, or 0 when every step is claimed.
    int GetCurrentRewardRequirement() const;
    // The size of the current step; S[0].requirement again once the last is claimed.
    int GetCurrentRequirement() const;
    // Some step after c is earned.
    bool IsThereUnclaimedRewards() const;
    bool IsEventCompleted() const;
    // c >= n - 1: every step has been paid.
    bool AllStepRewardsClaimed() const;
    // The highest step index whose requirement `amount` reaches; -1 when none.
    int HighestStepReached(int amount) const;

private:
    // `amount` measured from the claimed step's requirement.
    int InsideCurrentStep(int amount) const;
};
CRUMBELLE_RECORD(TimedEvent, occuranceType, eventName, eventId, progress, lastClaimedRewardIndex, lastShownProgress,
                 collectibleSprite, backgroundSprite, eventStepData, minutesBeforeNextPopup, startDate, endDate)

// One event definition of a calendar.
struct EventData {
    TimedEvent::OccuranceType eventType = TimedEvent::OccuranceType::NoEvent;
    std::string eventId = "defaultEvent0";
    std::string eventTitle = "Default Event";
    std::string startDate = "2023/12/13 00:00:00 AM";  // read leniently
    std::string endDate = "2023/12/19 00:00:00 AM";    // read strictly, the game date format
    int levelRequirement = 0;                          // the player's level must be at least this
    std::string collectibleSpriteName = "defaultCollectibleSprite";
    std::string popupBackgroundSpriteName = "defaultBackgroundSprite";
    int popupTimer = 30;  // minutes between two automatic popups
    std::vector<EventStepData> eventStepData;
};
CRUMBELLE_RECORD(EventData, eventType, eventId, eventTitle, startDate, endDate, levelRequirement,
                 collectibleSpriteName, popupBackgroundSpriteName, popupTimer, eventStepData)

// A calendar file.
struct Events {
    std::string eventIds = "defaultEvent";  // free text
    std::vector<EventData> eventDatas;      // considered in this order
};
CRUMBELLE_RECORD(Events, eventIds, eventDatas)

}  // namespace Qorbin
