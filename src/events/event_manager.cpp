/*
 * Turns calendar definitions into the list of running events and keeps their progress, claims and
 * preference keys in step with it. A pass saves the old list, puts an empty one in its place,
 * filters each kind's calendar through id, date and reward checks, then asks the admission rule
 * and loads or creates what it admits. That rule looks at the list being built, so the order of
 * definitions decides who gets in. Later calls change the listed events in place: a claim is
 * written at once, while progress reaches the event's file with the next save.
 */
#include "events/event_manager.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "events/chefs_cup_manager.h"
#include "events/event_calendar.h"
#include "events/time_helper.h"
#include "profile/constants.h"
#include "profile/player_data.h"
#include "progression/reward_manager.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"
#include "ui/ui_radial_counter.h"

namespace Qorbin {

namespace {

using OccuranceType = TimedEvent::OccuranceType;

// The cast makes the whole product 64-bit: a day is 86400000000 microseconds, far past the range
// of a 32-bit int.
constexpr int64_t kMicrosPerDay = int64_t(24) * 3600 * 1000000;

// "SavedEvent<id>.json", for log lines.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The saved record brought into its ranges: a hand-edited or damaged file must
// not make the ladder index outside its steps.
void Repair(TimedEvent& e, const std::string& file) {
    // With no steps n is 0, and the only claimed index left is -1, which stands for nothing
    // claimed.
    const int n = int(e.eventStepData.size());
    auto fix = [&](int& value, int lo, int hi, const char* key) {
        const int was = value;
        value = std::clamp(value, lo, std::max(lo, hi));
        if (value != was) {
            engine::Log::Warning(file + ": " + key + " " + std::to_string(was) + " is out of range; using " +
                                 std::to_string(value));
        }
    };
    // The order matters: progress is the upper bound of lastShownProgress, so it must be in range
    // first. With 5 steps, a saved claimed index of 9 becomes 4.
    fix(e.progress, 0, std::numeric_limits<int>::max(), "progress");
    fix(e.lastClaimedRewardIndex, -1, n - 1, "lastClaimedRewardIndex");
    fix(e.lastShownProgress, 0, e.progress, "lastShownProgress");
}

}  // namespace

// ---- names ----

std::string EventManager::CalendarResource(OccuranceType type) {
    return std::string("Events/LiveEvents_") + TimedEvent::KindName(type);
}

// The id goes into the path as it is. The pass puts each definition through IdUsable before it
// reads, saves or deletes a file under its id.
std::string EventManager::SavedEventFile(const std::string& eventId) {
    return Constants::InStorage(std::string(Constants::SavedEventPath) + eventId + ".json");
}

bool EventManager::IsSafeEventId(const std::string& eventId) {
    // Two dots in a row are refused anywhere, so "a..b" fails although each of its characters is
    // allowed.
    if (eventId.empty() || eventId.size() > 64 || eventId.find("..") != std::string::npos) return false;
    return std::all_of(eventId.begin(), eventId.end(), [](char c) {
        // Plain ASCII ranges rather than std::isalnum, so the answer does not change with the
        // locale.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::string EventManager::PopupShownTimeKey(const std::string& eventId) { return "LastAutoPopupShownTime_" + eventId; }

std::string EventManager::EndedSeenKey(const std::string& eventId) { return "EventEndSeen_" + eventId; }

// ---- lifecycle ----

EventManager* EventManager::instance() { return Util::FindInstance(inst_, "EventManager"); }

void EventManager::Awake() {
    // A second manager leaves before it starts any reading or touches the button hooks, which
    // belong to the first.
    if (EventManager* first = inst_.Get(); first && first != this) {
        scene().Destroy(&gameObject());  // the first schedule stays
        return;
    }
    inst_ = this;
    // The calendars are a megabyte of JSON; their reading need not wait for the first pass.
    for (OccuranceType kind : TimedEvent::kKinds) {
        Prefetch& p = prefetch_[int(kind)];
        std::optional<std::string> text = engine::Resources::Current().TryLoadText(CalendarResource(kind));
        if (!text) continue;
        // The text must be in its final place before the worker starts, because the worker reads
        // it by reference. It must then stay unchanged until the future has been collected.
        p.text = std::move(*text);
        // The future of std::async waits for its task when destroyed. Prefetch declares it after
        // the text, so it is destroyed first and the worker never reads a text that is gone.
        p.parsed = std::async(std::launch::async, [&p] { return EventCalendar::ParseQuietly(p.text); });
    }
    // What the event buttons ask of the events.
    auto& hooks = UIRadialCounter::eventHooks();
    hooks.allStepRewardsClaimed = [](const TimedEvent& e) { return e.AllStepRewardsClaimed(); };
    // The manager is looked up at each call instead of being captured, so the hook holds no
    // pointer that could outlive it.
    hooks.showEventButtons = [] {
        if (EventManager* events = EventManager::instance()) events->ShowEventButtons();
    };
    hooks.timeSpanText = [](double seconds) {
        // The fraction below a microsecond is cut off; 1.5 seconds gives 1500000 microseconds.
        return TimeHelper::GetTimeSpanAsString(TimeSpan{int64_t(seconds * double(TimeSpan::kMicrosPerSecond))});
    };
}

void EventManager::OnDestroy() {
    // A duplicate destroyed by Awake also arrives here. Without this test it would unregister the
    // first manager and clear the hooks still in use.
    if (inst_.Get() == this) {
        inst_.Reset();
        UIRadialCounter::eventHooks() = {};
    }
}

void EventManager::Initialize() {
    if (inst_.Get() && inst_.Get() != this) {
        scene().Destroy(&gameObject());
    } else {
        inst_ = this;
    }
    LateInit();
}

void EventManager::LateInit() {
    ChefsCupManager* cup = ChefsCupManager::TryInstance();
    if (cup) cup->Initialize();
    DetermineActiveEvents();
    // Comes after the pass, because the pass may have given the tournament its unresolved event.
    if (cup) cup->LoadData();
}

// ---- the schedule pass ----

void EventManager::DetermineActiveEvents() {
    // 1. Progress made since the last pass goes to disk first.
    SaveAllActiveEvents();
    // 2. A new list; the previous one lives on for whoever still holds one of its events.
    previousActiveEvents_ = currentActiveEvents;
    // A fresh vector, not a cleared one, since dialogs and buttons hold plain pointers into the
    // old list. Such a pointer outlives this pass but not the next, which lets go of
    // previousActiveEvents_ unless someone shares it.
    currentActiveEvents = std::make_shared<std::vector<TimedEvent>>();
    // Cleared at the start of each pass; IsEventInActivePeriod names one again if a joined, ended
    // and unclaimed tournament is still found.
    if (ChefsCupManager* cup = ChefsCupManager::TryInstance()) cup->SetUnresolvedEvent("");

    PlayerData* profile = PlayerData::instance();
    // Without a profile nothing counts as taken part in, so this pass deletes no event file, and
    // the participated list is not written either.
    const std::vector<std::string> participated =
        profile ? profile->GetLatestParticipatedEvents() : std::vector<std::string>{};
    auto took = [&](const std::string& id) { return std::find(participated.begin(), participated.end(), id) != participated.end(); };
    std::vector<std::string> remembered;
    bool calendarsRead = true;  // no calendar failed to parse: the ids not listed are gone
    bool present[3] = {false, false, false};
    auto remember = [&](const std::string& id) {
        if (std::find(remembered.begin(), remembered.end(), id) == remembered.end()) remembered.push_back(id);
    };
    const engine::DateTime now = TimeHelper::GetNow();

    // 3. The calendars, kind by kind, each in file order.
    for (OccuranceType kind : TimedEvent::kKinds) {
        const std::string resource = CalendarResource(kind);
        std::optional<std::string> text = engine::Resources::Current().TryLoadText(resource);
        if (!text) continue;
        EventCalendar& calendar = calendars_[int(kind)];
        Prefetch& prefetch = prefetch_[int(kind)];
        std::optional<Events> parsed;
        if (prefetch.parsed.valid()) {
            // get() waits for the worker if it is still reading, and leaves the future invalid, so
            // later passes skip this block.
            parsed = prefetch.parsed.get();
            if (prefetch.text != *text) parsed.reset();  // the resource changed since
            prefetch.text = {};
        }
        // An empty stored text means that no calendar is held yet, so it always leads to a Read,
        // even if the resource is empty too.
        if (calendar.text() != *text || calendar.text().empty()) {
            // The same four tests as in the loop below (kind, id, end date, rank rewards), but
            // without log lines. Keep the two in step when one of them changes.
            const auto dated = [kind](const EventData& d) {
                return d.eventType == kind && IsSafeEventId(d.eventId) && engine::DateTime::ParseGameString(d.endDate) &&
                       RankRewardsListed(d);
            };
            if (!calendar.Read(std::move(*text), resource, {kMaxCalendarEvents, kMaxEventSteps, kMaxStepRewards},
                               dated, std::move(parsed))) {
                engine::Log::Error(resource + " could not be read; no " + TimedEvent::KindName(kind) + " this time");
                // Holds back the removal of keys at the end: the ids of an unread calendar would
                // look unknown there, and their keys would be lost.
                calendarsRead = false;
                continue;
            }
        } else {
            // The text is the same, but a date that needs the lenient reading can mean something
            // else once the device culture has changed.
            calendar.FollowCulture();
        }
        present[int(kind)] = true;
        // Only these definitions can come out of the pass other than skipped: the running
        // ones, the flagged ones (they log), the ones taken part in, and for the tournament
        // the ended ones (a joined one stays until claimed). The others are passed over.
        std::vector<std::size_t> visit = calendar.RunningAt(now);
        const auto add = [&](const std::vector<std::size_t>& more) { visit.insert(visit.end(), more.begin(), more.end()); };
        add(calendar.Flagged());
        for (const std::string& id : participated) add(calendar.IndicesOf(id));
        if (kind == OccuranceType::ChefsCup) add(calendar.EndedBefore(now));
        // The sources overlap and come in no common order. Sorting restores file order, on which
        // "first definition wins" rests, so 7, 3, 3 becomes 3, 7. Dropping repeats matters for an
        // ended tournament, which is admitted without a look at the list and would otherwise be
        // added twice.
        std::sort(visit.begin(), visit.end());
        visit.erase(std::unique(visit.begin(), visit.end()), visit.end());
        const std::vector<EventData>& events = calendar.calendar().eventDatas;
        for (std::size_t i : visit) {
            const EventData& d = events[i];
            if (d.eventType != kind) {
                // Each kind's buttons, dialogs and files follow its own calendar only.
                engine::Log::Warning(resource + ": event " + d.eventId + " is of kind " +
                                     std::to_string(int(d.eventType)) + ", not " + TimedEvent::KindName(kind) +
                                     "; skipped");
                continue;
            }
            // Its files could not be written: the schedule never offers it.
            if (!IdUsable(d)) continue;
            if (!EndDateReadable(d) || !RankRewardsComplete(d)) {
                // Being remembered keeps the id in the participated list, so a later pass visits
                // the definition again and can pick up its progress.
                if (took(d.eventId)) remember(d.eventId);  // its file stays until its end can be read
                continue;
            }
            if (IsEventInActivePeriod(d)) {
                ReadEventFromJson(d);
                remember(d.eventId);
                // The count of kept days starts over: when the event is next seen ended, it gets a
                // new stamp.
                engine::PlayerPrefs::Current().DeleteKey(EndedSeenKey(d.eventId));
            } else if (took(d.eventId)) {
                // EndedLongEnough writes the first-seen stamp, so it must run only once the end
                // has passed; the order of the two tests sees to that. A running event that was
                // refused, for its level or because its kind is taken, also stops at the first
                // test and is kept.
                if (IsAfterToday(d.endDate) || !EndedLongEnough(d.eventId)) {
                    // Not over, or not over for long (a clock set back, or forward and back):
                    // its progress and its claims stay.
                    remember(d.eventId);
                } else {
                    // The id is not remembered here, so it leaves the participated list together
                    // with its file and keys.
                    DeleteSaveFileForEvent(d.eventId);
                    ForgetEventKeys(d.eventId);
                }
            }
        }
    }
    // 4. The participated list: the events read, in the order read.
    if (profile) profile->SetParticipatedEvents(remembered);
    if (calendarsRead) {
        ForgetKeysOfUnknownEvents([&](const std::string& id) {
            for (int k = 0; k < 3; ++k) {
                // Only calendars read in this pass are asked, since calendars_ may still hold the
                // content of an earlier one.
                if (present[k] && calendars_[k].Lists(id)) return true;
            }
            return false;
        });
    }
    // 5. The buttons.
    ShowEventButtons();
}

bool EventManager::EndedLongEnough(const std::string& eventId) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    const std::string key = EndedSeenKey(eventId);
    const engine::DateTime now = TimeHelper::GetNow();
    std::optional<engine::DateTime> seen = engine::DateTime::ParseGameString(prefs.GetString(key));
    // First seen ended now, or "seen" at a time the clock has come back from.
    if (!seen || now < *seen) {
        prefs.SetString(key, now.ToGameString());
        return false;
    }
    // Seven days are 604800000000 microseconds; exactly that much already counts as long enough.
    return now.Micros() - seen->Micros() >= int64_t(kEndedEventKeptDays) * kMicrosPerDay;
}

void EventManager::ForgetEventKeys(const std::string& eventId) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    for (const std::string& key : {PopupShownTimeKey(eventId), EndedSeenKey(eventId),
                                   std::string(PlayerData::kEventCollectiblePrefix) + eventId}) {
        prefs.DeleteKey(key);
    }
}

void EventManager::ForgetKeysOfUnknownEvents(const std::function<bool(const std::string&)>& listed) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    // Building a key from an empty id gives its bare prefix, so the spelling stays in one place.
    const std::string prefixes[] = {PopupShownTimeKey(""), EndedSeenKey(""), PlayerData::kEventCollectiblePrefix};
    // Keys are gathered first and deleted after the scan, so that the containers are not changed
    // while they are being walked.
    std::vector<std::string> gone;
    auto scan = [&](const auto& values) {
        for (const auto& [key, value] : values) {
            for (const std::string& prefix : prefixes) {
                // A key equal to the bare prefix carries no id and is left alone. From
                // "EventEndSeen_abc" the id tested is "abc".
                if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
                    !listed(key.substr(prefix.size()))) {
                    gone.push_back(key);
                }
            }
        }
    };
    const engine::PlayerPrefsData& data = prefs.Data();
    scan(data.ints);
    scan(data.floats);
    scan(data.strings);
    for (const std::string& key : gone) {
        engine::Log::Info("EventManager: " + key + " belongs to no event of the calendars; removed");
        prefs.DeleteKey(key);
    }
}

