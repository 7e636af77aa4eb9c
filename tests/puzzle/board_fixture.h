#pragma once
// A small game scene for the level controller: a camera on a 1080 x 2340 screen,
// the profile over a fresh private storage, the stand-in managers, the dictionary
// (a short inline list), the camera fitter, the wheel with its PuzzleManager and
// the GameManager. Level files go into a temporary resource root.
//
// The crossword used by most tests, 5 columns by 4 rows (x 0..4, y 0..3):
//
//   y3  P A S T E        PASTE across; SEAT down from its S;
//   y2    T E A          TEA, MAT and TOE across, each through one letter of SEAT,
//   y1    M A T          so finding those four fills SEAT without tracing it.
//   y0      T O E

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bakery/bakery_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"
#include "engine/tween/tween_manager.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/level.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera_fitter.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {

// One answer word as level-file JSON: across words run in increasing x, down words in decreasing y.
inline std::string WordJson(const std::string& word, int x, int y, bool across) {
    std::string cells;
    for (std::size_t i = 0; i < word.size(); ++i) {
        int cx = across ? x + int(i) : x, cy = across ? y : y - int(i);
        if (!cells.empty()) cells += ',';
        cells += "{\"letter\":\"" + word.substr(i, 1) + "\",\"x\":" + std::to_string(cx) + ",\"y\":" +
                 std::to_string(cy) + ",\"savedState\":0,\"collectibleType\":0}";
    }
    return "{\"word\":\"" + word + "\",\"cells\":[" + cells + "]}";
}

inline const std::string kCrossLevel = R"({"wordList":[)" + WordJson("PASTE", 0, 3, true) + "," +
                                       WordJson("SEAT", 2, 3, false) + "," + WordJson("TEA", 1, 2, true) + "," +
                                       WordJson("MAT", 1, 1, true) + "," + WordJson("TOE", 2, 0, true) +
                                       R"(],"charList":["P","A","S","T","E","M","O"],"shuffleWheel":false,)"
                                       R"("isWordShuffleList":[],"levelDiff":0,"levelType":0})";

class BoardTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BoardTest() {
        engine::Storage::SetCurrent(&storage);
        engine::PlayerPrefs::SetCurrent(&prefs);
        engine::Resources::SetCurrent(&resources);
        engine::Input::Get().Reset();
        engine::Random::Shared().Seed(11);
        GameManager::OnLevelStart.Clear();
        GameManager::OnLevelComplete.Clear();
        resourceDir.Put("Words/dictionary.txt", "pat\npast\npaste\nseat\ntea\neat\nsat\nmat\ntoe\npest\n");
        Build();
    }
    ~BoardTest() override {
        tweens.reset();
        scene.reset();
        GameManager::OnLevelStart.Clear();
        GameManager::OnLevelComplete.Clear();
        engine::Input::Get().Reset();
        engine::Resources::SetCurrent(nullptr);
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
        PlayerData::GameLevel = 1;
    }

    // ---- driving ----
    void Frame(float seconds = kFrame) {
        scene->Step(seconds);
        engine::Input::Get().EndFrame();
    }
    void Wait(float seconds) {
        int frames = int(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }

    static Level Parse(const std::string& json) {
        Level level;
        EXPECT_TRUE(engine::FromJson(json, level, "fixture"));
        return level;
    }
    // Builds `json` as level `number` in game, the way OnStart and Load do after their checks.
    void BuildLevel(const std::string& json, int number = 1) {
        game->levelNumber = number;
        game->isInGame = true;
        game->maxRowIndex = game->maxColumnIndex = 0;
        game->minRowIndex = game->minColumnIndex = INT_MAX;
        Level level = Parse(json);
        for (const std::string& letter : level.charList) game->charList += letter;
        game->GenerateLevelFromData(level, false);
    }
    // A level file under the resource root ("Levels/level3", ...).
    void PutLevel(const std::string& resourcePath, const std::string& json) {
        resourceDir.Put(resourcePath + ".json", json);
    }

    // The tile at grid (x, y), or null.
    Tile* TileAt(int x, int y) const {
        for (Tile* t : game->tiles) {
            if (t->x == x && t->y == y) return t;
        }
        return nullptr;
    }
    // What the letters of a traced answer do when they land: drawn completed, words checked.
    void Land(const std::string& word) {
        for (Tile* t : game->GetWordTiles(word)) {
            t->SetTile(TileStates::Completed, "", false);
            game->CheckWordsOfThisTile(t);
        }
    }
    // The judge, then the landing of its letters.
    bool TraceAndLand(const std::string& word) {
        std::vector<Tile*> tiles;
        bool success = false, bonus = false, already = false;
        bool accepted = game->IsWordInList(word, tiles, success, bonus, already);
        if (accepted) Land(word);
        return accepted;
    }
    static int CountLines(const std::string& fragment) {
        int n = 0;
        for (const auto& line : engine::Log::Recent()) {
            if (line.text.find(fragment) != std::string::npos) ++n;
        }
        return n;
    }

    // ---- the scene ----
    engine::testing::TempDir storageDir;
    engine::testing::TempDir resourceDir;
    engine::Storage storage{storageDir.path()};
    engine::PlayerPrefs prefs{storage};
    engine::Resources resources{{resourceDir.path()}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(scene.get());
    engine::Camera* camera = nullptr;
    PlayerData* profile = nullptr;
    UIManager* ui = nullptr;
    CameraFitter* fitter = nullptr;
    PuzzleManager* wheel = nullptr;
    GameManager* game = nullptr;
    DictionaryChecker* dictionary = nullptr;

private:
    void Build() {
        engine::Scene& s = *scene;
        engine::GameObject* camObject = s.CreateObject("Main Camera");
        camObject->transform().SetPosition({0, 0, -10});
        camera = camObject->AddBehaviour<engine::Camera>();
        camera->SetScreenSize({1080, 2340});

        profile = s.CreateObject("PlayerData")->AddBehaviour<PlayerData>();
        ui = s.CreateObject("UIManager")->AddBehaviour<UIManager>();
        ui->autoStartNextLevel = false;
        s.CreateObject("AreaManager")->AddBehaviour<AreaManager>();
        s.CreateObject("EventManager")->AddBehaviour<EventManager>();
        s.CreateObject("TutorialManager")->AddBehaviour<TutorialManager>();
        s.CreateObject("BakeryManager")->AddBehaviour<BakeryManager>();
        s.CreateObject("PictureUnlockLevelManager")->AddBehaviour<PictureUnlockLevelManager>();
        dictionary = s.CreateObject("DictionaryChecker")->AddBehaviour<DictionaryChecker>();
        fitter = s.CreateObject("CameraFitter")->AddBehaviour<CameraFitter>();

        engine::GameObject* wheelObject = s.CreateObject("letterBallParent");
        wheel = wheelObject->AddBehaviour<PuzzleManager>();
        engine::GameObject* boardCenter = s.CreateObject("boardCenter");
        game = s.CreateObject("GameManager")->AddBehaviour<GameManager>();
        game->boardCenter = boardCenter;
        game->letterBallParent = wheelObject;

        Frame();  // wake and start everything; the dictionary loads its list
        engine::Log::ClearRecent();
    }
};

}  // namespace Qorbin::testing
