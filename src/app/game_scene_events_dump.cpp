// The live events in the dump ("events") and the driver command "parsedate TEXT".

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/script_extensions.h"
#include "app/state_dump.h"
#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "events/event_manager.h"
#include "events/time_helper.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"
#include "ui/ui_radial_counter.h"

namespace Qorbin::App {
namespace {

using engine::GameObject;
using nlohmann::json;

// Reports the running events beside what the home screen shows for them, so a script can compare
// the two. The event data and the buttons come from separate managers, each found through its own
// shared handle, and either may be missing without emptying the other's part. The date command
// shares only the time helper with the section and prints its answer directly.
engine::Handle<EventManager> gEvents;
engine::Handle<UIManager> gUi;

// What an event button's countdown shows for `endDate`.
std::string Remaining(const std::string& endDate) {
    std::optional<engine::DateTime> end = engine::DateTime::ParseGameString(endDate);
    // A date that cannot be parsed leaves a zero span, so it reads "Finished" just like one that
    // has passed.
    const TimeSpan left = end ? TimeSpan::Between(TimeHelper::GetNow(), *end) : TimeSpan{};
    return left.micros > 0 ? TimeHelper::GetTimeSpanAsString(left) : "Finished";
}

json EventsSection() {
    json out{{"now", TimeHelper::GetNow().ToGameString()}, {"active", json::array()}, {"buttons", json::object()}};
    if (EventManager* events = Util::TryFindInstance(gEvents)) {
        for (const TimedEvent& e : events->GetActiveEvents()) {
            out["active"].push_back({{"type", TimedEvent::KindName(e.occuranceType)},
                                     {"id", e.eventId},
                                     {"progress", e.progress},
                                     {"lastClaimedRewardIndex", e.lastClaimedRewardIndex},
                                     {"lastShownProgress", e.lastShownProgress},
                                     {"endDate", e.endDate},
                                     {"remaining", Remaining(e.endDate)}});
        }
    }
    UIManager* ui = Util::TryFindInstance(gUi);
    for (TimedEvent::OccuranceType kind : TimedEvent::kKinds) {
        // Every kind gets an entry even without a UI manager or a button; it then says not shown
        // and not clickable.
        UIRadialCounter* button = ui ? ui->GetEventButton(int(kind)) : nullptr;
        // A button under an inactive parent counts as hidden too, even if its own flag is on.
        const bool shown = button && button->gameObject().activeInHierarchy();
        const auto* press = button ? button->gameObject().GetBehaviour<engine::Button>() : nullptr;
        // The order matters: shown is true only when there is a button, and a button comes only
        // from a UI manager, so neither pointer is null when it is read after that test.
        const bool clickable = shown && ui->eventButtonsClickable && press && press->IsInteractable();
        json b{{"shown", shown}, {"clickable", clickable}};
        // The counter, badge and timer keys are absent for a hidden button, so a script must test
        // shown first.
        if (shown) {
            const GameObject* badge = button->claimButton.Get();
            b["counter"] = {button->currentAmount, button->currentCapacity};
            b["claimBadge"] = badge && badge->activeSelf();
            b["timer"] = button->timerText.Get() ? button->timerText.Get()->text() : "";
        }
        out["buttons"][TimedEvent::KindName(kind)] = b;
    }
    // Only the names of the saved event files are listed here, not their contents.
    out["savedFiles"] = engine::Storage::Current().List("SavedEvent*.json");
    return out;
}

std::string Joined(const ScriptExtension::Args& args) {
    std::string text;
    // Puts a text that arrived as several arguments back together with single blanks: "2024-01-05"
    // and "10:00" become "2024-01-05 10:00".
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

}  // namespace

void RegisterEventsDump() {
    StateDump::Register("events", EventsSection);
    ScriptExtensions::Register(
        "parsedate", {"parsedate TEXT",
                      [](const ScriptExtension::Args& args) -> std::string {
                          return args.empty() ? "parsedate needs a TEXT to read as a date" : "";
                      },
                      [](const ScriptExtension::Args& args, ScriptRunner&) {
                          // The parsed date goes to standard output in the game's own format and
                          // is flushed at once, so a script's reader does not wait for it.
                          std::cout << TimeHelper::ParseToDateTime(Joined(args)).ToGameString() << std::endl;
                          return ExtensionResult{};
                      }});
}

void UnregisterEventsDump() {
    StateDump::Unregister("events");
    ScriptExtensions::Unregister("parsedate");
    // Both handles are cleared so the next registration starts its lookups afresh.
    gEvents.Reset();
    gUi.Reset();
}

}  // namespace Qorbin::App
