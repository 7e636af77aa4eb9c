// The home screen's automatic popups: the queue, its order, the cool-downs and
// the one-at-a-time showing through the dialog stack.

#include "ui/auto_popup_manager.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tweens.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "events/time_helper.h"
#include "profile/constants.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "services/game_log.h"
#include "services/rate_helper.h"
#include "services/singleton.h"
#include "ui/dialog.h"
#include "ui/ui_loader.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

namespace {

using Kind = TimedEvent::OccuranceType;

// Kept in 64 bits because products of it outgrow 32 bits quickly: 36 minutes are already
// 2,160,000,000 microseconds.
constexpr int64_t kMicrosPerMinute = int64_t(60) * 1000000;
constexpr int64_t kMicrosPerDay = 24 * 60 * kMicrosPerMinute;

// Without a GameManager the answer is no, so popups are not held back before one exists.
bool InGame() {
    GameManager* game = GameManager::TryInstance();
    return game && game->isInGame;
}

// The dialog made from `path` is on the stack already (the player opened it in the gap
// between two popups): a second copy would only repeat it.
bool DialogOnScreen(const std::string& path) {
    // A dialog that is already hiding does not count as open, nor does a handle whose dialog is
    // gone. Without a loader nothing can be on the stack.
    UILoader* loader = UILoader::Instance();
    if (!loader) return false;
    return std::any_of(loader->dialogStack.begin(), loader->dialogStack.end(), [&](const engine::Handle<Dialog>& h) {
        const Dialog* d = h.Get();
        return d && !d->isHiding && d->resourcePath == path;
    });
}

bool IsPictureUnlockLevel(int level) {
    GameManager* game = GameManager::TryInstance();
    return game && game->CheckLevelType(std::to_string(level)) == LevelType::PictureUnlock;
}

// A time saved under a clock that has since come back is read as now, and saved so:
// the cool-down then runs from now instead of until that future date.
engine::DateTime NotAfterNow(const std::string& key, engine::DateTime saved) {
    const engine::DateTime now = TimeHelper::GetNow();
    if (!(now < saved)) return saved;
    engine::Log::Warning("AutoPopupManager: " + key + " holds " + saved.ToGameString() +
                         ", later than now; counting from now");
    engine::PlayerPrefs::Current().SetString(key, now.ToGameString());
    return now;
}

// When the event's popup was last shown; a text not in the game format counts as never.
engine::DateTime LastShown(const TimedEvent& event) {
    const std::string key = EventManager::PopupShownTimeKey(event.eventId);
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    const std::string text = prefs.HasKey(key) ? prefs.GetString(key) : std::string(AutoPopupManager::kNeverShown);
    if (std::optional<engine::DateTime> shown = engine::DateTime::ParseGameString(text)) {
        return NotAfterNow(key, *shown);
    }
    engine::Log::Warning("AutoPopupManager: " + key + " holds \"" + text +
                         "\", not a game date; the popup counts as never shown");
    return engine::DateTime::MinValue();
}

}  // namespace

// ---- lifecycle ----

AutoPopupManager* AutoPopupManager::instance() { return Util::FindInstance(inst_, ""); }
AutoPopupManager* AutoPopupManager::TryInstance() { return Util::TryFindInstance(inst_); }

// The first manager to wake takes the slot. A later one leaves it alone here and is removed in
// Initialize.
void AutoPopupManager::Awake() {
    if (!inst_.Get()) inst_ = this;
}

// Only the manager holding the slot clears it, so the end of a duplicate does not unregister the
// real one.
void AutoPopupManager::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

// A duplicate destroys its own object and returns before it can claim the slot.
void AutoPopupManager::Initialize() {
    if (inst_.Get() && inst_.Get() != this) {
        scene().Destroy(&gameObject());
        return;
    }
    inst_ = this;
}

void AutoPopupManager::Update() {
    // Development shortcut.
    if (engine::Input::Get().GetKeyDown(engine::Key::O)) QueueRateUsPopup();
    // A popup taken away without closing (its object destroyed) would hold the queue forever.
    if (popupActive && !shownDialog_.Get()) {
        // The flag has to fall before the next popup is scheduled: it stops this branch from
        // running again every frame, and ShowNextPopup does nothing while it is set.
        engine::Log::Warning("AutoPopupManager: the popup on screen went without closing; the next one follows");
        popupActive = false;
        ShowNextPopupLater();
    }
}

// ---- preparing ----

