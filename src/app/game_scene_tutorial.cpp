// The tutorial in the scene: its checks at every level start, the listeners its
// data names, and the "tutorial" dump section.

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/video.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"
#include "ui/ui_manager.h"

namespace Qorbin::App {

namespace {

// The level's opening placement (Tasty Letters, event items) that a tutorial at the
// level's start held back, once the forced booster has done its work. The Spatula's
// lesson ends as its picker opens: the placement waits while a tile is being chosen
// and while a booster holds the screen, so it comes once the Spatula has landed or
// the choosing was cancelled. The calls belong to the level: leaving it drops them,
// and the level's next start places the items itself.
void PlaceLevelItems(float delay) {
    GameManager* game = GameManager::TryInstance();
    if (!game) return;
    game->LevelDelayedCall(delay, [] {
        GameManager* game = GameManager::TryInstance();
        PlayerData* profile = PlayerData::instance();
        TutorialManager* tutorial = TutorialManager::TryInstance();
        if (!game || !profile || !game->isInGame) return;
        if (tutorial && tutorial->tutorialIsOn) return;
        if (game->GetCurrentLevelType() == LevelType::PictureUnlock) return;
        if (profile->GetCurrentLevelCollectiblesPlaced()) return;
        UIManager* ui = UIManager::instance();
        if (game->tilesClickable || (ui && ui->clickBlockActive)) {
            PlaceLevelItems(0.25f);
            return;
        }
        game->SpellingBeesButtonOnClick();
    });
}

void RunAction(const std::string& tutorialId, const std::string& action) {
    if (action == "PlaceLevelItems") {
        PlaceLevelItems(2.0f);
    } else {
        engine::Log::Warning("Tutorial \"" + tutorialId + "\": no listener named \"" + action + "\"");
    }
}

// The arrow's two ends as drawn, screen pixels from the top-left corner: the tip is
// where it points.
nlohmann::json PointerSection(engine::GameObject* arrow) {
    const auto* rt = arrow ? arrow->GetBehaviour<engine::RectTransform>() : nullptr;
    if (!rt) return nullptr;
    const engine::Affine2D toScreen = rt->LocalToScreen();
    const engine::Rect r = rt->rect();
    const float height = engine::Video::ScreenSize().y;
    auto point = [&](engine::Vec2 local) {
        const engine::Vec2 p = toScreen.Apply(local);
        return nlohmann::json::array({std::round(p.x * 100) / 100, std::round((height - p.y) * 100) / 100});
    };
    return {{"tail", point({r.x, r.center().y})}, {"tip", point({r.xMax(), r.center().y})}};
}

nlohmann::json TutorialSection() {
    TutorialManager* manager = TutorialManager::TryInstance();
    PlayerData* profile = PlayerData::instance();
    if (!manager || !profile) return nullptr;
    const PlayerSaveData& data = profile->GetPlayerData();
    nlohmann::json out;
    out["tutorialIsOn"] = manager->tutorialIsOn;
    out["currentTutorialId"] = data.currentTutorialId;
    out["completed"] = data.completedTutorialIdList;
    out["step"] = nullptr;
    TutorialStep* step = manager->currentStep.Get();
    if (step && manager->tutorialIsOn) {
        nlohmann::json s{{"index", data.currentTutorialStepIndex}};
        if (auto* draw = dynamic_cast<ForceDraw_Step*>(step)) {
            s["kind"] = "ForceDraw";
            s["word"] = draw->wordToDraw;
        } else if (auto* forced = dynamic_cast<ForceButton_Step*>(step)) {
            s["kind"] = "ForceButton";
            engine::Button* button = forced->myButton.Get();
            s["button"] = button ? button->gameObject().name() : std::string();
            s["pointer"] = PointerSection(forced->pointer());
        } else {
            s["kind"] = "Info";
        }
        out["step"] = s;
    }
    return out;
}

}  // namespace

// Both listeners hold a handle instead of the reference, so an event that arrives after the
// manager is gone does nothing.
void WireTutorial(TutorialManager& tutorial, GameManager& game) {
    engine::Handle<TutorialManager> handle(&tutorial);
    game.onLevelStart.Add([handle] {
        if (TutorialManager* t = handle.Get()) t->CheckConditions();
    });
    tutorial.onAnyComplete.Add([handle] {
        TutorialManager* t = handle.Get();
        if (!t) return;
        // The one that just completed is the last id of the profile's list.
        PlayerData* profile = PlayerData::instance();
        const std::string id = profile ? profile->GetLatestCompletedTutorialId() : std::string();
        auto run = [&id](const TutorialManager::Tutorial& done) {
            if (done.id != id) return;
            for (const std::string& action : done.onCompleteActions) RunAction(id, action);
        };
        // Both lists are searched to the end, so an id present in both runs the actions of both,
        // each in the order its data gives.
        for (const auto& done : t->tutorials) run(*done);
        for (const auto& done : t->forceButtonTutorials) run(*done);
    });
    StateDump::Register("tutorial", TutorialSection);
}

// Takes away the dump section only. The two event listeners stay attached and rely on their handle
// check once the manager is gone.
void UnwireTutorial() { StateDump::Unregister("tutorial"); }

}  // namespace Qorbin::App