bool EventManager::IdUsable(const EventData& d) const {
    if (IsSafeEventId(d.eventId)) return true;
    engine::Log::Warning("Event \"" + d.eventId + "\": the id cannot name a save file; skipped");
    return false;
}

bool EventManager::EndDateReadable(const EventData& d) const {
    if (engine::DateTime::ParseGameString(d.endDate)) return true;
    engine::Log::Warning("Event " + d.eventId + ": end date \"" + d.endDate +
                         "\" is not in the game date format; skipped this time");
    return false;
}

bool EventManager::RankRewardsListed(const EventData& d) {
    // Kinds other than the tournament pass with any number of steps.
    return d.eventType != OccuranceType::ChefsCup || int(d.eventStepData.size()) == ChefsCupManager::kRewardedRanks;
}

bool EventManager::RankRewardsComplete(const EventData& d) const {
    if (RankRewardsListed(d)) return true;
    engine::Log::Warning("Event " + d.eventId + ": " + std::to_string(d.eventStepData.size()) + " rank rewards listed, " +
                         std::to_string(ChefsCupManager::kRewardedRanks) + " are needed; skipped this time");
    return false;
}

// Two ways in. A joined, ended tournament is admitted without regard to start date, level or the
// active list; other definitions need all three.
bool EventManager::IsEventInActivePeriod(const EventData& d) {
    // A joined Zere'z Ozi that has ended stays until its result is claimed.
    if (d.eventType == OccuranceType::ChefsCup && ChefsCupManager::IsEventJoined(d.eventId) &&
        IsBeforeToday(d.endDate)) {
        // Claimed already, only not cleared yet.
        ChefsCupManager* cup = ChefsCupManager::TryInstance();
        if (cup && !cup->IsClaimed(d.eventId)) cup->SetUnresolvedEvent(d.eventId);
        return true;
    }
    // The start must lie strictly in the past, while an end equal to the present moment still
    // counts as running.
    if (!IsBeforeToday(d.startDate) || !IsAfterToday(d.endDate)) return false;
    if (PlayerData::GameLevel < d.levelRequirement) return false;
    // One running event per kind. A definition turned down for its level leaves the place free, so
    // a later one in the file with a lower requirement can take it.
    return !IsEventActive(d.eventType);
}