void AutoPopupManager::PreparePopups() {
    // Rebuilds the queue from nothing, then starts showing it. If a popup is still open, nothing
    // new opens now; closing it continues with the new queue. The sort is stable, so popups of
    // equal rank, such as the two collection events, keep the order in which their events were
    // listed.
    queuedPopups.clear();
    PushRateUsPopupOnConditions();
    PreparePopupsForEvents();
    std::stable_sort(queuedPopups.begin(), queuedPopups.end(),
                     [](const PriorityClass& a, const PriorityClass& b) { return a.priorityRank < b.priorityRank; });
    // Runs even when no rate-us popup is queued, because it then passes on to ShowNextPopup and so
    // starts the event popups too.
    PushRatePopup();
}

int AutoPopupManager::RateStatus() {
    return engine::PlayerPrefs::Current().GetInt(Constants::PrefKeys::RateStatus, 0);
}

void AutoPopupManager::PushRateUsPopupOnConditions() {
    RateHelper::MakeSureExists();
    const int status = RateStatus();
    if (status != 0 && status != 2) return;
    const engine::DateTime shownDate = NotAfterNow(
        Constants::PrefKeys::RatePopupShownDate,
        TimeHelper::ParseToDateTime(engine::PlayerPrefs::Current().GetString(Constants::PrefKeys::RatePopupShownDate)));
    const int level = PlayerData::GameLevel;
    // The level list first: it spares reading a level file at every other level.
    if (std::find(std::begin(kRateUsLevels), std::end(kRateUsLevels), level) == std::end(kRateUsLevels)) return;
    if (IsPictureUnlockLevel(level)) return;
    if (TimeHelper::GetNow().Micros() - shownDate.Micros() < kMicrosPerDay) return;
    GameLog::Instance()->LogRatePopup("show");
    QueueRateUsPopup();
}

// The date is stamped on queueing, not on opening, and also when the popup is in the queue
// already.
void AutoPopupManager::QueueRateUsPopup() {
    engine::PlayerPrefs::Current().SetString(Constants::PrefKeys::RatePopupShownDate,
                                             TimeHelper::GetNow().ToGameString());
    if (CheckContains(UIPrefabs::ratePopup)) return;
    queuedPopups.push_back({std::string(UIPrefabs::ratePopup), kRateUsRank});
}

void AutoPopupManager::PreparePopupsForEvents() {
    EventManager* schedule = EventManager::instance();
    if (!schedule) {
        events.clear();
        return;
    }
    // The active events are worked out first, since the list read next is the result of that step.
    schedule->DetermineActiveEvents();
    events = schedule->GetActiveEvents();
    const bool cup = std::any_of(events.begin(), events.end(),
                                 [](const TimedEvent& e) { return e.occuranceType == Kind::ChefsCup; });
    // The tournament's contestants advance by the time since they last did.
    if (cup) {
        if (ChefsCupManager* chefsCup = ChefsCupManager::TryInstance()) chefsCup->CalculateProgress();
    }
    const engine::DateTime now = TimeHelper::GetNow();
    std::vector<TimedEvent> kept;
    for (const TimedEvent& event : events) {
        // An event stays only once its cool-down has fully passed. Shown at 12:00 with 120 minutes
        // to wait, it is still dropped at exactly 14:00 and kept from the next microsecond on.
        const int64_t due = LastShown(event).Micros() + int64_t(event.minutesBeforeNextPopup) * kMicrosPerMinute;
        if (due >= now.Micros() || event.IsEventCompleted()) continue;
        kept.push_back(event);
        // On level 1 the event stays in `events` but gets no popup.
        if (PlayerData::GameLevel > 1) QueueEventPopup(event);
    }
    events = std::move(kept);
}

// Fills `out` only when it returns true. An event kind without a popup leaves it untouched.
bool AutoPopupManager::PopupOf(Kind type, PriorityClass& out) {
    switch (type) {
        case Kind::ChefsCup: out = {std::string(UIPrefabs::chefsCupDialog), kChefsCupRank}; return true;
        case Kind::WonderfulWeekend:
            out = {std::string(UIPrefabs::wonderfulWeekendPopup), kCollectionEventRank};
            return true;
        case Kind::DeliciousWeek: out = {std::string(UIPrefabs::deliciousWeekPopup), kCollectionEventRank}; return true;
        case Kind::NoEvent: break;
    }
    return false;
}

// Two events of one kind share a popup path, so the second adds no entry, though both stay in
// `events`.
void AutoPopupManager::QueueEventPopup(const TimedEvent& event) {
    PriorityClass popup;
    if (!PopupOf(event.occuranceType, popup) || CheckContains(popup.path)) return;
    queuedPopups.push_back(std::move(popup));
}

