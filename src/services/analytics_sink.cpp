/*
 * Turns analytics events into JSON and keeps them in two bounded ways: per service in memory, and
 * as lines of a private-storage file. Each append uses the size the storage returns to decide
 * whether to trim, so the file is read back for trimming only once it has passed its bound.
 */
#include "services/analytics_sink.h"

#include <algorithm>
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
        // The visitor assigns the held alternative itself, so text stays text and numbers stay
        // numbers in the JSON. A repeated name overwrites the earlier value.
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    return {{"event", name}, {"params", values}};
}

void RecordingSink::Deliver(const AnalyticsEvent& event) {
    std::deque<AnalyticsEvent>& list = events_[event.service];
    // Added first, trimmed after: with keep_ at 50, the 51st event pushes out the oldest.
    list.push_back(event);
    while (list.size() > keep_) list.pop_front();
}

std::vector<AnalyticsEvent> RecordingSink::Events(AnalyticsService service) const {
    auto it = events_.find(service);
    if (it == events_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

void ServiceFile::Append(const AnalyticsEvent& event) {
    engine::Storage& storage = engine::Storage::Current();
    if (!storage.IsValid()) {
        Util::LogOnce("ServiceFile: no private storage; the events are not written to " + fileName_);
        return;
    }
    // The storage refuses a symlink or anything but a file there, and says so.
    const std::optional<std::uint64_t> size = storage.AppendLine(fileName_, event.ToJson().dump());
    // Checked after the write, so the file may pass its bound by the line just added. A failed
    // append gives no size and trims nothing.
    if (size && *size > maxBytes_) Trim();
}

void ServiceFile::Trim() {
    engine::Storage& storage = engine::Storage::Current();
    std::optional<std::string> text = storage.ReadAllText(fileName_);
    if (!text) {
        // Too large to read (the storage said why): it still must not grow without end.
        engine::Log::Warning("ServiceFile: " + fileName_ + " could not be read to trim; starting it afresh");
        storage.WriteAllText(fileName_, "");
        return;
    }
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Keep the newest lines that fit in half the bound.
    std::size_t kept = 0, bytes = 0;
    // Counts back from the newest line, one extra byte for each line break. With maxBytes_ 100 and
    // lines of 19 characters, two fit (40 bytes) and a third would make 60, over the 50 allowed. A
    // newest line over half the bound by itself leaves the file empty.
    while (kept < lines.size() && bytes + lines[lines.size() - 1 - kept].size() + 1 <= maxBytes_ / 2) {
        bytes += lines[lines.size() - 1 - kept].size() + 1;
        ++kept;
    }
    lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(kept));
    if (!storage.WriteLines(fileName_, lines)) engine::Log::Warning("ServiceFile: could not trim " + fileName_);
}

std::size_t ServiceFile::LineCount() const {
    std::optional<std::string> text = engine::Storage::Current().ReadAllText(fileName_);
    // Counts line breaks, so an unterminated last line is not included.
    return text ? std::size_t(std::count(text->begin(), text->end(), '\n')) : 0;
}

}  // namespace Qorbin
