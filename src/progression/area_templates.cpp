// The shipped area backgrounds, "AreaPrefabs/Area1" to "AreaPrefabs/Area8":
// one picture each with its decorations. What hangs on the wall is placed from
// the screen's top, just under the HUD's top bar and towards the sides, so the
// board has the middle; what stands on the counter is placed in the picture.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "progression/area.h"
#include "progression/area_manager.h"

namespace Qorbin {
namespace {

using Deco = Area::Decoration;

struct AreaLook {
    const char* picture;
    std::vector<Deco> decorations;
};

const std::vector<AreaLook>& Looks() {
    static const std::vector<AreaLook> looks = {
        // 1 the bakery counter, 2 the kitchen, 3 the shop garden, 4 the oven room,
        // 5 the shop front, 6 the kitchen garden, 7 the tea room, 8 the pantry.
        {"Sprites/Areas/area1", {{"Sprites/Areas/Decor/lamp", {130, 330}, 120, true}, {"Sprites/Areas/Decor/lamp", {950, 330}, 120, true}}},
        {"Sprites/Areas/area2", {{"Sprites/Areas/Decor/utensils", {170, 330}, 220, true}, {"Sprites/Areas/Decor/clock", {930, 320}, 150, true}, {"Sprites/Areas/Decor/plant", {960, 1760}, 170}}},
        {"Sprites/Areas/area3", {{"Sprites/Areas/Decor/bunting", {540, 290}, 1080, true}}},
        {"Sprites/Areas/area4", {{"Sprites/Areas/Decor/clock", {150, 320}, 150, true}, {"Sprites/Areas/Decor/jars", {910, 320}, 240, true}}},
        {"Sprites/Areas/area5", {{"Sprites/Areas/Decor/sign", {540, 285}, 400, true}, {"Sprites/Areas/Decor/plant", {110, 1820}, 180}, {"Sprites/Areas/Decor/plant", {970, 1820}, 180}}},
        {"Sprites/Areas/area6", {{"Sprites/Areas/Decor/bunting", {540, 290}, 1080, true}, {"Sprites/Areas/Decor/plant", {930, 1700}, 190}}},
        {"Sprites/Areas/area7", {{"Sprites/Areas/Decor/clock", {930, 320}, 150, true}}},
        {"Sprites/Areas/area8", {{"Sprites/Areas/Decor/jars", {170, 320}, 240, true}, {"Sprites/Areas/Decor/plant", {950, 1790}, 170}}},
    };
    return looks;
}

}  // namespace

void AreaManager::RegisterTemplates(engine::Scene& scene) {
    const auto& looks = Looks();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const int n = int(i) + 1;
        scene.RegisterTemplate(kAreaPrefix + std::to_string(n), [n, &looks, i](engine::Scene& s, engine::GameObject* parent) {
            return Area::Build(s, parent, n, looks[i].picture, looks[i].decorations);
        });
    }
}

}  // namespace Qorbin
