#pragma once
// The state dump: one JSON object the script driver prints, writes and checks.
// The driver fills the core keys (frame, time, now, ui, log); every other
// section comes from a function registered here by name, so a subsystem's
// state appears in the dump without the driver knowing it:
//
//   StateDump::Register("level", [] { return LevelManager::instance->DumpState(); });
//
// Sections are written in registration order after the core keys; registering
// a name again replaces its function. A section that throws is written as
// {"error": "..."} and logged, so one broken section never hides the rest.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Qorbin::App {

class StateDump {
public:
    using SectionFn = std::function<nlohmann::json()>;

    static void Register(std::string name, SectionFn section);
    static void Unregister(std::string_view name);
    static void Clear();
    static std::vector<std::string> SectionNames();

    // `core` with every registered section added (a core key of the same name is replaced).
    static nlohmann::json Build(nlohmann::json core);

    // The last `count` log lines, oldest first, each "[level] text".
    static nlohmann::json RecentLog(std::size_t count = 200);
};

}  // namespace Qorbin::App
