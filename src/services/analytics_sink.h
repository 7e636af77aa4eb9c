#pragma once
// What the outside analytics services receive, and the bounded files the local
// layers keep of it (local_services.h). Nothing leaves the device.
//
//   RecordingSink seen;                                  // an observer, e.g. in a test
//   OutsideServices::Get().AddObserver(&seen);           // later: RemoveObserver(&seen)
//   GameLog::Instance()->LogLevelStart();
//   seen.Events(AnalyticsService::Platform)[0].name == "level_start"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Qorbin {

// The services an event is reported to.
enum class AnalyticsService {
    Analytics,    // the analytics service (typed, ordered parameters; has a ready state)
    Platform,     // the services platform's analytics (a parameter map)
    Social,       // the social network SDK's app events
    Attribution,  // the attribution service (tracked events only)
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

    // {"event": name, "params": {name: value, ...}} with the parameters in order.
    nlohmann::ordered_json ToJson() const;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Deliver(const AnalyticsEvent& event) = 0;
};

// Keeps the most recent events of each service in memory.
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

// One JSON object a line, appended to a file of the current private storage.
// Past maxBytes the oldest lines go until the file is at most half its bound;
// whatever a line holds (a torn or foreign line) never stops the writing.
class ServiceFile {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    explicit ServiceFile(std::string fileName, std::size_t maxBytes = kMaxBytes)
        : fileName_(std::move(fileName)), maxBytes_(maxBytes) {}
    void Append(const AnalyticsEvent& event);
    const std::string& FileName() const { return fileName_; }
    // Lines in the file now (0 when there is none).
    std::size_t LineCount() const;

private:
    void Trim();
    std::string fileName_;
    std::size_t maxBytes_;
};

}  // namespace Qorbin