// Once a file exists it wins over the calendar: changed steps, sprites or names there do not reach
// an event already saved.
void EventManager::ReadEventFromJson(const EventData& d) {
    TimedEvent event;
    if (std::optional<TimedEvent> saved = LoadEvent(d.eventId)) {
        event = std::move(*saved);
        // The file is named by the calendar's event: a kind or an id of its own inside it
        // (edited, or another event's file copied over) would save the progress elsewhere.
        if (event.eventId != d.eventId || event.occuranceType != d.eventType) {
            engine::Log::Warning(FileName(SavedEventFile(d.eventId)) + ": its event \"" + event.eventId + "\" (kind " +
                                 std::to_string(int(event.occuranceType)) + ") is not the calendar's; using \"" +
                                 d.eventId + "\" (" + TimedEvent::KindName(d.eventType) + ")");
            event.eventId = d.eventId;
            event.occuranceType = d.eventType;
        }
    } else {
        event.occuranceType = d.eventType;
        event.eventId = d.eventId;
        event.eventName = d.eventTitle;
        event.startDate = d.startDate;
        event.collectibleSprite = d.collectibleSpriteName;
        event.backgroundSprite = d.popupBackgroundSpriteName;
        event.minutesBeforeNextPopup = d.popupTimer;
        event.eventStepData = d.eventStepData;
    }
    // Taken from the calendar in both cases, so moving the end date there lengthens or shortens an
    // event already under way.
    event.endDate = d.endDate;
    // A claim whose reward reached the profile while its event file did not.
    if (PlayerData* profile = PlayerData::instance()) {
        // Capped at the last step, so the index used below stays inside the list. With no steps
        // the cap is -1, which is never above the claimed index of a repaired file.
        const int paid = std::min(profile->GetPaidEventStep(event.eventId), int(event.eventStepData.size()) - 1);
        if (paid > event.lastClaimedRewardIndex) {
            engine::Log::Warning(FileName(SavedEventFile(event.eventId)) + ": step " + std::to_string(paid) +
                                 " was paid but not marked claimed; marking it claimed");
            event.lastClaimedRewardIndex = paid;
            // Moves the shown progress up to the paid step, never back and never past the real
            // progress: with 10 shown, progress 30 and a requirement of 20 it becomes 20.
            event.lastShownProgress = std::max(event.lastShownProgress, std::min(event.progress,
                                                                               event.eventStepData[paid].requirement));
        }
    }
    // Growing the vector can move its elements, so pointers into the new list are taken only after
    // the last event is in.
    currentActiveEvents->push_back(std::move(event));
}

