#pragma once
// A small game scene for the letter wheel: a camera, the UI canvas with the above
// text, the level controller with a board built from an inline level, the wheel
// with five balls at known places, and the managers the wheel talks to. Input
// goes through engine::Input exactly as the event pump feeds it.
//
// Default board (no crossings, one word per row): SEAT, EAST, RATE, STARE; a test
// fixture may pass its own words to the constructor. The wheel is always S E A T R. The dictionary (a word list resource) knows a few more words, the
// bonus words, in lower case.

#include <gtest/gtest.h>

#include <cmath>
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
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage.h"
#include "engine/storage/temp_dir.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/player_data.h"
#include "profile/sound_manager.h"
#include "progression/area_manager.h"
#include "progression/picture_unlock_level_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/level.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera_fitter.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {

class WheelTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kWheelRadius = 2.5f;  // world units from the wheel's centre to a ball's

    WheelTest() : WheelTest(MakeLevel()) {}
    // The same scene on another board (the wheel stays S E A T R).
    explicit WheelTest(const Level& level) {
        engine::Storage::SetCurrent(&storage);
        engine::PlayerPrefs::SetCurrent(&prefs);
        dir.Put("res/Words/wheelTest.txt", "sea\ntea\neat\nset\nrat\nseat\neast\nrate\nstare\ns\n");
        engine::Resources::SetCurrent(&resources);
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({1080, 2340});
        engine::Random::Shared().Seed(7);
        Build(level);
    }
    ~WheelTest() override {
        tweens.reset();
        scene.reset();
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Storage::SetCurrent(nullptr);
        PlayerData::GameLevel = 1;
    }

    // ---- driving ----
    // One frame of `seconds`, then the input's end of frame (as the app's loop does).
    void Frame(float seconds = kFrame) {
        scene->Step(seconds);
        engine::Input::Get().EndFrame();
    }
    void Wait(float seconds, float step = kFrame) {
        for (float t = 0; t < seconds - 1e-6f; t += step) Frame(step);
    }
    engine::Vec2 ScreenOf(const LetterBall* ball) const {
        return camera->WorldToScreenPoint(ball->transform().position()).xy();
    }
    void Press(const LetterBall* ball, float seconds = kFrame) {
        engine::Input::Get().PointerDown(ScreenOf(ball));
        Frame(seconds);
    }
    void MoveTo(const LetterBall* ball, float seconds = kFrame) {
        engine::Input::Get().PointerMove(ScreenOf(ball));
        Frame(seconds);
    }
    void MoveToScreen(engine::Vec2 screen) {
        engine::Input::Get().PointerMove(screen);
        Frame();
    }
    void Release(float seconds = kFrame) {
        engine::Input::Get().PointerUp();
        Frame(seconds);
    }
    // Presses the first ball of the word, slides over the rest and lets go.
    void Trace(const std::string& word, float releaseSeconds = kFrame) {
        std::vector<LetterBall*> used;
        for (std::size_t i = 0; i < word.size(); ++i) {
            LetterBall* ball = Ball(word.substr(i, 1), used);
            used.push_back(ball);
            if (i == 0) {
                Press(ball);
            } else {
                MoveTo(ball);
            }
        }
        Release(releaseSeconds);
    }
    // Trace, then let the outcome sequence play out.
    void TraceAndSettle(const std::string& word) {
        Trace(word);
        Wait(1.5f);
    }

    // ---- looking ----
    // The first ball showing `letter` that is not in `skip`.
    LetterBall* Ball(const std::string& letter, const std::vector<LetterBall*>& skip = {}) const {
        for (LetterBall* b : balls) {
            if (b->letter == letter && std::find(skip.begin(), skip.end(), b) == skip.end()) return b;
        }
        ADD_FAILURE() << "no ball " << letter;
        return balls.front();
    }
    std::vector<Tile*> TilesOf(const std::string& word) const { return game->GetWordTiles(word); }
    bool Drawn(const Tile* t) const { return t->currentVisualState == Tile::States::Completed; }
    float BackgroundWidth() const { return bubbleBackground->sizeDelta().x; }

    // ---- the scene ----
    engine::testing::TempDir dir;
    engine::Storage storage{dir.path()};
    engine::PlayerPrefs prefs{storage};
    engine::Resources resources{{dir.path() + "/res", CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(scene.get());
    engine::Camera* camera = nullptr;
    GameManager* game = nullptr;
    PuzzleManager* wheel = nullptr;
    UIManager* ui = nullptr;
    DictionaryChecker* dictionary = nullptr;
    engine::Text* aboveText = nullptr;
    engine::RectTransform* bubbleBackground = nullptr;
    engine::GameObject* bonusCounter = nullptr;
    std::vector<LetterBall*> balls;
    std::vector<engine::GameObject*> comboEffects;

    struct Placed {
        std::string word;
        int x, y;         // the first letter's cell
        bool down = false;  // across (x grows) or down (y falls)
    };
    static Level MakeLevel(const std::vector<Placed>& words) {
        Level level;
        for (const Placed& p : words) {
            Word w;
            w.word = p.word;
            for (std::size_t j = 0; j < p.word.size(); ++j) {
                const int k = int(j);
                w.cells.emplace_back(p.word.substr(j, 1), p.down ? p.x : p.x + k, p.down ? p.y - k : p.y);
            }
            level.wordList.push_back(w);
        }
        level.charList = {"S", "E", "A", "T", "R"};
        return level;
    }
    static Level MakeLevel() { return MakeLevel({{"SEAT", 0, 0}, {"EAST", 0, 2}, {"RATE", 0, 4}, {"STARE", 0, 6}}); }

private:
    void Build(const Level& level) {
        engine::Scene& s = *scene;
        s.RegisterTemplate("Tile", [](engine::Scene& sc, engine::GameObject* parent) { return Tile::Build(sc, parent); });

        engine::GameObject* camObject = s.CreateObject("Main Camera");
        camObject->transform().SetPosition({0, 0, -10});
        camera = camObject->AddBehaviour<engine::Camera>();
        camera->SetScreenSize({1080, 2340});

        s.CreateObject("PlayerData")->AddBehaviour<PlayerData>();
        s.CreateObject("AreaManager")->AddBehaviour<AreaManager>();
        camObject->AddBehaviour<CameraFitter>();
        s.CreateObject("SoundManager")->AddBehaviour<SoundManager>();
        s.CreateObject("TutorialManager")->AddBehaviour<TutorialManager>();
        s.CreateObject("BakeryManager")->AddBehaviour<BakeryManager>();
        s.CreateObject("PictureUnlockLevelManager")->AddBehaviour<PictureUnlockLevelManager>();
        dictionary = s.CreateObject("DictionaryChecker")->AddBehaviour<DictionaryChecker>();
        dictionary->csvFile = "Words/wheelTest";

        // The canvas: the bubble above the wheel with its background and the above text,
        // and the bonus-word counter in a corner.
        engine::Canvas* canvas = engine::Canvas::Create(s, "Canvas");
        engine::RectTransform* bubble = engine::RectTransform::Create(s, "aboveTextImage", &canvas->gameObject());
        bubble->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {800, 160});
        bubbleBackground = engine::RectTransform::Create(s, "aboveTextBackground", &bubble->gameObject());
        bubbleBackground->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 140});
        bubbleBackground->gameObject().AddBehaviour<engine::Image>();
        engine::RectTransform* textRt = engine::RectTransform::Create(s, "currentText", &bubble->gameObject());
        textRt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 160});
        aboveText = textRt->gameObject().AddBehaviour<engine::Text>();
        aboveText->fontSize = 100;
        aboveText->hAlign = engine::HAlign::Center;
        aboveText->vAlign = engine::VAlign::Middle;
        engine::RectTransform* counter = engine::RectTransform::Create(s, "bagwordCounter", &canvas->gameObject());
        counter->Place({1, 1}, {0.5f, 0.5f}, {-100, -100}, {120, 120});
        bonusCounter = &counter->gameObject();

        engine::GameObject* uiObject = s.CreateObject("UIManager");
        ui = uiObject->AddBehaviour<UIManager>();
        ui->aboveTextImage = &bubble->gameObject();
        ui->bonusWord = bonusCounter;
        ui->autoStartNextLevel = false;

        engine::GameObject* wheelObject = s.CreateObject("letterBallParent");
        wheelObject->transform().SetPosition({0, -4, 0});
        wheel = wheelObject->AddBehaviour<PuzzleManager>();
        wheel->currentText = aboveText;
        wheel->aboveTextSpriteRenderer = &bubbleBackground->gameObject();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* effect = s.CreateObject("combo" + std::to_string(i), wheelObject);
            effect->SetActive(false);
            comboEffects.push_back(effect);
            wheel->comboParticles.emplace_back(effect);
        }

        engine::GameObject* boardCenter = s.CreateObject("boardCenter");
        engine::GameObject* gameObject = s.CreateObject("GameManager");
        game = gameObject->AddBehaviour<GameManager>();
        game->boardCenter = boardCenter;
        game->letterBallParent = wheelObject;
        game->forceLevel = true;

        Frame();  // wake and start everything

        game->isInGame = true;
        game->GenerateLevelFromData(level, false);

        // The balls on a circle of radius kWheelRadius round the wheel's centre, S leftmost, then
        // counter-clockwise E A T R: a straight slide between two balls crosses no third one.
        const std::vector<std::string> letters = {"S", "E", "A", "T", "R"};
        for (std::size_t i = 0; i < letters.size(); ++i) {
            engine::GameObject* object = LetterBall::Build(s, wheelObject);
            auto* ball = object->GetBehaviour<LetterBall>();
            // Places on a 1/64 grid: moving between them lands exactly, whatever the tween's arithmetic.
            const float angle = 3.14159265f * (1.0f + 0.4f * float(i));
            auto grid = [](float v) { return std::round(v * 64) / 64; };
            ball->Initialize(wheelObject, {grid(kWheelRadius * std::cos(angle)), grid(kWheelRadius * std::sin(angle)), 0},
                             letters[i]);
            balls.push_back(ball);
        }
        wheel->AddLetters(balls, false);
        Wait(2.5f);  // the board's fade-in and its completion check
        engine::Log::ClearRecent();
    }
};

}  // namespace Qorbin::testing
