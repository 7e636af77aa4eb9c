// The area capacities (areaLevels.json, a shipped resource): read whole with rising
// entries, or a fixed capacity, with a log line naming the file.
#include "fuzz/world.h"
#include "progression/area_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::Get();
    world.Begin();
    world.PutResource("areaLevels.json", fuzz::Text(data, size));
    Qorbin::AreaManager* areas = Qorbin::AreaManager::instance();
    areas->Initialize();
    const auto& list = areas->areaLevelList.areaLevelList;
    for (std::size_t i = 1; i < list.size(); ++i)
        fuzz::Check(list[i].nextLevelCost > list[i - 1].nextLevelCost, "the area entries do not rise");
    if (list.empty()) fuzz::Check(fuzz::Logged("areaLevels"), "no area list without a log line naming the file");
    for (int index = 0; index <= int(list.size()) + 2; ++index)
        fuzz::Check(areas->AreaCapacity(index) >= 1, "an area holds no level");
    world.End();
    return 0;
}