// ---- saved files ----

void EventManager::SaveAllActiveEvents() {
    // The list starts out empty, so the first pass cannot overwrite an event's file before reading
    // it.
    for (const TimedEvent& event : *currentActiveEvents) SaveEventToSavedGame(event);
    if (ChefsCupManager* cup = ChefsCupManager::TryInstance()) cup->SaveData();
}

bool EventManager::SaveEventToSavedGame(const TimedEvent& event) {
    return engine::Storage::Current().WriteAllText(SavedEventFile(event.eventId), engine::ToJson(event));
}

std::optional<TimedEvent> EventManager::LoadEvent(const std::string& eventID) {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = SavedEventFile(eventID);
    // No file is the normal state of an event not saved before, so it is not logged.
    if (!storage.Exists(path)) return std::nullopt;
    const std::string file = FileName(path);
    std::optional<std::string> text = storage.ReadAllText(path);
    TimedEvent event;
    if (!text || !engine::FromJson(*text, event, file)) {
        engine::Log::Error(file + " could not be read; keeping it aside and starting the event fresh");
        // Moved out of the way because the fresh event will be saved under the same name and would
        // replace the unreadable content.
        storage.KeepAside(path);
        return std::nullopt;
    }
    Repair(event, file);
    return event;
}

void EventManager::DeleteSaveFileForEvent(const std::string& eventID) {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = SavedEventFile(eventID);
    if (storage.Exists(path)) storage.Delete(path);
}

