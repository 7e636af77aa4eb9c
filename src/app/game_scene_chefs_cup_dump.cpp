// The Zere'z Ozi tournament in the dump ("chefsCup").

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/script_extensions.h"
#include "app/state_dump.h"
#include "events/chefs_cup_dialog.h"
#include "events/chefs_cup_manager.h"
#include "services/singleton.h"

namespace Qorbin::App {
namespace {

using nlohmann::json;

// Shows the tournament's saved state and lets scripts press its main actions without opening the
// dialog. The section and both commands find the manager through this one shared handle at the
// moment they run, so registering needs no manager yet. Without one, the section is null and a
// command fails with a message.
engine::Handle<ChefsCupManager> gCup;

json ChefsCupSection() {
    ChefsCupManager* cup = Util::TryFindInstance(gCup);
    if (!cup) return nullptr;
    const auto& data = cup->savedData;
    const ChefsCupDialog* dialog = ChefsCupDialog::Current();
    // The conditional values wrap both branches in json because the two sides need one common
    // type. Keys that depend on saved data are null or false until there is some.
    json out{{"eventId", cup->currentEventID},
             {"joined", data.has_value()},
             {"unresolved", cup->IsThereUnresolvedPastEvent()},
             {"resolved", data && data->isEventCompleted},
             {"rewardGiven", data && data->isRewardGiven},
             {"progressSaveDate", data ? json(data->progressSaveDate) : json(nullptr)},
             {"playerRank", cup->GetPlayerRank()},
             {"playerScore", nullptr},
             {"score", nullptr},
             {"rank", cup->GetPlayerRank()},
             {"latestRank", data ? json(data->latestRank) : json(nullptr)},
             {"nextSimulation", nullptr},
             {"contestants", json::array()},
             {"page", dialog ? json(ChefsCupDialog::PageName(dialog->currentPage)) : json(nullptr)},
             {"rowMoving", dialog && dialog->rowMotion.IsActive()}};
    // Both keys carry the same number and stay null when the manager has no player entry.
    if (const Contestant* player = cup->Player()) out["playerScore"] = out["score"] = player->progress;
    if (data) {
        // The simulation runs when called from this time on.
        if (auto last = engine::DateTime::ParseGameString(data->progressSaveDate)) {
            // The cast comes before the multiplication so that the product is computed in 64 bits:
            // 36 minutes are already 2,160,000,000 microseconds, more than a 32-bit int holds.
            out["nextSimulation"] =
                engine::DateTime::FromMicros(last->Micros() + int64_t(ChefsCupManager::kMinutesPerSimulation) * 60 *
                                                                  1000000)
                    .ToGameString();
        }
        const auto& list = data->contestants;
        // At most the first ten contestants are written, in the order in which they are saved.
        for (std::size_t i = 0; i < list.size() && i < 10; ++i) {
            out["contestants"].push_back(
                {{"name", list[i].name}, {"progress", list[i].progress}, {"isPlayer", list[i].isPlayer}});
        }
    }
    return out;
}

// A command without arguments that runs `action` on the tournament, one frame after.
ScriptExtension CupCommand(const char* usage, void (*action)(ChefsCupManager&)) {
    // The lambdas keep the bare usage pointer, so it must outlive the registration, as a string
    // literal does. The action is a plain function pointer, so a lambda passed for it cannot
    // capture anything.
    return {usage,
            [usage](const ScriptExtension::Args& args) -> std::string {
                return args.empty() ? "" : std::string(usage) + " takes no arguments";
            },
            [action](const ScriptExtension::Args&, ScriptRunner&) {
                ChefsCupManager* cup = Util::TryFindInstance(gCup);
                if (!cup) return ExtensionResult::Fail("no Zere'z Ozi manager in this scene");
                action(*cup);
                return ExtensionResult{};
            }};
}

}  // namespace

void RegisterChefsCupDump() {
    StateDump::Register("chefsCup", ChefsCupSection);
    // Development aids: the landing page's join and the claim page's button,
    // without the dialog.
    ScriptExtensions::Register("joincup", CupCommand("joincup", [](ChefsCupManager& cup) { cup.ShowAction(); }));
    ScriptExtensions::Register("claimcup",
                               CupCommand("claimcup", [](ChefsCupManager& cup) { cup.ClaimRewardOrContinue(); }));
}

void UnregisterChefsCupDump() {
    StateDump::Unregister("chefsCup");
    ScriptExtensions::Unregister("joincup");
    ScriptExtensions::Unregister("claimcup");
    // Dropping the handle keeps a manager found in this scene from being carried over to the next
    // registration.
    gCup.Reset();
}

}  // namespace Qorbin::App
