/*
 * Turns the game's service calls into local records. An event that a layer accepts goes through
 * LocalService::Record, which appends it to the layer's file, adds it to the recent list and
 * passes it to the observers held by OutsideServices. Start-up calls mostly set flags and answer
 * callbacks: the platform through the tween engine, the analytics check on a worker thread. That
 * worker signals readiness through the atomic available_; the queue of waiting events has no lock
 * and must stay on the main thread.
 */
#include "services/local_services.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "services/singleton.h"

namespace Qorbin {

// ---- shared ----

void LocalService::Record(std::string name, std::vector<AnalyticsParam> params) {
    AnalyticsEvent event{kind_, std::move(name), std::move(params)};
    file_.Append(event);
    recent_.Deliver(event);
    OutsideServices::Get().Notify(event);
}

OutsideServices& OutsideServices::Get() {
    static OutsideServices services;
    return services;
}

void OutsideServices::AddObserver(AnalyticsSink* sink) {
    // A null sink is ignored, and a second registration changes nothing, so a sink gets an event
    // once.
    if (sink && std::find(observers_.begin(), observers_.end(), sink) == observers_.end()) observers_.push_back(sink);
}

void OutsideServices::RemoveObserver(AnalyticsSink* sink) { std::erase(observers_, sink); }

void OutsideServices::Notify(const AnalyticsEvent& event) {
    // Walks a copy of the list, so a sink may add or remove observers from inside Deliver without
    // invalidating the loop.
    for (AnalyticsSink* sink : std::vector<AnalyticsSink*>(observers_)) sink->Deliver(event);
}

// Observers stay registered. The call can block, since the analytics layer joins its worker.
void OutsideServices::Reset() {
    platform.Reset();
    analytics.Reset();
    gameAnalytics.Reset();
    social.Reset();
    attribution.Reset();
}

// ---- services platform ----

void ServicesPlatform::Initialize(const std::string& environment,
                                  std::function<void(const std::string& error)> done) {
    environment_ = environment;
    std::string error = failInitialization;
    if (error.empty() && environment.empty()) error = "no environment name";
    // The forced failure is copied into `error` first, then cleared, so it affects one
    // initialisation and takes precedence over the empty-name error.
    failInitialization.clear();
    auto answer = [this, error, done = std::move(done)] {
        // Set before `done` runs, so the callback already sees the right IsInitialized().
        initialized_ = error.empty();
        if (done) done(error);
    };
    if (engine::TweenManager::Current())
        engine::Tweens::DelayedCall(0, answer);
    else
        answer();
}

void ServicesPlatform::StartDataCollection() { collecting_ = true; }

void ServicesPlatform::CustomEvent(std::string name, std::vector<AnalyticsParam> params) {
    Record(std::move(name), std::move(params));
}

void ServicesPlatform::Reset() {
    initialized_ = collecting_ = false;
    environment_.clear();
    failInitialization.clear();
    ClearRecent();
}

// ---- analytics service ----

const char* AnalyticsServiceLayer::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    }
    return "Unknown";
}

AnalyticsServiceLayer::~AnalyticsServiceLayer() {
    // Destroying a std::thread that is still joinable terminates the program.
    if (worker_.joinable()) worker_.join();
}

void AnalyticsServiceLayer::CheckAndFixDependenciesAsync(Answer answer) {
    if (worker_.joinable()) worker_.join();  // a previous check has long answered
    // Copied on the calling thread, so the worker does not read the member while it may be
    // replaced.
    std::function<void(Answer)> check = dependencyCheck;
    worker_ = std::thread([this, check = std::move(check), answer = std::move(answer)] {
        auto reply = [this, answer](DependencyStatus status) {
            // Stored before `answer` is called, so the callback already finds Available() true.
            // Another status leaves the flag as it was.
            if (status == DependencyStatus::Available) available_.store(true, std::memory_order_release);
            if (answer) answer(status);
        };
        if (check)
            check(reply);
        else
            reply(DependencyStatus::Available);
    });
}

void AnalyticsServiceLayer::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
    AnalyticsEvent event{kind(), std::move(name), std::move(params)};
    if (!available_.load(std::memory_order_acquire)) {
        // With 200 events waiting, the next one pushes out the first, and the size stays at 200.
        if (pending_.size() >= kMaxPending) {
            Util::LogOnce("Analytics service: not ready; its oldest waiting events are dropped");
            pending_.erase(pending_.begin());
        }
        pending_.push_back(std::move(event));
        return;
    }
    // Older events go first, which keeps the order in which they were logged.
    DeliverWaiting();
    Deliver(event);
}

void AnalyticsServiceLayer::DeliverWaiting(bool finishCheck) {
    if (finishCheck && !Available()) WaitForCheck();
    if (pending_.empty() || !Available()) return;
    std::vector<AnalyticsEvent> waiting;
    // Emptying pending_ before delivery means that a sink logging a new event from inside Deliver
    // cannot send the waiting ones twice.
    waiting.swap(pending_);
    for (AnalyticsEvent& e : waiting) Deliver(e);
}

void AnalyticsServiceLayer::Deliver(const AnalyticsEvent& event) { Record(event.name, event.params); }

void AnalyticsServiceLayer::Reset() {
    // Joined before the flag is cleared; a worker finishing later would set it to true again.
    if (worker_.joinable()) worker_.join();
    available_.store(false);
    reportUncaughtExceptionsAsFatal.store(false);
    pending_.clear();
    dependencyCheck = nullptr;
    ClearRecent();
}

// ---- game analytics ----

void GameAnalyticsService::Initialize(const std::string& gameKey, const std::string& secretKey) {
    if (gameKey.empty() || secretKey.empty()) {
        engine::Log::Warning("Game analytics: no game key; not initialised");
        return;
    }
    initialized_ = true;
}

// ---- social SDK ----

void SocialSdk::Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInit) {
    initialized_ = !failInit && !appId.empty() && !clientToken.empty();
    // Cleared before the callback, so an Init retried from inside `onInit` is not refused by the
    // same setting.
    failInit = false;
    if (onInit) onInit();
}

void SocialSdk::ActivateApp() {
    if (!initialized_) {
        engine::Log::Warning("Social SDK: an app launch before initialisation is dropped");
        return;
    }
    Record(kActivatedApp, {});
}

void SocialSdk::LogAppEvent(const std::string& name, double valueToSum, std::vector<AnalyticsParam> params) {
    // The value goes in front, so it is the first parameter of the recorded event.
    params.insert(params.begin(), AnalyticsParam{"valueToSum", valueToSum});
    Record(name, std::move(params));
}

void SocialSdk::Reset() {
    initialized_ = failInit = false;
    ClearRecent();
}

// ---- attribution ----

void AttributionService::Start(const Config& config) {
    if (config.appToken.empty()) {
        engine::Log::Warning("Attribution: no app token; not started");
        return;
    }
    started_ = true;
    environment_ = config.environment;
    // Just the presence of a secret is kept: 0 logs "unsigned", any other id "signed".
    hasSecret_ = config.secretId != 0;
    engine::Log::Info("Attribution: started (" + environment_ + (hasSecret_ ? ", signed)" : ", unsigned)"));
}

void AttributionService::TrackEvent(const Event& event) {
    // An event without a token is dropped silently; otherwise the key is recorded and the token
    // left out.
    if (event.token.empty()) return;
    Record(event.key, {});
}

void AttributionService::Reset() {
    started_ = hasSecret_ = false;
    environment_.clear();
    ClearRecent();
}

}  // namespace Qorbin