// ---- progress ----

void EventManager::AddProgressToEvent(OccuranceType type, int amount) {
    // Changes the event in memory only; its file is not written here.
    if (type == OccuranceType::NoEvent || amount <= 0) return;
    TimedEvent* event = GetActiveEventByType(type);
    if (!event) return;
    // Added in 64 bits and capped: 2147483640 plus 100 stays at 2147483647 instead of overflowing,
    // which Repair would later set to 0 as a negative value.
    event->progress = int(std::min<long long>(static_cast<long long>(event->progress) + amount,
                                              std::numeric_limits<int>::max()));
    if (type == OccuranceType::ChefsCup) {
        if (ChefsCupManager* cup = ChefsCupManager::TryInstance()) cup->AddProgress(amount);
        // The tournament returns before the popup step, which concerns the collection events
        // alone.
        return;
    }
    if (event->IsThereUnclaimedRewards()) DeleteSavedTimeForEvent(*event);
}

void EventManager::RecordClaim(TimedEvent& event, int step) {
    // Set before the save at the end, which writes the event as it stands in memory.
    event.lastClaimedRewardIndex = step;
    if (PlayerData* profile = PlayerData::instance()) {
        profile->SetPaidEventStep(event.eventId, step);
        // Must come before the event's file. The other way round, a kill in between would leave
        // the step marked as claimed while the reward never reached the saved profile.
        profile->SaveClaim();
    }
    SaveEventToSavedGame(event);
}

