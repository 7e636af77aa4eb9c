#pragma once
// The live-event schedule. Each pass (at start-up and whenever the home screen
// prepares its automatic popups) writes the running events' files, reads the
// three calendars ("Events/LiveEvents_DeliciousWeek", "..._WonderfulWeekend",
// "..._ChefsCup") and makes the active list anew: per kind the first definition
// in file order that has started, has not ended and whose level requirement the
// player meets. An active event's progress lives in its own file in storage,
// "/SavedEvent" + id + ".json", read only in a pass; only its end date is taken
// from the calendar once the file exists.
//
// Kept safe on purpose:
//   - a saved file that cannot be read is logged, kept aside ("...json.broken-N")
//     and the event starts fresh from its definition;
//   - a saved file is deleted only once its event has been seen ended for
//     kEndedEventKeptDays by the clock ("EventEndSeen_" + id keeps when); an event
//     that is only not started yet, or ended under a clock set forward, keeps its
//     file and its id in the participated list, so its progress and its claims
//     come back with the clock;
//   - a calendar is read up to kMaxCalendarEvents events, kMaxEventSteps steps each and
//     kMaxStepRewards rewards a step; what lies past is dropped with a log line;
//   - the preference keys of an event go with its file ("LastAutoPopupShownTime_",
//     "CurrentEventCollectible_", "EventEndSeen_" + id), and so do those of ids no
//     calendar names any more (unless a calendar could not be read this pass);
//   - a definition whose end date is not in the game date format, a Zere'z Ozi
//     whose reward list does not hold exactly 10 entries, or an id that cannot
//     name a save file (IsSafeEventId), is skipped for the pass, with a log line
//     naming its id.
//
// A joined Zere'z Ozi (ChefsCupManager::IsEventJoined) past its end is admitted
// as the tournament's unresolved event until its result is claimed.

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "events/event_calendar.h"
#include "events/timed_event.h"

namespace Qorbin {

class EventManager : public engine::Behaviour {
public:
    using OccuranceType = TimedEvent::OccuranceType;

    // Calendar resource of a kind: "Events/LiveEvents_" + KindName.
    static std::string CalendarResource(OccuranceType type);
    // The saved file of an event in storage: directory + "/SavedEvent" + id + ".json".
    static std::string SavedEventFile(const std::string& eventId);
    // The id can name the event's saved files: 1 to 64 of A-Z a-z 0-9 _ - . and no "..".
    static bool IsSafeEventId(const std::string& eventId);
    // Preference key of an event's automatic-popup shown time.
    static std::string PopupShownTimeKey(const std::string& eventId);
    // Preference key of when the schedule first saw a taken event ended.
    static std::string EndedSeenKey(const std::string& eventId);
    // Days a taken event's file outlives its end, as seen by the clock.
    static constexpr int kEndedEventKeptDays = 7;
    // What one calendar may hold: events (in file order), steps per event, rewards per step.
    static constexpr std::size_t kMaxCalendarEvents = 1000;
    static constexpr std::size_t kMaxEventSteps = 100;
    static constexpr std::size_t kMaxStepRewards = 16;

    // The registered instance; null after logging "EventManager not found " and a stack trace.
    static EventManager* instance();

    // Start-up: becomes the singleton (or destroys its object when another is), then LateInit:
    // the tournament's Initialize, the first pass, the tournament's LoadData.
    void Initialize();
    void LateInit();

    // The schedule pass (see the header comment).
    void DetermineActiveEvents();
    // The admission rule of one definition, against the active list being built.
    bool IsEventInActivePeriod(const EventData& d);
    // The live event of a definition: its saved file when readable, else fresh; end date from `d`.
    void ReadEventFromJson(const EventData& d);

    // Writes every active event's file.
    void SaveAllActiveEvents();
    // Replaces the event's saved file (compact JSON, atomic); false when the write failed.
    bool SaveEventToSavedGame(const TimedEvent& event);
    // The event read from its saved file; nullopt when there is none, or when it
    // cannot be read (then logged and kept aside).
    std::optional<TimedEvent> LoadEvent(const std::string& eventID);
    void DeleteSaveFileForEvent(const std::string& eventID);

