#pragma once
// The analytics logger. Each event operation computes the event's parameters from
// the game state once, sends it to the services platform's analytics and to the
// analytics service (same names, same order), and writes its debug line to the
// engine log ("GAMELOG", a line break, the event's line). A finished level also
// goes to the social SDK's level-achieved event and to the attribution service.
// The services are local sinks (analytics_sink.h); nothing leaves the device.
//
//   GameLog::Instance()->LogFoundWord("bread");   // "GAMELOG\nfound_word level_id 7 word bread"
//
// The analytics service accepts events before its dependency check has answered:
// they wait in a queue (up to kMaxPending, the oldest dropped first) and reach it,
// in order, with the first event after it is ready. A failed check keeps it not
// ready for the run; the other services never wait.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "events/timed_event.h"
#include "services/analytics_sink.h"

namespace Qorbin {

class GameLog {
public:
    // The logger, created on first use under a lock (any thread). Never null.
    static GameLog* Instance();

    // The analytics service's dependency answer.
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdating };
    static const char* StatusName(DependencyStatus status);
    // Where the analytics service stands: Checking between AnalyticsInit and its answer.
    enum class State { NotStarted, Checking, Ready, Failed };

    // Asks for the dependency check and calls `answer` with the status, on any thread.
    using DependencyCheck = std::function<void(std::function<void(DependencyStatus)> answer)>;
    // The check AnalyticsInit uses (a setting). The default answers Available at once.
    DependencyCheck checkDependencies;

    std::atomic<bool> AnalyticsReady{false};  // the analytics service is up
    State GetState() const { return state_.load(std::memory_order_acquire); }
    // The crash reporter reports uncaught exceptions as fatal (set once ready).
    bool CrashReportsFatal() const { return crashReportsFatal_.load(std::memory_order_acquire); }
    // Analytics-service events waiting for the ready state.
    std::size_t PendingCount() const { return pending_.size(); }
    static constexpr std::size_t kMaxPending = 200;

    // The analytics service's start-up: the dependency check; on Available the
    // default app is kept, the logger is ready and crashes report as fatal.
    void AnalyticsInit();

    // The level identifier of the current level (PlayerData::GameLevel): "15",
    // "15-bonus" for a picture-unlock level, "15-comingsoon" past the last level.
    std::string GetLevelNo();

    // A level starts without a matching level save.
    void LogLevelStart();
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

    // Sinks every event reaches besides the logger's own recent list (not owned;
    // adding one twice keeps one).
    void AddSink(AnalyticsSink* sink);
    void RemoveSink(AnalyticsSink* sink);
    // The last events of each service as delivered (the dump).
    const RecordingSink& Recent() const { return recent_; }

    // Back to a logger never started: not ready, queue and recent events dropped,
    // the default check. For tests and a fresh storage; call from the main thread.
    void Reset();

    // The debug line of every event: "GAMELOG\n" + line.
    static void WriteDebugLine(std::string_view line);

private:
    GameLog();
    void Send(const std::string& name, const std::vector<AnalyticsParam>& params);
    void Deliver(const AnalyticsEvent& event);
    void DeliverToAnalytics(const AnalyticsEvent& event);
    void OnDependencies(DependencyStatus status);

    inline static GameLog* singleInstance_ = nullptr;
    inline static std::mutex padlock_;

    std::atomic<State> state_{State::NotStarted};
    std::atomic<bool> crashReportsFatal_{false};
    std::string analyticsApp;  // written before AnalyticsReady, read after it
    std::map<std::string, std::string, std::less<>> attributionEvents;
    std::deque<AnalyticsEvent> pending_;
    std::vector<AnalyticsSink*> sinks_;
    RecordingSink recent_{50};
};

}  // namespace Qorbin
