// The "analytics" dump section: the analytics service's state and the last events
// each local service received, as delivered. The events also go, one JSON line
// each, to "Analytics.log" in the private storage while the game scene is up.

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "engine/storage/storage.h"
#include "services/analytics_sink.h"
#include "services/game_log.h"

namespace Qorbin::App {

namespace {

FileSink& AnalyticsFile() {
    static FileSink file;
    return file;
}

// Lines in the events' file so far (0 when there is none yet).
std::size_t FileLines() {
    std::optional<std::string> text = engine::Storage::Current().ReadAllText(AnalyticsFile().FileName());
    return text ? std::size_t(std::count(text->begin(), text->end(), '\n')) : 0;
}

const char* StateName(GameLog::State state) {
    switch (state) {
        case GameLog::State::NotStarted: return "NotStarted";
        case GameLog::State::Checking: return "Checking";
        case GameLog::State::Ready: return "Ready";
        case GameLog::State::Failed: return "Failed";
    }
    return "Unknown";
}

nlohmann::json AnalyticsSection() {
    GameLog* log = GameLog::Instance();
    nlohmann::json out = {{"state", StateName(log->GetState())},
                          {"ready", log->AnalyticsReady.load()},
                          {"pending", log->PendingCount()},
                          {"file", AnalyticsFile().FileName()},
                          {"fileLines", FileLines()}};
    for (AnalyticsService service : {AnalyticsService::Analytics, AnalyticsService::Platform,
                                     AnalyticsService::Social, AnalyticsService::Attribution}) {
        nlohmann::json list = nlohmann::json::array();
        for (const AnalyticsEvent& event : log->Recent().Events(service)) {
            nlohmann::ordered_json e = event.ToJson();
            list.push_back({{"event", e["event"]}, {"params", nlohmann::json::parse(e["params"].dump())}});
        }
        out[AnalyticsServiceName(service)] = list;
    }
    return out;
}

}  // namespace

void RegisterAnalyticsDump() {
    GameLog::Instance()->AddSink(&AnalyticsFile());
    StateDump::Register("analytics", AnalyticsSection);
}

void UnregisterAnalyticsDump() {
    GameLog::Instance()->RemoveSink(&AnalyticsFile());
    StateDump::Unregister("analytics");
}

}  // namespace Qorbin::App
