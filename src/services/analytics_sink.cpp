/*
 * Turns analytics events into JSON and keeps a limited number of them, in memory or on disk.
 * RecordingSink holds one queue per service and drops from its front. ServiceFile appends a line
 * per event through Append, which calls Trim once the file has grown past its bound; both look up
 * the current storage on each call, so a change of storage takes effect at once.
 */
#include "services/analytics_sink.h"

#include <algorithm>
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
    // Reached only by a value outside the enum.
    return "unknown";
}

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParam& p : params) {
        // The visit keeps the JSON type of the value, so a number is written without quotes. A
        // repeated name overwrites the earlier value and keeps its place.
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    return {{"event", name}, {"params", values}};
}

void RecordingSink::Deliver(const AnalyticsEvent& event) {
    // The first event of a service creates its queue. Trimming follows the push, so a limit of 0
    // stores nothing.
    std::deque<AnalyticsEvent>& list = events_[event.service];
    list.push_back(event);
    while (list.size() > keep_) list.pop_front();
}

std::vector<AnalyticsEvent> RecordingSink::Events(AnalyticsService service) const {
    auto it = events_.find(service);
    if (it == events_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

namespace {

// The last byte of the file, when it has one.
std::optional<char> LastByte(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at the end, so tellg is the size; it is -1 on failure.
    if (!in || in.tellg() <= 0) return std::nullopt;
    in.seekg(-1, std::ios::end);
    char c = 0;
    if (!in.get(c)) return std::nullopt;
    return c;
}

}  // namespace

void ServiceFile::Append(const AnalyticsEvent& event) {
    engine::Storage& storage = engine::Storage::Current();
    if (!storage.IsValid()) {
        Util::LogOnce("ServiceFile: no private storage; the events are not written to " + fileName_);
        return;
    }
    std::optional<std::string> path = storage.PathOf(fileName_);
    if (!path) return;
    std::error_code ec;
    // A missing file passes this test, since opening it for append creates it.
    if (std::filesystem::exists(*path, ec) && !std::filesystem::is_regular_file(*path, ec)) {
        Util::LogOnce("ServiceFile: " + fileName_ + " is not a file; the events are not written to it");
        return;
    }
    // A line cut short (the app killed mid-write) stays a line of its own.
    const bool torn = LastByte(*path).value_or('\n') != '\n';
    {
        // The inner block closes the stream, and so flushes it, before the size is measured below.
        std::ofstream out(*path, std::ios::app | std::ios::binary);
        if (!out) {
            Util::LogOnce("ServiceFile: cannot append to " + fileName_);
            return;
        }
        if (torn) out << '\n';
        // dump() without an indent gives one line, and line breaks inside strings are escaped, so
        // one event stays one line.
        out << event.ToJson().dump() << '\n';
    }
    const auto size = std::filesystem::file_size(*path, ec);
    if (!ec && size > maxBytes_) Trim();
}

void ServiceFile::Trim() {
    engine::Storage& storage = engine::Storage::Current();
    std::optional<std::string> text = storage.ReadAllText(fileName_);
    if (!text) return;
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Keep the newest lines that fit in half the bound.
    std::size_t kept = 0, bytes = 0;
    // Counts back from the newest line, adding 1 for each line break. With a bound of 100 and
    // lines of 29 characters, the first makes 30 and the second would make 60, over 50, so one
    // line stays. If the newest line alone is too long, none is kept.
    while (kept < lines.size() && bytes + lines[lines.size() - 1 - kept].size() + 1 <= maxBytes_ / 2) {
        bytes += lines[lines.size() - 1 - kept].size() + 1;
        ++kept;
    }
    lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(kept));
    if (!storage.WriteLines(fileName_, lines)) engine::Log::Warning("ServiceFile: could not trim " + fileName_);
}

std::size_t ServiceFile::LineCount() const {
    std::optional<std::string> text = engine::Storage::Current().ReadAllText(fileName_);
    // Counts line breaks, so an unfinished last line is left out.
    return text ? std::size_t(std::count(text->begin(), text->end(), '\n')) : 0;
}

}  // namespace Qorbin
