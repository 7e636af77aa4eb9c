// A saved event (SavedEvent<id>.json) of a running Zizozevir Udur: read whole, or kept
// aside and the event starts fresh. What is saved of it reads back the same.
#include "engine/storage/json_record.h"
#include "events/event_manager.h"
#include "fuzz/world.h"
#include "profile/player_data.h"

namespace {

// Two steps, at 3 and 6, with different reward types, so a saved event has more than one step to
// carry through a save and a restart.
const char* kCalendar =
    R"({"eventDatas":[{"eventType":0,"eventId":"dwFuzz","eventTitle":"Fuzz week",)"
    R"("startDate":"2026/06/01 00:00:00 AM","endDate":"2026/06/07 11:59:59 PM","levelRequirement":0,)"
    R"("eventStepData":[{"requirement":3,"rewards":[{"rewardType":0,"amount":10}]},)"
    R"({"requirement":6,"rewards":[{"rewardType":1,"amount":1}]}]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Qorbin::EventManager;
    fuzz::World& world = fuzz::World::Get();
    const std::string text = fuzz::Text(data, size);
    world.Begin();
    world.PutResource(EventManager::CalendarResource(Qorbin::TimedEvent::OccuranceType::DeliciousWeek) + ".json",
                      kCalendar);
    // The name carries the calendar's eventId, dwFuzz, which ties this save to the event. It has
    // to be in place before Initialize runs.
    world.PutStorage("SavedEventdwFuzz.json", text);
    Qorbin::PlayerData::instance();
    EventManager::instance()->Initialize();
    // Any change to the file counts, whether it is gone or rewritten, and the input must then be
    // found unchanged under the .broken-1 name.
    if (world.StorageFile("SavedEventdwFuzz.json") != text) {
        fuzz::Check(world.StorageFile("SavedEventdwFuzz.json.broken-1") == text, "the saved event is not kept aside");
        fuzz::Check(fuzz::Logged("SavedEventdwFuzz.json"), "no log line names the saved event");
    }
    auto& active = EventManager::instance()->GetActiveEvents();
    // Comes before the checks below because front() needs an entry in the list.
    fuzz::Check(active.size() == 1, "the running event is not active");
    fuzz::Check(active.front().eventId == "dwFuzz" &&
                    active.front().occuranceType == Qorbin::TimedEvent::OccuranceType::DeliciousWeek,
                "the running event is not the calendar's");
    // 1000 is far past the last requirement of 6, so this one call offers more progress than both
    // steps ask for.
    EventManager::instance()->AddProgressToEvent(Qorbin::TimedEvent::OccuranceType::DeliciousWeek, 1000);
    EventManager::instance()->ShowEventButtons();
    EventManager::instance()->SaveAllActiveEvents();
    // Copied to text before Restart, because active refers to the list of the manager from before
    // it. The list is fetched anew afterwards for the same reason.
    const std::string saved = engine::ToJson(active.front());
    world.Restart();
    Qorbin::PlayerData::instance();
    EventManager::instance()->Initialize();
    auto& again = EventManager::instance()->GetActiveEvents();
    fuzz::Check(again.size() == 1 && engine::ToJson(again.front()) == saved, "a saved event reads back otherwise");
    world.End();
    return 0;
}
