// The level save (SavedGame.json): read whole, or kept aside and the level starts fresh.
#include "engine/storage/json_record.h"
#include "fuzz/world.h"
#include "profile/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::Get();
    const std::string text = fuzz::Text(data, size);
    world.Begin();
    world.PutStorage("SavedGame.json", text);
    Qorbin::PlayerData* profile = Qorbin::PlayerData::instance();
    std::optional<Qorbin::SavedLevel> level = profile->LoadCurrentLevel();
    if (!level) {
        fuzz::CheckKeptAside(world, "SavedGame.json", text);
    } else {
        // Taken before the write, so the second read is held against what the first one gave. JSON
        // is compared with JSON, not with the input, whose spacing or key order may differ from
        // what ToJson writes.
        const std::string json = engine::ToJson(*level);
        fuzz::Check(profile->SaveCurrentLevel(*level), "the level save cannot be written");
        std::optional<Qorbin::SavedLevel> again = profile->LoadCurrentLevel();
        // An empty second read fails here too, before the optional is dereferenced.
        fuzz::Check(again && engine::ToJson(*again) == json, "a written level save reads back otherwise");
    }
    world.End();
    return 0;
}