// ---- the active list ----

TimedEvent* EventManager::GetActiveEventByType(OccuranceType type) {
    // The first match wins. Two tournaments can be listed together when a running one stands
    // before a joined, ended one in the file.
    for (TimedEvent& e : *currentActiveEvents) {
        if (e.occuranceType == type) return &e;
    }
    return nullptr;
}

TimedEvent* EventManager::GetActiveEventByID(const std::string& eventID) {
    for (TimedEvent& e : *currentActiveEvents) {
        if (e.eventId == eventID) return &e;
    }
    return nullptr;
}

bool EventManager::IsEventActive(const TimedEvent& event) const {
    return IsBeforeToday(event.startDate) && IsAfterToday(event.endDate);
}

void EventManager::RemoveEventFromActiveEvents(const TimedEvent& event) {
    auto& list = *currentActiveEvents;
    // Compares addresses, not ids, so a copy of an event removes nothing. Erasing moves the later
    // events down by one: the reference passed in and pointers to later events no longer name the
    // same event and must be fetched again.
    auto at = std::find_if(list.begin(), list.end(), [&](const TimedEvent& e) { return &e == &event; });
    if (at != list.end()) list.erase(at);
}

void EventManager::ShowEventButtons() {
    UIManager* ui = UIManager::instance();
    if (!ui) return;
    for (OccuranceType kind : TimedEvent::kKinds) {
        UIRadialCounter* button = ui->GetEventButton(int(kind));
        if (!button) continue;
        TimedEvent* event = GetActiveEventByType(kind);
        if (!event) {
            // The button lets go of its event before being hidden, because the old list it points
            // into is not kept beyond the next pass.
            button->SetEvent(nullptr);
            ui->DisableEventButton(button);
            continue;
        }
        ui->SetEventButton(button, event->GetCurrentProgress(), event->GetCurrentRequirement(),
                           event->IsThereUnclaimedRewards());
        // A plain pointer into the active list, which is why each pass ends by calling this method
        // again.
        button->SetEvent(event);
        button->SetEndDate(event->endDate);
    }
}

