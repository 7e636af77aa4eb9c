// The home screen's automatic popups in the dump ("autoPopups").

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "ui/auto_popup_manager.h"

namespace Qorbin::App {
namespace {

// Reports the paths of the popups still queued, whether one is active, and the rate status, all
// read afresh whenever the section is built. Without a manager the section is null, which keeps it
// distinct from an empty queue.
nlohmann::json AutoPopupsSection() {
    AutoPopupManager* popups = AutoPopupManager::TryInstance();
    if (!popups) return nullptr;
    nlohmann::json queued = nlohmann::json::array();
    for (const auto& p : popups->queuedPopups) queued.push_back(p.path);
    return {{"queued", queued}, {"popupActive", popups->popupActive}, {"rateStatus", AutoPopupManager::RateStatus()}};
}

}  // namespace

void RegisterAutoPopupsDump() { StateDump::Register("autoPopups", AutoPopupsSection); }

void UnregisterAutoPopupsDump() { StateDump::Unregister("autoPopups"); }

}  // namespace Qorbin::App
