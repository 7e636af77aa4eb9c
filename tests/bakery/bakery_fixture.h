/*
 * Builds a complete level scene for each test and moves it forward by hand in fixed frames. The
 * constructor points the engine's global storage, preferences and resources at this test's own
 * instances, writes the level file and then creates the objects; the destructor takes the scene
 * down before it clears those globals. A test calls Enter before it uses the wheel, then
 * alternates Submit with Wait so that tweens and delayed steps can finish. Time advances through
 * Frame alone.
 */
#pragma once
// A game scene for bakery levels: the level controller, the wheel, the bakery
// with its counter layers, and the shipped dictionary and common words. A
// bakery level file is written as resource "Levels/level5"; Enter() starts it
// and lets the wheel come in. Words are submitted as the wheel submits a trace
// (its used balls and their letters, then HandleWordCheck).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bakery/bakery_letter_ball.h"
#include "bakery/bakery_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/reward_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera_fitter.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {

class BakeryTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kLevel = 5;
    // Customer 0 wants two of kind 0; customer 1 wants one each of kinds 1 and 2. The tests count
    // on these amounts when they check stars and what is still wanted.
    static constexpr const char* kTwoCustomers =
        R"({"wordList":[],"charList":[],"levelType":2,"customers":[)"
        R"({"order":[{"kind":0,"amount":2}]},{"order":[{"kind":1,"amount":1},{"kind":2,"amount":1}]}]})";

    explicit BakeryTest(const std::string& levelFile = kTwoCustomers) {
        // These globals are set before Build, so the objects it creates find this test's storage
        // and resources from the start.
        engine::Storage::SetCurrent(&storage);
        engine::PlayerPrefs::SetCurrent(&prefs);
        engine::Resources::SetCurrent(&resources);
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        // A fixed seed makes the letter draws repeat from run to run.
        engine::Random::Shared().Seed(3);
        dir.Put("res/Levels/level" + std::to_string(kLevel) + ".json", levelFile);
        Build();
    }
    ~BakeryTest() override {
        // The tween manager was built on the scene, so it goes first. The globals are cleared
        // after both, and so are still set while the objects are destroyed.
        tweens.reset();
        scene.reset();
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
        // GameLevel is static and a won level raises it; without the reset the next test would
        // start from the raised value.
        PlayerData::GameLevel = 1;
    }

    // Input is closed after the step, so whatever was entered for this frame is still there while
    // the scene runs.
    void Frame() {
        scene->Step(kFrame);
        engine::Input::Get().EndFrame();
    }
    void Wait(float seconds) {
        // Runs whole frames until the time is covered, so it can overshoot: Wait(0.01f) still runs
        // one frame of 1/60 s.
        for (float t = 0; t < seconds; t += kFrame) Frame();
    }

    // The bakery level starts and its wheel comes in.
    void Enter() {
        game->levelNumber = kLevel;
        game->OnStart(false);
        // A failed ASSERT in a helper returns from the helper only; the test body carries on after
        // it.
        ASSERT_TRUE(game->isInGame);
        Wait(3.5f);  // a first start plays the area's transition first
        ASSERT_EQ(wheel->letters.size(), 6u);
    }
    // Back home, as the back button leaves a level.
    void Leave() {
        ui->GameToMenu();
        Wait(2.0f);
    }

    // Submits `word` through the wheel's balls (first free ball of each letter).
    void Submit(const std::string& word) {
        // Balls are told apart by address, so a word with two Es needs two different E balls. The
        // order of `used` follows the word, not the wheel.
        std::vector<LetterBall*> used;
        for (char c : word) {
            auto it = std::find_if(wheel->letters.begin(), wheel->letters.end(), [&](LetterBall* b) {
                return b->letter == std::string(1, c) && std::find(used.begin(), used.end(), b) == used.end();
            });
            ASSERT_NE(it, wheel->letters.end()) << "no free ball " << c << " for " << word;
            used.push_back(*it);
        }
        // These two fields make up the finished trace, so both are filled before the check runs.
        wheel->currentlyUsedLetterBalls = used;
        wheel->wordBeingWritten = word;
        wheel->HandleWordCheck();
    }

    // A common word of `length` letters the wheel can spell now (upper case), or "".
    std::string SpellableWord(int length) const {
        std::vector<std::string> keys;
        AnagramIndex& index = BakeryManager::Index();
        index.CountSpellable(bakery->currentLetters, 3, &keys);
        for (const std::string& key : keys) {
            if (int(key.size()) != length) continue;
            std::string words = index.Words(key);
            // Words(key) is read as a comma-separated list and its first entry is taken:
            // "ate,eat,tea" gives "ate". Without a comma, find returns npos and substr keeps the
            // whole string.
            std::string first = words.substr(0, words.find(','));
            // Shifts a to z into upper case, the form the balls carry; it holds only for
            // lower-case input.
            for (char& ch : first) ch = char(ch - 'a' + 'A');
            return first;
        }
        return "";
    }
    // A string of wheel letters that is no word at all.
    std::string NonWord() const {
        const std::string& l = bakery->currentLetters;
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b)
                for (int c = 0; c < 6; ++c) {
                    // Compares positions, not letters, so a letter the wheel holds twice may
                    // appear twice. That leaves 6 x 5 x 4 = 120 candidates, and the first one
                    // missing from the dictionary is returned.
                    if (a == b || b == c || a == c) continue;
                    std::string w{l[std::size_t(a)], l[std::size_t(b)], l[std::size_t(c)]};
                    if (!dictionary->IsWordInList(w)) return w;
                }
        return "";
    }
    // Slot -> letter of the balls on the wheel.
    std::string WheelBySlot() const {
        // A slot without a ball stays '?', so comparing the result with currentLetters also
        // catches a gap on the wheel.
        std::string out(6, '?');
        for (const LetterBall* b : wheel->letters) {
            if (b->index >= 0 && b->index < 6) out[std::size_t(b->index)] = b->letter[0];
        }
        return out;
    }

    // The order of these members matters: they are initialised from top to bottom, and the storage
    // needs the directory, the preferences need the storage, and the tween manager needs the
    // scene.
    engine::testing::TempDir dir;
    engine::Storage storage{dir.path()};
    engine::PlayerPrefs prefs{storage};
    engine::Resources resources{{dir.path() + "/res", CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(scene.get());
    // Filled in by Build and owned by the scene, so they must not be used once the scene is reset.
    GameManager* game = nullptr;
    PuzzleManager* wheel = nullptr;
    UIManager* ui = nullptr;
    DictionaryChecker* dictionary = nullptr;
    BakeryManager* bakery = nullptr;

private:
    void Build() {
        engine::Scene& s = *scene;
        BakeryManager::RegisterTemplates(s);
        UILoader::RegisterTemplate(s);
        engine::GameObject* camObject = s.CreateObject("mainCamera");
        camObject->transform().SetPosition({0, 0, -10});
        auto* camera = camObject->AddBehaviour<engine::Camera>();
        camera->SetScreenSize({1080, 2340});
        camObject->AddBehaviour<CameraFitter>();
        s.CreateObject("playerData")->AddBehaviour<PlayerData>();
        s.CreateObject("tutorialManager")->AddBehaviour<TutorialManager>();
        s.CreateObject("pictureUnlockLevelManager")->AddBehaviour<PictureUnlockLevelManager>();
        s.CreateObject("areaManager")->AddBehaviour<AreaManager>();
        s.CreateObject("rewardManager")->AddBehaviour<RewardManager>();
        s.CreateObject("eventManager")->AddBehaviour<EventManager>();
        dictionary = s.CreateObject("dictionaryChecker")->AddBehaviour<DictionaryChecker>();
        dictionary->csvFile = "Words/dictionary";
        dictionary->highRankWordscsv = "Words/commonWords";
        ui = s.CreateObject("uIManager")->AddBehaviour<UIManager>();
        // Kept off so that a win leaves the player outside a level, which the winning test checks.
        ui->autoStartNextLevel = false;

        engine::Canvas* canvas = engine::Canvas::Create(s, "canvas");
        auto* bubble = engine::RectTransform::Create(s, "aboveTextBackground", &canvas->gameObject());
        auto* text = engine::RectTransform::Create(s, "currentText", &canvas->gameObject());
        text->gameObject().AddBehaviour<engine::Text>();
        bakery = s.CreateObject("bakeryManager")->AddBehaviour<BakeryManager>();
        bakery->BuildLayout(s, &canvas->gameObject());

        engine::GameObject* wheelObject = s.CreateObject("letterBallParent");
        wheel = wheelObject->AddBehaviour<PuzzleManager>();
        wheel->currentText = text->gameObject().GetBehaviour<engine::Text>();
        wheel->aboveTextSpriteRenderer = &bubble->gameObject();
        game = s.CreateObject("gameManager")->AddBehaviour<GameManager>();
        game->boardCenter = s.CreateObject("boardCenter");
        game->letterBallParent = wheelObject;
        game->forceLevel = true;
        // The first step runs only after every reference above is wired, so no first update meets
        // a half-built scene.
        Frame();
    }
};

}  // namespace Qorbin::testing
