#pragma once
// The outside analytics services as local layers: every event the game reports
// reaches each sink as one AnalyticsEvent naming the service it was meant for.
// Nothing leaves the device; the file sink keeps what a service would have got.
//
//   RecordingSink seen;
//   GameLog::Instance()->AddSink(&seen);            // later: RemoveSink(&seen)
//   GameLog::Instance()->LogLevelStart();
//   seen.Events(AnalyticsService::Platform)[0].name == "level_start"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Qorbin {

// The services an event is reported to.
enum class AnalyticsService {
    Analytics,    // the analytics service (typed, ordered parameters; has a ready state)
    Platform,     // the services platform's analytics (a parameter map)
    Social,       // the social network SDK's app events (level achieved only)
    Attribution,  // the attribution service (tracked tokens only)
};
const char* AnalyticsServiceName(AnalyticsService service);  // "analytics", "platform", "social", "attribution"

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, int64_t, double> value;  // text, int, or the social SDK's value
};

struct AnalyticsEvent {
    AnalyticsService service = AnalyticsService::Analytics;
    std::string name;
    std::vector<AnalyticsParam> params;  // in the order sent

    // {"service": ..., "event": ..., "params": {name: value, ...}} with the parameters in order.
    nlohmann::ordered_json ToJson() const;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Deliver(const AnalyticsEvent& event) = 0;
};

// Keeps the most recent events of each service in memory (the dump and tests read it).
class RecordingSink : public AnalyticsSink {
public:
    explicit RecordingSink(std::size_t keepPerService = 50) : keep_(keepPerService) {}
    void Deliver(const AnalyticsEvent& event) override;
    // Oldest first.
    std::vector<AnalyticsEvent> Events(AnalyticsService service) const;
    void Clear() { events_.clear(); }

private:
    std::size_t keep_;
    std::map<AnalyticsService, std::deque<AnalyticsEvent>> events_;
};

// Appends one JSON line per event to a file in the current private storage. Past
// maxBytes the oldest half of the lines is dropped, so the file stays bounded.
class FileSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "Analytics.log";
    explicit FileSink(std::string fileName = kFileName, std::size_t maxBytes = 1024 * 1024)
        : fileName_(std::move(fileName)), maxBytes_(maxBytes) {}
    void Deliver(const AnalyticsEvent& event) override;
    const std::string& FileName() const { return fileName_; }

private:
    void Trim();
    std::string fileName_;
    std::size_t maxBytes_;
};

// A setting shown without its value: its length only ("******").
std::string MaskSecret(std::string_view secret);

}  // namespace Qorbin
