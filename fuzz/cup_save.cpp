// A joined Zere'z Ozi's save (SavedEventCCSD_<id>.json): read whole with one player entry,
// or kept aside and the tournament not loaded. What is saved of it reads back the same.
#include "engine/storage/json_record.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "fuzz/world.h"
#include "profile/player_data.h"

namespace {

// The eventId here is also the tail of the save's file name and the argument of ReadSavedData, so
// all three must change together or the input is not the save being read.
const char* kCalendar =
    R"({"eventDatas":[{"eventType":2,"eventId":"ccFuzz","eventTitle":"Fuzz cup",)"
    R"("startDate":"2026/06/03 00:00:00 AM","endDate":"2026/06/05 11:59:59 PM","levelRequirement":0,)"
    R"("eventStepData":[{"requirement":1,"rewards":[{"rewardType":0,"amount":100}]}]}]})";

// Gives 45 different names, one a line, from Baker0 to Baker44, the last also ending in a newline.
std::string Names() {
    std::string names;
    for (int i = 0; i < 45; ++i) names += "Baker" + std::to_string(i) + "\n";
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Qorbin::ChefsCupManager;
    fuzz::World& world = fuzz::World::Get();
    const std::string text = fuzz::Text(data, size);
    const std::string file = "SavedEventCCSD_ccFuzz.json";
    world.Begin();
    world.PutResource(Qorbin::EventManager::CalendarResource(Qorbin::TimedEvent::OccuranceType::ChefsCup) + ".json",
                      kCalendar);
    world.PutResource("ChefsCupNames.txt", Names());
    world.PutStorage(file, text);
    Qorbin::PlayerData::instance();
    Qorbin::EventManager::instance()->Initialize();
    ChefsCupManager* cup = ChefsCupManager::instance();
    // Reads the save a second time, after Initialize, because the result shows directly whether
    // the input was taken or refused.
    std::optional<Qorbin::ChefsCupSavedData> read = ChefsCupManager::ReadSavedData("ccFuzz");
    if (!read) {
        fuzz::CheckKeptAside(world, file, text);
    } else {
        const auto players = std::count_if(read->contestants.begin(), read->contestants.end(),
                                           [](const Qorbin::Contestant& c) { return c.isPlayer; });
        fuzz::Check(players == 1, "a tournament taken without exactly one player entry");
    }
    // Judged apart from the read above, since the manager holds its own copy and may hold none.
    // GetContestants runs before the player check and the save, so whatever it does to the entries
    // is covered by both.
    if (cup->savedData) {
        cup->GetContestants();
        fuzz::Check(cup->Player() != nullptr, "a loaded tournament without the player");
        cup->SaveData();
        const std::string saved = engine::ToJson(*cup->savedData);
        std::optional<Qorbin::ChefsCupSavedData> again = ChefsCupManager::ReadSavedData("ccFuzz");
        // The test of again comes first, so a failed read fails the check instead of dereferencing
        // an empty optional.
        fuzz::Check(again && engine::ToJson(*again) == saved, "a saved tournament reads back otherwise");
    }
    world.End();
    return 0;
}
