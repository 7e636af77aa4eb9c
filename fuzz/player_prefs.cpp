// The preference store (PlayerPrefs.json): read whole, or kept aside and started empty.
#include "engine/storage/json_record.h"
#include "fuzz/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::Get();
    const std::string text = fuzz::Text(data, size);
    world.Begin();
    world.PutStorage("PlayerPrefs.json", text);
    engine::PlayerPrefs prefs(world.storage());
    // The constructor returns no verdict, so the file itself tells: it was put there just before,
    // and its absence now means the store refused it.
    if (!world.StorageFile("PlayerPrefs.json")) {
        fuzz::CheckKeptAside(world, "PlayerPrefs.json", text);
        fuzz::Check(prefs.Data().ints.empty() && prefs.Data().floats.empty() && prefs.Data().strings.empty(),
                    "refused prefs do not start empty");
    }
    // Runs for refused input as well, so an empty store must also survive the save and the second
    // read.
    const std::string held = engine::ToJson(prefs.Data());
    fuzz::Check(prefs.Save(), "the prefs cannot be saved");
    engine::PlayerPrefs again(world.storage());
    fuzz::Check(engine::ToJson(again.Data()) == held, "saved prefs read back otherwise");
    world.End();
    return 0;
}
