/*
 * Turns the engine's list of UI objects into JSON for the dump, and finds an object's centre by
 * name. Both go through UiQuery, but DumpUi flips y to the script's coordinates while FindUiCentre
 * returns engine coordinates unchanged.
 */
#include "app/ui_dump.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"

namespace Qorbin::App {
namespace {

// Two decimals: enough to place a finger, stable across float noise.
double Round2(float v) { return std::round(double(v) * 100.0) / 100.0; }

}  // namespace

nlohmann::json DumpUi(const engine::Scene& scene, float screenHeight) {
    nlohmann::json list = nlohmann::json::array();
    for (const engine::UiObjectInfo& info : engine::UiQuery::Describe(scene)) {
        const engine::Rect& r = info.screenRect;
        nlohmann::json entry;
        entry["name"] = info.name;
        // The top edge in engine space, yMax, becomes y: on a screen 1920 high, yMax 300 gives
        // 1920 - 300 = 1620.
        entry["rect"] = {Round2(r.x), Round2(screenHeight - r.yMax()), Round2(r.width), Round2(r.height)};
        entry["interactable"] = info.interactable;
        if (info.hasText) entry["text"] = info.text;
        if (!info.kind.empty()) entry["kind"] = info.kind;
        list.push_back(std::move(entry));
    }
    return list;
}

std::optional<engine::Vec2> FindUiCentre(const engine::Scene& scene, const std::string& name) {
    engine::GameObject* object = engine::UiQuery::Find(scene, name);
    if (!object) return std::nullopt;
    auto* rect = object->GetBehaviour<engine::RectTransform>();
    // An object without a RectTransform has no rectangle to centre on, so it counts as not found.
    if (!rect) return std::nullopt;
    return rect->GetScreenRect().center();
}

}  // namespace Qorbin::App
