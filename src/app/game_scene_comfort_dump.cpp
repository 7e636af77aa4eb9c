// The player's comfort choices in the dump ("comfort") and the "comfort NAME on|off"
// command, which flips one the way its switch in the settings panel does, so a
// script can change it mid-level where the panel is not at hand.

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/script_extensions.h"
#include "app/state_dump.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "profile/comfort_settings.h"

namespace Qorbin::App {
namespace {

nlohmann::json ComfortSection() {
    nlohmann::json out;
    for (ComfortOption option : ComfortSettings::kAll) out[ComfortSettings::NameOf(option)] = ComfortSettings::Get(option);
    out["motionSpeed"] = engine::TweenManager::ReducedMotion() ? engine::TweenManager::kReducedMotionSpeed : 1.0f;
    out["textScale"] = std::round(double(engine::Text::readingScale()) * 100) / 100;
    return out;
}

constexpr const char* kUsage = "comfort needs reduceMotion, largerText or leftHanded, then on or off";

}  // namespace

void RegisterComfortDump() {
    StateDump::Register("comfort", ComfortSection);
    ScriptExtensions::Register(
        "comfort", {"comfort NAME on|off",
                    [](const ScriptExtension::Args& args) -> std::string {
                        if (args.size() != 2 || !ComfortSettings::FromName(args[0]) ||
                            (args[1] != "on" && args[1] != "off"))
                            return kUsage;
                        return "";
                    },
                    [](const ScriptExtension::Args& args, ScriptRunner& run) {
                        ComfortSettings::Set(*ComfortSettings::FromName(args[0]), args[1] == "on");
                        run.RunFrames(1);
                        return ExtensionResult{};
                    }});
}

void UnregisterComfortDump() {
    StateDump::Unregister("comfort");
    ScriptExtensions::Unregister("comfort");
}

}  // namespace Qorbin::App
