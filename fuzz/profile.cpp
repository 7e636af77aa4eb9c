// The profile (PlayerData.json): read key by key with values brought into range, or kept
// aside for a new profile. Whatever comes of it saves and reads back the same, and the
// game started on it plays its first seconds (home or the level, the tiers, the areas,
// the events, the popups) without breaking.
#include "engine/storage/json_record.h"
#include "fuzz/world.h"
#include "profile/player_data.h"

namespace {
constexpr int kFrames = 150;  // 2.5 s: the start, a level or the home screen and its first popup
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::Get();
    const std::string text = fuzz::Text(data, size);
    world.Begin();
    world.PutStorage("PlayerData.json", text);
    Qorbin::PlayerData* profile = Qorbin::PlayerData::instance();
    fuzz::Check(profile != nullptr, "no profile");
    const Qorbin::PlayerSaveData& d = profile->GetPlayerData();
    fuzz::Check(d.gameLevel >= 1 && Qorbin::PlayerData::GameLevel == d.gameLevel, "gameLevel below 1");
    fuzz::Check(d.coinAmount >= 0 && d.hintAmount >= 0 && d.rocketAmount >= 0, "a negative count");
    fuzz::Check(d.musicRate >= 0 && d.musicRate <= 1 && d.soundRate >= 0 && d.soundRate <= 1, "a volume outside 0..1");
    const std::optional<std::string> now = world.StorageFile("PlayerData.json");
    if (now != text) {
        // Refused (moved aside) or repaired (a copy aside, the repaired profile in place).
        fuzz::Check(world.StorageFile("PlayerData.json.broken-1") == text, "the profile as it was is not kept");
        fuzz::Check(fuzz::Logged("PlayerData.json"), "no log line names the profile");
    }
    const std::string saved = engine::ToJson(d);
    fuzz::Check(profile->SavePlayerData(), "the profile cannot be saved");
    world.Restart();
    fuzz::Check(engine::ToJson(Qorbin::PlayerData::instance()->GetPlayerData()) == saved,
                "a saved profile reads back otherwise");
    fuzz::Check(!world.StorageFile("PlayerData.json.broken-2"), "a saved profile is refused");
    world.PlayGame(kFrames);
    return 0;
}