// The pointer leads into the queue and is good only until the queue changes; the callers here just
// test it for null.
const AutoPopupManager::PriorityClass* AutoPopupManager::CheckContains(std::string_view path) const {
    for (const PriorityClass& p : queuedPopups) {
        if (p.path == path) return &p;
    }
    return nullptr;
}

// ---- showing ----

Dialog* AutoPopupManager::OpenDialog(const std::string& path) {
    UILoader* loader = UILoader::Instance();
    engine::GameObject* object = loader ? loader->PushDialog(path) : nullptr;
    Dialog* dialog = object ? object->GetBehaviour<Dialog>() : nullptr;
    if (object && !dialog) {
        // Nothing would ever say it closed.
        scene().Destroy(object);
    }
    if (!dialog) engine::Log::Warning("AutoPopupManager: the popup " + path + " cannot be loaded; skipped");
    return dialog;
}

void AutoPopupManager::PushRatePopup() {
    // Unlike ShowNextPopup, this path does not ask for a remaining event, so the rate-us popup can
    // open with `events` empty.
    if (queuedPopups.empty() || popupActive || InGame() || !CheckContains(UIPrefabs::ratePopup)) {
        ShowNextPopup();
        return;
    }
    // Rank 0: the rate-us popup is the first entry.
    const std::string path = queuedPopups.front().path;
    queuedPopups.erase(queuedPopups.begin());
    Dialog* dialog = OpenDialog(path);
    if (!dialog) {
        ShowNextPopup();
        return;
    }
    popupActive = true;
    shownDialog_ = &dialog->gameObject();
    latestPopupShownDate = TimeHelper::GetNow();
    // The dialog may outlast this manager, so its actions hold a handle and do nothing once the
    // manager is gone.
    engine::Handle<AutoPopupManager> self(this);
    dialog->AddOnHideCompleteAction([self] {
        if (AutoPopupManager* m = self.Get()) m->popupActive = false;
    });
    dialog->AddOnHideCompleteAction([self] {
        if (AutoPopupManager* m = self.Get()) m->ShowNextPopupLater();
    });
}

// Opens at most one popup per call. Each pass uses up one queue entry, and a skipped one also
// drops an event, so the loop must end; it stops as well when the events run out before the queue
// does.
void AutoPopupManager::ShowNextPopup() {
    // A queue whose dialogs cannot be loaded is walked through here, one skip at a time.
    while (!queuedPopups.empty() && !popupActive && !InGame() && !events.empty()) {
        // Copied, because the erase below destroys the entry it comes from.
        const std::string path = queuedPopups.front().path;
        queuedPopups.erase(queuedPopups.begin());
        // The event stamped and dropped is the first one left, whichever popup shows.
        const TimedEvent event = events.front();
        if (DialogOnScreen(path)) {
            engine::Log::Info("AutoPopupManager: " + path + " is open already; not shown again");
            events.erase(events.begin());
            continue;
        }
        Dialog* dialog = OpenDialog(path);
        if (!dialog) {
            // As if it had opened and closed at once, but nothing was shown: no stamp.
            events.erase(events.begin());
            continue;
        }
        popupActive = true;
        shownDialog_ = &dialog->gameObject();
        latestPopupShownDate = TimeHelper::GetNow();
        engine::Handle<AutoPopupManager> self(this);
        // The action keeps the id and not a position: PreparePopups may rebuild `events` while the
        // dialog is open, so the event is looked up again on closing and may no longer be there.
        const std::string eventId = event.eventId;
        dialog->AddOnHideCompleteAction([self] {
            if (AutoPopupManager* m = self.Get()) m->popupActive = false;
        });
        dialog->AddOnHideCompleteAction([self, eventId] {
            AutoPopupManager* m = self.Get();
            if (!m) return;
            auto it = std::find_if(m->events.begin(), m->events.end(),
                                   [&](const TimedEvent& e) { return e.eventId == eventId; });
            if (it != m->events.end()) m->events.erase(it);
        });
        dialog->AddOnHideCompleteAction([self] {
            if (AutoPopupManager* m = self.Get()) m->ShowNextPopupLater();
        });
        // Stamped on opening, so the cool-down counts from the moment the popup appears, however
        // long it stays open.
        EventManager::UpdatePopupShownTime(event);
        return;
    }
}

// ShowNextPopup checks everything again when the delay ends. If a level has begun or another popup
// has opened meanwhile, nothing opens and the queue stays as it is.
void AutoPopupManager::ShowNextPopupLater() {
    engine::Handle<AutoPopupManager> self(this);
    engine::Tweens::DelayedCall(kNextPopupDelay, [self] {
        if (AutoPopupManager* m = self.Get()) m->ShowNextPopup();
    });
}

}  // namespace Qorbin
