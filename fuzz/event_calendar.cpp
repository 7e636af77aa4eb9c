// The live-event calendars (Events/LiveEvents_*.json, shipped resources): the first byte
// picks the kind, the rest is its calendar. A bad calendar means no event of that kind
// this time, with a log line naming it; a good one any events it admits now.
#include "events/event_manager.h"
#include "fuzz/world.h"
#include "profile/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using Kind = Qorbin::TimedEvent::OccuranceType;
    static const Kind kinds[] = {Kind::DeliciousWeek, Kind::WonderfulWeekend, Kind::ChefsCup};
    const Kind kind = kinds[data[0] % 3];
    fuzz::World& world = fuzz::World::Get();
    world.Begin();
    world.PutStorage("PlayerData.json", R"({"gameLevel":20})");
    const std::string resource = Qorbin::EventManager::CalendarResource(kind);
    world.PutResource(resource + ".json", fuzz::Text(data + 1, size - 1));
    Qorbin::PlayerData::instance();
    Qorbin::EventManager* events = Qorbin::EventManager::instance();
    events->Initialize();
    for (const Qorbin::TimedEvent& e : events->GetActiveEvents())
        fuzz::Check(e.occuranceType == kind, "an event of a kind without a calendar");
    // A save point and the next start on the same files.
    events->SaveAllActiveEvents();
    const std::size_t active = events->GetActiveEvents().size();
    world.Restart();
    Qorbin::PlayerData::instance();
    Qorbin::EventManager::instance()->Initialize();
    fuzz::Check(Qorbin::EventManager::instance()->GetActiveEvents().size() == active,
                "the next start admits other events");
    world.End();
    return 0;
}
