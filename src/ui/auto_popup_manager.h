#pragma once
// The dialogs the home screen opens by itself: the rate-us popup at a few fixed
// levels and the popup of each running live event once its cool-down has passed.
// PreparePopups (every landing on the home screen) builds a queue ordered by rank
// and opens its entries one after another through the dialog stack, the next one
// 0.2 s after the previous has finished closing. Nothing opens while a level is in
// play; what is left waits for the next landing, where the queue is built anew.
//
// Preference keys: "LastAutoPopupShownTime_" + event id (EventManager writes and
// deletes it), "RateShownDate" and "RateStatus" (written by the rate-us popup).
//
// A queued dialog whose resource cannot be loaded (no template, or no Dialog on
// it) is logged and skipped; the next one shows. So is one whose dialog the player
// has opened already (an event button tapped between two popups).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "events/timed_event.h"

namespace Qorbin {

class Dialog;

class AutoPopupManager : public engine::Behaviour {
public:
    // One queued popup: a dialog resource path (UIPrefabs) and its rank (smaller shows first).
    struct PriorityClass {
        std::string path;
        int priorityRank = 0;
    };

    static constexpr int kRateUsRank = 0;
    static constexpr int kChefsCupRank = 1;
    static constexpr int kCollectionEventRank = 5;
    // Seconds between one popup's end and the next one's opening.
    static constexpr float kNextPopupDelay = 0.2f;
    // The levels at which the rate-us popup may be queued.
    static constexpr int kRateUsLevels[] = {10, 26, 46, 66, 82, 113, 170, 218, 271};
    // The rating object's resource, created when missing.
    // What a missing "LastAutoPopupShownTime_" key reads as.
    static constexpr std::string_view kNeverShown = "2023/12/12 00:00:00 AM";

    // ---- state ----
    std::vector<PriorityClass> queuedPopups;  // still to show, first shows next
    std::vector<TimedEvent> events;           // live events whose popups may still show
    bool popupActive = false;                 // a popup opened here is on screen
    engine::DateTime latestPopupShownDate;    // when the last one opened (kept, not read)

    // The registered instance; null after logging a stack trace.
    static AutoPopupManager* instance();
    // The same without the log line.
    static AutoPopupManager* TryInstance();

    // Start-up: becomes the instance unless another one is; then this object goes at once.
    void Initialize();

    // At every landing on the home screen: the queue anew, ordered by rank, then showing starts.
    void PreparePopups();
    // Writes now into "RateShownDate" and queues the rate-us popup unless it is queued.
    void QueueRateUsPopup();
    // The rate-us popup while "RateStatus" is 0 or 2, at a qualifying level that is no
    // picture-unlock level, a whole day after it was last queued.
    void PushRateUsPopupOnConditions();
    // The schedule pass, then every due, unfinished event's popup (from level 2 on).
    void PreparePopupsForEvents();
    // The event's dialog by kind, unless that path is queued; other kinds nothing.
    void QueueEventPopup(const TimedEvent& event);
    // Opens the rate-us popup when it is queued and nothing stops it; else ShowNextPopup.
    void PushRatePopup();
    // Opens the first queued popup, pairing it with the first of `events`.
    void ShowNextPopup();
    // The queued entry with `path`, or null.
    const PriorityClass* CheckContains(std::string_view path) const;

    // Kind -> dialog path and rank; false for a kind without an automatic popup.
    static bool PopupOf(TimedEvent::OccuranceType type, PriorityClass& out);
    // "RateStatus" (0 when missing).
    static int RateStatus();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Pushes `path` on the dialog stack; the dialog, or null after a log line when
    // it cannot be loaded (an object without a Dialog is taken away again).
    Dialog* OpenDialog(const std::string& path);
    // After a popup has closed: the next one a moment later.
    void ShowNextPopupLater();

    engine::Handle<engine::GameObject> shownDialog_;  // the popup on screen while popupActive

    inline static engine::Handle<AutoPopupManager> inst_;
};

}  // namespace Qorbin
