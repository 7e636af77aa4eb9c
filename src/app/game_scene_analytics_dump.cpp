// The "analytics" dump section: the analytics service's state, what each outside
// service was started with, and the last events each local service received, as
// delivered, with its file in the private storage.

#include <string>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "services/game_log.h"
#include "services/local_services.h"

namespace Qorbin::App {

namespace {

// Without a default label, a compiler can warn when a new state lacks a name; "Unknown" covers
// values outside the four.
const char* StateName(GameLog::State state) {
    switch (state) {
        case GameLog::State::NotStarted: return "NotStarted";
        case GameLog::State::Checking: return "Checking";
        case GameLog::State::Ready: return "Ready";
        case GameLog::State::Failed: return "Failed";
    }
    return "Unknown";
}

// Starts from an explicit array so that a service with no recent events shows as [] and not null.
nlohmann::json Events(const LocalService& service) {
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsEvent& event : service.Recent()) {
        // Through the text, so the parameters keep their order in the dump's own JSON.
        list.push_back(nlohmann::json::parse(event.ToJson().dump()));
    }
    return list;
}

nlohmann::json AnalyticsSection() {
    GameLog* log = GameLog::Instance();
    OutsideServices& services = OutsideServices::Get();
    // Each inner pair begins with a string, which is what makes nlohmann build an object; an entry
    // of another shape would turn the whole list into an array.
    nlohmann::json out = {{"state", StateName(log->GetState())},
                          {"ready", log->AnalyticsReady.load()},
                          {"pending", services.analytics.PendingCount()},
                          {"crashReportsFatal", log->CrashReportsFatal()},
                          {"services", {{"platform", services.platform.IsInitialized()},
                                        {"platformEnvironment", services.platform.Environment()},
                                        {"collecting", services.platform.Collecting()},
                                        {"gameAnalytics", services.gameAnalytics.IsInitialized()},
                                        {"social", services.social.IsInitialized()},
                                        {"attribution", services.attribution.Started()},
                                        {"attributionEnvironment", services.attribution.Environment()}}}};
    nlohmann::json files = nlohmann::json::object();
    // The element type is spelled out so that the four addresses convert to base pointers.
    // gameAnalytics is not in the list, so it has just its flag above, with no events or file.
    for (const LocalService* service : std::initializer_list<const LocalService*>{
             &services.analytics, &services.platform, &services.social, &services.attribution}) {
        const char* name = AnalyticsServiceName(service->kind());
        // The name becomes a top-level key next to "state" and the others, so a service name equal
        // to one of them would replace that entry.
        out[name] = Events(*service);
        files[name] = {{"file", service->file().FileName()}, {"lines", service->file().LineCount()}};
    }
    out["files"] = files;
    return out;
}

}  // namespace

// Hands over the function, not a result. UnregisterAnalyticsDump must use the same key.
void RegisterAnalyticsDump() { StateDump::Register("analytics", AnalyticsSection); }

void UnregisterAnalyticsDump() { StateDump::Unregister("analytics"); }

}  // namespace Qorbin::App
