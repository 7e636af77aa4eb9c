#pragma once
// The analytics logger. Each event operation computes the event's parameters from
// the game state once, sends it to the services platform's analytics and to the
// analytics service (same names, same order), and writes its debug line to the
// engine log ("GAMELOG", a line break, the event's line). A finished level also
// goes to the social SDK's level-achieved event and to the attribution service.
// The services are local layers (local_services.h); nothing leaves the device.
//
//   GameLog::Instance()->LogFoundWord("bread");   // "GAMELOG\nfound_word level_id 7 word bread"
//
// Events are sent whether or not the analytics service is ready; each service
// handles what arrives early in its own way.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "events/timed_event.h"
#include "services/analytics_sink.h"
#include "services/local_services.h"

namespace Qorbin {

class GameLog {
public:
    // The logger, created on first use under a lock (any thread). Never null.
    static GameLog* Instance();

    using DependencyStatus = AnalyticsServiceLayer::DependencyStatus;
    static const char* StatusName(DependencyStatus status) { return AnalyticsServiceLayer::StatusName(status); }
    // Where the analytics service stands: Checking between AnalyticsInit and its answer.
    enum class State { NotStarted, Checking, Ready, Failed };

    std::atomic<bool> AnalyticsReady{false};  // the analytics service is up
    State GetState() const { return state_.load(std::memory_order_acquire); }
    // The crash reporter reports uncaught exceptions as fatal (set once ready).
    bool CrashReportsFatal() const;
    // The analytics service's default app, once ready (read after AnalyticsReady).
    const std::string& AnalyticsApp() const { return analyticsApp; }

    // The analytics service's start-up: its dependency check; the answer arrives
    // on a worker thread. On Available the default app is kept, the logger is
    // ready and crashes report as fatal; otherwise the error is logged.
    void AnalyticsInit();

    // The level identifier of the current level (PlayerData::GameLevel): "15",
    // "15-bonus" for a picture-unlock level, "15-comingsoon" past the last level;
    // "daily-2027-01-04" while a daily puzzle is in play.
    std::string GetLevelNo();

    // A level starts without a matching level save.
    void LogLevelStart();
    // A daily puzzle starts without its save / is solved (its time and boosters used).
    // Its level id is "daily-" + the date ("daily-2027-01-04").
    void LogDailyStart();
    void LogDailyFinish();
    // The level is completed: its time (whole seconds) and boosters used.
    void LogLevelFinish();
    // An answer word or a new bonus word is accepted, or a word is completed on the board.
    void LogFoundWord(std::string_view foundWord);
    // A traced word of more than two letters is rejected.
    void LogWrongWord(std::string_view wrongWord);
    // A Hint / a Cream Whisk is used (the profile reports these).
    void LogHintUsed();
    void LogWhiskUsed();
    // A Spatula is used on a tile (its caller reports it).
    void LogSpatulaUsed(std::string_view usedWord);
    // Three boosters of a kind are bought with coins in the buy popup (before the coins go).
    void LogHintBuy();
    void LogWhiskBuy();
    void LogSpatulaBuy();
    // The event buttons, dialogs and the tournament.
    void LogPopupClickDeliciousWeek();
    void LogPopupClickWondefulWeekend();
    void LogPopupClickChefsCup();
    void LogClaimDeliciousWeek();
    void LogClaimWonderfulWeekend();
    void LogChefsCupJoin();
    void LogChefsCupOver(int rank);
    // The rate-us flow: "show", "positive", "negative", "happy_Later", ...
    void LogRatePopup(std::string_view actionName);
    void LogTest();
    // An event whose only parameter is level_id, by name ("event_popup_claim_dw", ...).
    void LogLevelEvent(std::string_view name);
    // An event button pressed: the click event of its kind; other kinds send nothing.
    void OnClickEventButton(TimedEvent::OccuranceType eventType);

    // Sends the attribution service the event of `eventName`'s token; no token, nothing.
    void track(std::string_view eventName);
    // The attribution token of a key, empty when it has none.
    std::string GetAttributionToken(std::string_view eventName);
    // A parameterless analytics-service event: `name` lower-cased, spaces as "_".
    void TrackEventAnalytics(std::string_view name);

    // Observers of every event the services write (not owned; adding one twice keeps one).
    void AddSink(AnalyticsSink* sink) { OutsideServices::Get().AddObserver(sink); }
    void RemoveSink(AnalyticsSink* sink) { OutsideServices::Get().RemoveObserver(sink); }

    // Back to a logger never started, the outside services too. For tests and a
    // fresh storage; call from the main thread.
    void Reset();

    // The debug line of every event: "GAMELOG\n" + line.
    static void WriteDebugLine(std::string_view line);

private:
    GameLog() = default;
    void Send(const std::string& name, const std::vector<AnalyticsParam>& params);
    void OnDependencies(DependencyStatus status);

    inline static GameLog* _singleInstance = nullptr;
    inline static std::mutex padlock;

    std::atomic<State> state_{State::NotStarted};
    std::string analyticsApp;  // written before AnalyticsReady, read after it
    std::map<std::string, std::string, std::less<>> attributionEvents;
};

}  // namespace Qorbin