    // Adds to the first active event of the kind; nothing for NoEvent, amount <= 0
    // or no such event. A collection event with unclaimed rewards gets its popup due.
    void AddProgressToEvent(OccuranceType type, int amount);
    // A step's reward has just been credited: the event's claimed index becomes `step`, then
    // the profile (reward and paid step in one write) and the event's file are saved, in that
    // order. A kill between the two leaves a paid step the file does not show as claimed;
    // the next pass takes it from the profile and pays nothing twice.
    void RecordClaim(TimedEvent& event, int step);

    TimedEvent* GetActiveEventByType(OccuranceType type);
    TimedEvent* GetActiveEventByID(const std::string& eventID);
    bool IsEventActive(OccuranceType type) { return GetActiveEventByType(type) != nullptr; }
    bool IsEventActive(const std::string& eventID) { return GetActiveEventByID(eventID) != nullptr; }
    // Dates only: started (lenient) and not ended (strict).
    bool IsEventActive(const TimedEvent& event) const;
    // A Zere'z Ozi is in the active list.
    bool IsChefsCupActive() { return IsEventActive(OccuranceType::ChefsCup); }
    // The active list; replaced (not emptied) by each pass.
    std::vector<TimedEvent>& GetActiveEvents() { return *currentActiveEvents; }
    void RemoveEventFromActiveEvents(const TimedEvent& event);

    // Shows the home-screen button of every active collection event with its
    // progress, claim badge, event and countdown; hides the buttons of kinds
    // that have no active event. (The Zere'z Ozi button shows the player's rank.)
    void ShowEventButtons();

    // EventStepReward kind -> reward-queue kind (RewardManager::RewardType as int).
    static int ConvertToRewardType(const EventStepReward& reward);
    // The date, read leniently, is strictly earlier than now.
    static bool IsBeforeToday(const std::string& date);
    // The date, read strictly in the game format, is not earlier than now (false when unreadable).
    static bool IsAfterToday(const std::string& date);
    void ShowCurrentEventAmount() const;

    // Writes now into the event's "LastAutoPopupShownTime_" key / deletes it.
    static void UpdatePopupShownTime(const TimedEvent& event);
    static void DeleteSavedTimeForEvent(const TimedEvent& event);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The taken event has been seen ended for kEndedEventKeptDays (the first sighting,
    // or one in the clock's future, is stamped now).
    static bool EndedLongEnough(const std::string& eventId);
    // Removes the event's preference keys.
    static void ForgetEventKeys(const std::string& eventId);
    // Removes the event keys of every id not in `listed`, with a log line each.
    static void ForgetKeysOfUnknownEvents(const std::function<bool(const std::string&)>& listed);
    // The definition's end date is in the game format; otherwise logged (once per id and pass).
    bool EndDateReadable(const EventData& d) const;
    // The id is safe as a file name; otherwise logged (once per id and pass).
    bool IdUsable(const EventData& d) const;
    // A Zere'z Ozi lists one reward per rewarded rank (10); otherwise logged (once per id and pass).
    bool RankRewardsComplete(const EventData& d) const;
    // The same, quietly.
    static bool RankRewardsListed(const EventData& d);

    inline static engine::Handle<EventManager> inst_;
    std::shared_ptr<std::vector<TimedEvent>> currentActiveEvents = std::make_shared<std::vector<TimedEvent>>();
    // The list of the pass before, kept alive for a dialog still holding one of its events.
    std::shared_ptr<std::vector<TimedEvent>> previousActiveEvents_;
    // Each kind's calendar as last read: a pass over an unchanged calendar (years of
    // events) reads none of it again and looks at the few definitions that can matter.
    EventCalendar calendars_[3];  // by kind: DeliciousWeek, WonderfulWeekend, ChefsCup
    // The first pass's calendars, read on worker threads from the manager's creation
    // on, while the rest of the scene starts: the text each read and its record.
    struct Prefetch {
        std::string text;
        std::future<std::optional<Events>> parsed;
    };
    Prefetch prefetch_[3];
};

}  // namespace Qorbin
