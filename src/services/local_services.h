#pragma once
// The outside services the game reports to, as small local layers with the calls
// the game makes of them. Each writes what it receives, one JSON object a line, to
// its own bounded file in the private storage, and keeps its last events for the
// state dump:
//   services platform (its analytics)  "Analytics-platform.jsonl"
//   analytics service                   "Analytics-service.jsonl"
//   social network SDK (app events)     "Social-app-events.jsonl"
//   attribution service                 "Attribution.jsonl"
//   game-analytics service              (initialised only; the game sends it no event)
// Account tokens and secrets reach the layers as settings and are never written.
//
//   OutsideServices& services = OutsideServices::Get();
//   services.platform.CustomEvent("level_start", {{"level_id", "1"}});

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics_sink.h"

namespace Qorbin {

// What every layer shares: the file, the recent list and the observers.
class LocalService {
public:
    LocalService(AnalyticsService kind, std::string fileName) : kind_(kind), file_(std::move(fileName)) {}
    AnalyticsService kind() const { return kind_; }
    const ServiceFile& file() const { return file_; }
    // The last 50 events received, as delivered (main thread).
    std::vector<AnalyticsEvent> Recent() const { return recent_.Events(kind_); }

protected:
    void Record(std::string name, std::vector<AnalyticsParam> params);
    void ClearRecent() { recent_.Clear(); }

private:
    AnalyticsService kind_;
    ServiceFile file_;
    RecordingSink recent_{50};
};

// The services platform: initialised with an environment name, answering later on
// the main thread; its analytics start collecting data and take custom events.
class ServicesPlatform : public LocalService {
public:
    ServicesPlatform() : LocalService(AnalyticsService::Platform, "Analytics-platform.jsonl") {}
    // Answers `done` with an empty error when initialised, or with what failed, on
    // the next frame (at once without a tween engine).
    void Initialize(const std::string& environment, std::function<void(const std::string& error)> done);
    bool IsInitialized() const { return initialized_; }
    const std::string& Environment() const { return environment_; }
    // Its analytics.
    void StartDataCollection();
    bool Collecting() const { return collecting_; }
    void CustomEvent(std::string name, std::vector<AnalyticsParam> params);

    // For tests: the next initialisation fails with this reason.
    std::string failInitialization;
    void Reset();

private:
    bool initialized_ = false;
    bool collecting_ = false;
    std::string environment_;
};

// The analytics service and its crash reporter. Events sent before its dependency
// check has answered Available wait (at most kMaxPending, the oldest dropped) and
// reach it, in order, at the first DeliverWaiting (or event) after that.
class AnalyticsServiceLayer : public LocalService {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdating };
    static const char* StatusName(DependencyStatus status);
    using Answer = std::function<void(DependencyStatus)>;

    AnalyticsServiceLayer() : LocalService(AnalyticsService::Analytics, "Analytics-service.jsonl") {}
    ~AnalyticsServiceLayer();

    // Checks and fixes its dependencies; `answer` is called on a worker thread.
    void CheckAndFixDependenciesAsync(Answer answer);
    // Returns once the running check's worker has finished (tests).
    void WaitForCheck() {
        if (worker_.joinable()) worker_.join();
    }
    // The default app's name, once the dependencies are available.
    std::string DefaultApp() const { return "[DEFAULT]"; }
    void LogEvent(std::string name, std::vector<AnalyticsParam> params);
    // Main thread: hands the waiting events over, in order, once the service is
    // ready; nothing before. `finishCheck` first waits for a check still running
    // (a pause or a quit, whose events must not stay behind).
    void DeliverWaiting(bool finishCheck = false);
    bool Available() const { return available_.load(std::memory_order_acquire); }
    std::size_t PendingCount() const { return pending_.size(); }
    static constexpr std::size_t kMaxPending = 200;

    // The crash reporter: uncaught exceptions reported as fatal.
    std::atomic<bool> reportUncaughtExceptionsAsFatal{false};

    // The check itself (a setting): answers on any thread. The default answers
    // Available. Tests replace it to hold or refuse the answer.
    std::function<void(Answer)> dependencyCheck;
    void Reset();

private:
    void Deliver(const AnalyticsEvent& event);

    std::atomic<bool> available_{false};
    std::vector<AnalyticsEvent> pending_;
    std::thread worker_;
};

// The game-analytics service: initialised with the game's keys, nothing more.
class GameAnalyticsService {
public:
    void Initialize(const std::string& gameKey, const std::string& secretKey);
    bool IsInitialized() const { return initialized_; }
    void Reset() { initialized_ = false; }

private:
    bool initialized_ = false;
};

// The social network SDK: initialised with a completion callback; reports app
// launches and its standard app events. (Nothing of it ever covers the game, so it
// takes no notification for that.)
class SocialSdk : public LocalService {
public:
    static constexpr const char* kActivatedApp = "fb_mobile_activate_app";
    static constexpr const char* kAchievedLevel = "fb_mobile_level_achieved";
    SocialSdk() : LocalService(AnalyticsService::Social, "Social-app-events.jsonl") {}
    bool IsInitialized() const { return initialized_; }
    // Calls `onInit` once done (at once here); IsInitialized() then tells whether it took.
    void Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInit);
    void ActivateApp();
    void LogAppEvent(const std::string& name, double valueToSum, std::vector<AnalyticsParam> params = {});

    // For tests: the next Init does not take.
    bool failInit = false;
    void Reset();

private:
    bool initialized_ = false;
};

// The attribution service: configured, started, then told events by token.
class AttributionService : public LocalService {
public:
    struct Config {
        std::string appToken;
        std::string environment;  // "production"
        long secretId = 0;
        long info1 = 0, info2 = 0, info3 = 0, info4 = 0;
    };
    // A tracked event: the service knows it by its token; `key` is the game's name
    // for it, the only thing this layer writes.
    struct Event {
        std::string token;
        std::string key;
    };
    AttributionService() : LocalService(AnalyticsService::Attribution, "Attribution.jsonl") {}
    void Start(const Config& config);
    bool Started() const { return started_; }
    const std::string& Environment() const { return environment_; }
    bool HasAppSecret() const { return hasSecret_; }
    void TrackEvent(const Event& event);
    void Reset();

private:
    bool started_ = false;
    bool hasSecret_ = false;
    std::string environment_;
};

// The process's outside services.
struct OutsideServices {
    static OutsideServices& Get();

    ServicesPlatform platform;
    AnalyticsServiceLayer analytics;
    GameAnalyticsService gameAnalytics;
    SocialSdk social;
    AttributionService attribution;

    // Sinks told of every event any layer writes (not owned; one of each kept).
    void AddObserver(AnalyticsSink* sink);
    void RemoveObserver(AnalyticsSink* sink);
    void Notify(const AnalyticsEvent& event);

    // Every layer back to never started, its recent events dropped (tests, a fresh storage).
    void Reset();

private:
    std::vector<AnalyticsSink*> observers_;
};

}  // namespace Qorbin
