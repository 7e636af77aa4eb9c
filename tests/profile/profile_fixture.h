#pragma once
// A scene with the profile and the managers it asks (areas, rewards, events) over a
// fresh private storage and preference store. Restart() plays a new app run on the
// same storage.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"
#include "engine/tween/tween_manager.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/reward_manager.h"

namespace Qorbin::testing {

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() {
        engine::Storage::SetCurrent(&storage);
        StartRun();
    }
    ~ProfileTest() override {
        EndRun();
        engine::Storage::SetCurrent(nullptr);
    }

    // The profile as the game reaches it (the first call loads it).
    PlayerData& Profile() { return *PlayerData::instance(); }
    AreaManager& Areas() { return *area; }

    // Quits without a save point and starts again on the same storage.
    void Restart() {
        EndRun();
        StartRun();
    }

    engine::testing::TempDir dir;
    engine::Storage storage{dir.path()};
    engine::Clock clock;
    std::unique_ptr<engine::PlayerPrefs> prefs;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::TweenManager> tweens;
    AreaManager* area = nullptr;

private:
    void StartRun() {
        prefs = std::make_unique<engine::PlayerPrefs>(storage);
        engine::PlayerPrefs::SetCurrent(prefs.get());
        scene = std::make_unique<engine::Scene>(clock);
        tweens = std::make_unique<engine::TweenManager>(scene.get());
        scene->CreateObject("PlayerData")->AddBehaviour<PlayerData>();
        area = scene->CreateObject("AreaManager")->AddBehaviour<AreaManager>();
        // Areas 1..3 have backgrounds; every area holds 10 levels.
        for (int n = 1; n <= 3; ++n) {
            scene->RegisterTemplate(AreaManager::kAreaPrefix + std::to_string(n),
                                    [](engine::Scene& s, engine::GameObject* parent) { return s.CreateObject("area", parent); });
        }
        area->areaLevelList.areaLevelList = {{1, 10}, {11, 20}, {21, 30}};
        scene->CreateObject("RewardManager")->AddBehaviour<RewardManager>();
        scene->CreateObject("EventManager")->AddBehaviour<EventManager>();
    }
    void EndRun() {
        tweens.reset();
        scene.reset();
        engine::PlayerPrefs::SetCurrent(nullptr);
        prefs.reset();
        PlayerData::GameLevel = 1;
        PlayerData::PlayerLevel = 0;
    }
};

}  // namespace Qorbin::testing
