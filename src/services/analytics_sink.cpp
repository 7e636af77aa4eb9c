#include "services/analytics_sink.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "services/singleton.h"

namespace Qorbin {

const char* AnalyticsServiceName(AnalyticsService service) {
    switch (service) {
        case AnalyticsService::Analytics: return "analytics";
        case AnalyticsService::Platform: return "platform";
        case AnalyticsService::Social: return "social";
        case AnalyticsService::Attribution: return "attribution";
    }
    return "unknown";
}

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParam& p : params) {
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    return {{"service", AnalyticsServiceName(service)}, {"event", name}, {"params", values}};
}

void RecordingSink::Deliver(const AnalyticsEvent& event) {
    std::deque<AnalyticsEvent>& list = events_[event.service];
    list.push_back(event);
    while (list.size() > keep_) list.pop_front();
}

std::vector<AnalyticsEvent> RecordingSink::Events(AnalyticsService service) const {
    auto it = events_.find(service);
    if (it == events_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

void FileSink::Deliver(const AnalyticsEvent& event) {
    engine::Storage& storage = engine::Storage::Current();
    if (!storage.IsValid()) {
        Util::LogOnce("FileSink: no private storage; analytics events are not written to " + fileName_);
        return;
    }
    std::optional<std::string> path = storage.PathOf(fileName_);
    if (!path) return;
    {
        std::ofstream out(*path, std::ios::app | std::ios::binary);
        if (!out) {
            engine::Log::Warning("FileSink: cannot append to " + fileName_);
            return;
        }
        out << event.ToJson().dump() << '\n';
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    if (!ec && size > maxBytes_) Trim();
}

void FileSink::Trim() {
    engine::Storage& storage = engine::Storage::Current();
    std::optional<std::string> text = storage.ReadAllText(fileName_);
    if (!text) return;
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.erase(lines.begin(), lines.begin() + std::ptrdiff_t(lines.size() / 2));
    if (!storage.WriteLines(fileName_, lines)) engine::Log::Warning("FileSink: could not trim " + fileName_);
}

std::string MaskSecret(std::string_view secret) { return std::string(secret.size(), '*'); }

}  // namespace Qorbin
