// The authored tutorials (Tutorials/tutorials, a shipped resource): each entry read whole
// or left out with a log line naming the file; the ids that stay are set and unique.
#include <set>

#include "engine/core/game_object.h"
#include "fuzz/world.h"
#include "tutorial/tutorial_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::World::Get();
    world.Begin();
    auto* manager = world.scene().CreateObject("tutorialManager")->AddBehaviour<Qorbin::TutorialManager>();
    const bool read = manager->LoadTutorials(fuzz::Text(data, size), "Tutorials/tutorials");
    if (!read) fuzz::Check(fuzz::Logged("Tutorials/tutorials"), "unread tutorials without a log line naming the file");
    std::set<std::string> ids;
    auto check = [&](const Qorbin::TutorialManager::Tutorial& t) {
        fuzz::Check(!t.id.empty(), "a tutorial without an id was kept");
        fuzz::Check(ids.insert(t.id).second, "two tutorials kept under one id");
        fuzz::Check(!t.steps.empty(), "a tutorial without steps was kept");
        for (const auto& step : t.steps) {
            fuzz::Check(step.give >= 0 && step.give <= 100, "a step gives a booster count out of range");
        }
    };
    for (const auto& t : manager->tutorials) check(*t);
    for (const auto& t : manager->forceButtonTutorials) {
        check(*t);
        fuzz::Check(!t->forceButton.empty(), "a forced-button tutorial without its button was kept");
    }
    fuzz::Check(!manager->tutorialIsOn, "reading the tutorials started one");
    world.End();
    return 0;
}
