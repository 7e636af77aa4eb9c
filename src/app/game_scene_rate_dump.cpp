// The rate-us popup and the store review in the dump ("rate").

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "profile/constants.h"
#include "services/rate_helper.h"
#include "ui/rate_panel.h"
#include "ui/rate_popup_star.h"

namespace Qorbin::App {
namespace {

using nlohmann::json;

// The status is written whether or not a popup exists, and reads 0 when the preference was not
// stored. "popup" stays null until a RatePanel is found in the current scene.
json RateSection() {
    json out{{"status", engine::PlayerPrefs::Current().GetInt(Constants::PrefKeys::RateStatus, 0)},
             {"popup", nullptr},
             {"reviewTicket", nullptr}};
    // Three outcomes: null without a helper, otherwise true or false for whether it holds review
    // info.
    if (RateHelper* helper = RateHelper::instance()) out["reviewTicket"] = helper->playReviewInfo.has_value();
    engine::Scene* scene = engine::Scene::Current();
    RatePanel* panel = scene ? scene->FindObjectOfType<RatePanel>() : nullptr;
    if (!panel) return out;
    int lit = 0;
    // An empty star handle adds 0, and a lit star adds 1.
    for (const auto& star : panel->rateStars) lit += star.Get() && star.Get()->IsLit();
    auto shown = [](auto& handle) {
        auto* b = handle.Get();
        // Checks the whole parent chain, so a button that is itself active under a hidden page
        // counts as not shown.
        return b && b->gameObject().activeInHierarchy();
    };
    const std::string page = panel->ShownPanel();
    out["popup"] = json{{"panel", page.empty() ? json(nullptr) : json(page)},
                    {"starCount", panel->starCount},
                    {"litStars", lit},
                    {"hintShown", shown(panel->txtHappyHint)},
                    {"buttonsShown", shown(panel->btnHappySure) && shown(panel->btnHappyLater)},
                    {"hiding", panel->isHiding}};
    return out;
}

}  // namespace

void RegisterRateDump() { StateDump::Register("rate", RateSection); }

// RateSection looks up the panel afresh on each call and keeps no handle, so removing the name is
// enough.
void UnregisterRateDump() { StateDump::Unregister("rate"); }

}  // namespace Qorbin::App
