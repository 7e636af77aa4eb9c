// The "boosters" dump section: the Spatula's choosing, the buy popup on the
// dialog stack and the Tasty Letters in flight.

#include <nlohmann/json.hpp>

#include "app/state_dump.h"
#include "boosters/booster_popup.h"
#include "boosters/targetted_hint.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"

namespace Qorbin::App {

namespace {

// Turns the popup's booster type into the text the dump prints. The names are spelled out here, so
// renaming an enumerator leaves the scripts' expected output unchanged.
const char* KindName(BoosterManager::BoosterType type) {
    switch (type) {
        case BoosterManager::BoosterType::Hint: return "Hint";
        case BoosterManager::BoosterType::Rocket: return "Rocket";
        case BoosterManager::BoosterType::TargettedHint: return "TargettedHint";
    }
    // Reached only by a type without a case above; a new booster needs its own case to be named in
    // the dump.
    return "";
}

// Gives null without a GameManager; otherwise every key is present, whatever else is missing.
nlohmann::json BoostersSection() {
    GameManager* game = GameManager::TryInstance();
    if (!game) return nullptr;
    nlohmann::json out;
    out["tilesClickable"] = game->tilesClickable;
    out["currentSpellingBeeUsage"] = game->currentSpellingBeeUsage;
    nlohmann::json overlay = nlohmann::json::array();
    UIManager* ui = UIManager::instance();
    // Each step tolerates a missing object: no UIManager, no picker or an inactive one leaves
    // `hint` null and the overlay list empty.
    engine::GameObject* picker = ui ? ui->targettedHintPopup.Get() : nullptr;
    if (TargettedHint* hint = picker && picker->activeSelf() ? picker->GetBehaviour<TargettedHint>() : nullptr) {
        for (const auto& handle : hint->tileList) {
            // A handle whose tile is gone yields null and is skipped, so the list can be shorter
            // than `tileList`.
            if (Tile* t = handle.Get()) overlay.push_back({t->x, t->y});
        }
    }
    out["overlayTiles"] = overlay;
    out["popup"] = nullptr;
    if (UILoader* loader = UILoader::Existing()) {
        for (const auto& entry : loader->dialogStack) {
            Dialog* dialog = entry.Get();
            auto* popup = dialog ? dialog->gameObject().GetBehaviour<BoosterPopup>() : nullptr;
            // A popup already on its way out doesn't count. The loop doesn't stop at a match, so
            // with several the last in stack order is reported.
            if (popup && !popup->isHiding) {
                out["popup"] = {{"type", KindName(popup->currentBoosterType)},
                                {"price", popup->currentPrice},
                                {"affordable", popup->Affordable()},
                                {"missing", BoosterPopup::MissingLabel(popup->MissingCoins())}};
            }
        }
    }
    return out;
}

}  // namespace

// The section looks its managers up at every call, so registering holds no pointer into the scene.
void RegisterBoostersDump() { StateDump::Register("boosters", BoostersSection); }
void UnregisterBoostersDump() { StateDump::Unregister("boosters"); }

}  // namespace Qorbin::App
