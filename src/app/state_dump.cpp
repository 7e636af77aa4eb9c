/*
 * Keeps one shared list of named section functions and merges their results into a single JSON
 * object on demand. Build calls the functions in list order at the moment of the dump, so a
 * section shows live state and not a stored copy. RecentLog is separate and reads the engine's log
 * buffer.
 */
#include "app/state_dump.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace Qorbin::App {
namespace {

struct Section {
    std::string name;
    StateDump::SectionFn fn;
};

std::vector<Section>& Sections() {
    static std::vector<Section> sections;
    return sections;
}

}  // namespace

void StateDump::Register(std::string name, SectionFn section) {
    for (auto& s : Sections()) {
        if (s.name == name) {
            s.fn = std::move(section);
            return;
        }
    }
    Sections().push_back({std::move(name), std::move(section)});
}

void StateDump::Unregister(std::string_view name) {
    auto& all = Sections();
    std::erase_if(all, [&](const Section& s) { return s.name == name; });
}

void StateDump::Clear() { Sections().clear(); }

std::vector<std::string> StateDump::SectionNames() {
    std::vector<std::string> names;
    for (const auto& s : Sections()) names.push_back(s.name);
    return names;
}

nlohmann::json StateDump::Build(nlohmann::json core) {
    // Anything but an object, null included, is dropped for an empty one, since keys are added
    // below.
    if (!core.is_object()) core = nlohmann::json::object();
    // A copy: a section may register or unregister others while it runs.
    auto sections = Sections();
    for (const auto& s : sections) {
        try {
            // An empty function gives null instead of a throw.
            core[s.name] = s.fn ? s.fn() : nullptr;
        } catch (const std::exception& e) {
            engine::Log::Error("State dump section " + s.name + " failed: " + e.what());
            core[s.name] = {{"error", e.what()}};
        }
    }
    return core;
}

nlohmann::json StateDump::RecentLog(std::size_t count) {
    const auto& recent = engine::Log::Recent();
    nlohmann::json lines = nlohmann::json::array();
    // With 250 lines kept and count 200, start is 50. With fewer lines than count it is 0, as the
    // unsigned subtraction would wrap.
    std::size_t start = recent.size() > count ? recent.size() - count : 0;
    for (std::size_t i = start; i < recent.size(); ++i) {
        lines.push_back(std::string("[") + engine::ToString(recent[i].level) + "] " + recent[i].text);
    }
    return lines;
}

}  // namespace Qorbin::App