// ---- helpers ----

int EventManager::ConvertToRewardType(const EventStepReward& reward) {
    using RT = RewardManager::RewardType;
    // There is no default case, so a compiler can warn when a new reward kind is left out. A value
    // outside the enumeration, as data may contain, falls through to All.
    switch (reward.rewardType) {
        case EventStepReward::RewardType::Diamond: return int(RT::Coin);
        case EventStepReward::RewardType::Hint: return int(RT::Hint);
        case EventStepReward::RewardType::TargettedHint: return int(RT::TargettedHint);
        case EventStepReward::RewardType::Rocket: return int(RT::Rocket);
        case EventStepReward::RewardType::SpellingBees: return int(RT::SpellingBees);
    }
    return int(RT::All);
}

bool EventManager::IsBeforeToday(const std::string& date) {
    // The game's own format first: the lenient reading goes through every culture's
    // reader and costs far more than the rest of a pass.
    if (std::optional<engine::DateTime> d = engine::DateTime::ParseGameString(date)) return *d < TimeHelper::GetNow();
    // A hand-made text: its reading, which depends on the text and the culture alone, is kept.
    static std::unordered_map<std::string, engine::DateTime> read;
    static std::string readCulture;
    const std::string& culture = engine::Platform::Get().deviceCulture();
    // Kept readings hold for one culture only, so a change of culture drops them all.
    if (culture != readCulture || read.size() > 20000) {  // a bound for odd calendars
        read.clear();
        readCulture = culture;
    }
    auto it = read.find(date);
    // Only a text not met before pays for the lenient reading. The comparison with the clock is
    // made anew at each call and never kept.
    if (it == read.end()) it = read.emplace(date, TimeHelper::ParseToDateTime(date)).first;
    return it->second < TimeHelper::GetNow();
}

bool EventManager::IsAfterToday(const std::string& date) {
    std::optional<engine::DateTime> d = engine::DateTime::ParseGameString(date);
    // For a date in the game format and the same moment, this is the exact opposite of
    // IsBeforeToday, so an event is either running or ended, with no gap at the boundary.
    return d && !(*d < TimeHelper::GetNow());
}

void EventManager::ShowCurrentEventAmount() const {
    engine::Log::Error("current event amount is " + std::to_string(currentActiveEvents->size()));
}

void EventManager::UpdatePopupShownTime(const TimedEvent& event) {
    engine::PlayerPrefs::Current().SetString(PopupShownTimeKey(event.eventId), TimeHelper::GetNow().ToGameString());
}

void EventManager::DeleteSavedTimeForEvent(const TimedEvent& event) {
    engine::PlayerPrefs::Current().DeleteKey(PopupShownTimeKey(event.eventId));
}

}  // namespace Qorbin
