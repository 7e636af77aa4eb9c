#include "app/game_scene.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/script_extensions.h"
#include "app/state_dump.h"
#include "bakery/bakery_manager.h"
#include "boosters/booster_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "profile/sound_manager.h"
#include "progression/area_manager.h"
#include "progression/daily_puzzle.h"
#include "progression/particle_container.h"
#include "progression/picture_unlock_level_manager.h"
#include "progression/reward_manager.h"
#include "puzzle/dictionary_checker.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "services/game_log.h"
#include "services/level_loader.h"
#include "tutorial/tutorial_manager.h"
#include "ui/auto_popup_manager.h"
#include "ui/camera_fitter.h"
#include "ui/dialog_manager.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"
#include "ui/ui_radial_counter.h"

namespace Qorbin::App {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
namespace P = Palette;

// The level screen's picture over the whole screen, whatever the board camera
// shows: the camera moves and zooms for every level, the wall behind it does not.
// It covers the screen at its own aspect; what overflows is cropped, centred.
class ScreenBackdrop : public engine::WorldRenderer {
public:
    std::shared_ptr<engine::Sprite> sprite;

    void Draw(engine::Renderer& renderer, const engine::Camera&) override {
        if (!sprite) return;
        engine::Vec2 screen = renderer.screenSize();
        engine::Quad q;
        q.rect = CoverRect(sprite->naturalSize(), screen);
        renderer.DrawSprite(*sprite, q);
    }
};

GameObject* BuildCamera(Scene& scene) {
    GameObject* object = scene.CreateObject("mainCamera");
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddBehaviour<engine::Camera>();
    camera->orthographicSize = Layout::kStartHalfHeight;
    camera->backgroundColor = P::kCream;
    return object;
}

void BuildBackground(Scene& scene) {
    GameObject* bg = scene.CreateObject("background");
    auto* backdrop = bg->AddBehaviour<ScreenBackdrop>();
    backdrop->sprite = engine::Sprite::Load("Sprites/UI/background_level");
    backdrop->sortingOrder = -100;
}

// The wheel: PuzzleManager on the object that moves and scales, the plate
// behind the balls and one glow per combo step.
PuzzleManager* BuildWheel(Scene& scene) {
    GameObject* wheel = scene.CreateObject("letterBallParent");
    wheel->transform().SetPosition({0, -2 * Layout::kStartHalfHeight, 0});  // below the screen until a level
    auto* puzzle = wheel->AddBehaviour<PuzzleManager>();
    puzzle->comboStartSize = 2;
    puzzle->comboFreq = 1;
    puzzle->segmentWidth = 0.2f;
    puzzle->segmentColor = P::kBerry;
    puzzle->segmentSortingOrder = 2;  // the balls' order: over their pictures, under their letters
    puzzle->clickEffectTemplate = "Effects/LetterClick";

    GameObject* plate = scene.CreateObject("wheelPlate", wheel);
    auto* plateSprite = plate->AddBehaviour<engine::SpriteRenderer>();
    plateSprite->SetSprite("Sprites/Wheel/wheel_plate");
    plateSprite->size = {Layout::kPlateDiameter, Layout::kPlateDiameter};
    plateSprite->sortingOrder = 0;

    // Combo steps: sugar glitter around the plate, more of it at each step.
    const char* sparkle = "Sprites/Effects/sparkle";
    std::shared_ptr<engine::Sprite> sparkleSprite =
        engine::Resources::Current().Exists(sparkle) ? engine::Sprite::Load(sparkle) : nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject* combo = scene.CreateObject("comboEffect" + std::to_string(i), wheel);
        auto* burst = combo->AddBehaviour<engine::ParticleBurst>();
        burst->sprite = sparkleSprite;
        burst->sortingOrder = 1;
        burst->settings.count = 2 + 2 * i;
        burst->settings.loop = true;
        burst->settings.loopInterval = 0.3f;
        burst->settings.playOnEnable = true;
        burst->settings.spawnRadius = Layout::kPlateDiameter * 0.5f;
        burst->settings.minSpeed = 0.2f;
        burst->settings.maxSpeed = 0.8f;
        burst->settings.minLifetime = 0.6f;
        burst->settings.maxLifetime = 1.1f;
        burst->settings.startSize = 0.3f;
        burst->settings.startColor = i == 2 ? P::kBerryLight : P::kGold;
        combo->SetActive(false);
        puzzle->comboParticles.push_back(combo);
    }
    return puzzle;
}

// A development aid for play scripts: "dialog PATH" pushes the dialog resource
// PATH on the dialog stack (as a game button would), then runs one frame.
void RegisterDialogCommand() {
    // The registry of active dialogs, by root object name; null without a DialogManager.
    StateDump::Register("activeDialogs", [] {
        DialogManager* manager = DialogManager::Existing();
        if (!manager) return nlohmann::json();
        nlohmann::json out = nlohmann::json::array();
        for (const auto& root : manager->_currentExistDialogList) {
            if (engine::GameObject* o = root.Get()) out.push_back(o->name());
        }
        return out;
    });
    ScriptExtensions::Register(
        "dialog", {"dialog PATH",
                   [](const ScriptExtension::Args& args) -> std::string {
                       return args.size() == 1 ? "" : "dialog needs one resource PATH (e.g. UIPrefabs/PanelInfo)";
                   },
                   [](const ScriptExtension::Args& args, ScriptRunner& run) {
                       UILoader* loader = UILoader::Instance();
                       if (!loader || !loader->PushDialog(args[0])) {
                           return ExtensionResult::Fail("dialog " + args[0] + ": no dialog could be pushed");
                       }
                       run.RunFrames(1);
                       return ExtensionResult{};
                   }});
}

template <class T>
T* AddManager(Scene& scene, const char* name) {
    return scene.CreateObject(name)->AddBehaviour<T>();
}

}  // namespace

void BuildGameScene(Scene& scene) {
    scene.SetName("LevelLoader");
    RegisterGameTemplates(scene);

    GameObject* cameraObject = BuildCamera(scene);
    auto* fitter = cameraObject->AddBehaviour<CameraFitter>();
    fitter->startOrtSize = Layout::kStartHalfHeight;
    BuildBackground(scene);
    GameObject* boardCenter = scene.CreateObject("boardCenter");
    PuzzleManager* puzzle = BuildWheel(scene);
    HudObjects hud = BuildHud(scene);
    fitter->letterWheelPosition = hud.letterWheelPosition;

    puzzle->currentText = hud.currentText->GetBehaviour<engine::Text>();
    puzzle->aboveTextSpriteRenderer = hud.aboveTextBackground;
    puzzle->aboveTextRt = hud.aboveTextBackground->GetBehaviour<engine::RectTransform>();

    // The managers, each on an object named after the field that holds it.
    auto* profile = AddManager<PlayerData>(scene, "playerData");
    // Before any dialog becomes active: every dialog registers with it.
    AddManager<DialogManager>(scene, "dialogManager");
    // Before the screens: the home button's solved mark is handed to it.
    AddManager<DailyPuzzle>(scene, "dailyPuzzle");
    auto* dictionary = AddManager<DictionaryChecker>(scene, "dictionaryChecker");
    dictionary->csvFile = "Words/dictionary";
    dictionary->highRankWordscsv = "Words/commonWords";
    dictionary->loadInBackground = true;
    auto* sound = AddManager<SoundManager>(scene, "soundManager");
    auto* ui = AddManager<UIManager>(scene, "uIManager");
    ui->aboveTextImage = hud.aboveTextImage;
    ui->bonusWord = hud.bagwordCounter;
    ui->aboveTextOrPos = {0, 0};
    ui->aboveTextOrScale = {1, 1};
    ui->successPopupSeconds = 2.0f;
    ui->autoStartNextLevel = false;  // the home screen's play button starts the next level
    WireScreens(*ui);
    AddManager<AreaManager>(scene, "areaManager");
    AddManager<RewardManager>(scene, "rewardManager");
    AddManager<ParticleContainer>(scene, "particleContainer");
    AddManager<PictureUnlockLevelManager>(scene, "pictureUnlockLevelManager");
    AddManager<BakeryManager>(scene, "bakeryManager")->BuildLayout(scene, hud.canvas);
    auto* tutorial = AddManager<TutorialManager>(scene, "tutorialManager");
    AddManager<ChefsCupManager>(scene, "chefsCupManager");
    AddManager<EventManager>(scene, "eventManager");
    auto* popups = AddManager<AutoPopupManager>(scene, "autoPopupManager");
    AddManager<BoosterManager>(scene, "boosterManager");
    auto* game = AddManager<GameManager>(scene, "gameManager");
    game->forceLevel = false;
    game->levelNumber = 1;
    game->gridHeight = 9;
    game->gridWidth = 9;
    game->offset = 1.01f;
    game->tilePrefab = "Tile";
    game->letterBallPrefab = "LetterBall";
    game->boardCenter = boardCenter;
    game->collectibleLayer = hud.collectibleLayer;
    game->letterBallParent = &puzzle->gameObject();
    WireTutorial(*tutorial, *game);

    // The buttons.
    engine::Handle<GameManager> gameHandle = game;
    engine::Handle<PuzzleManager> puzzleHandle = puzzle;
    hud.levelButton->GetBehaviour<engine::Button>()->onClick.AddListener([gameHandle] {
        if (GameManager* g = gameHandle.Get()) g->OnStart(false);
    });
    hud.shuffleButton->GetBehaviour<engine::Button>()->onClick.AddListener([puzzleHandle] {
        if (PuzzleManager* p = puzzleHandle.Get()) p->ShuffleLetters();
    });

    // A save the storage refuses is told once on screen; play goes on.
    engine::Handle<UIManager> uiHandle = ui;
    profile->onSaveFailed.Add([uiHandle] {
        if (UIManager* u = uiHandle.Get()) u->PushToastMessage("Can't save progress");
    });

    // The event buttons report their clicks.
    UIRadialCounter::eventHooks().onClickEventButton = [](int eventType) {
        GameLog::Instance()->OnClickEventButton(TimedEvent::OccuranceType(eventType));
    };

    // Last, so it wakes after every manager and its start-up steps run after
    // every manager's own first-frame set-up.
    auto* loader = AddManager<LevelLoader>(scene, "levelLoader");
    loader->soundManager = sound;
    loader->autoPopupManager = popups;
    RegisterGameDriver();
    RegisterDialogCommand();
    RegisterDailyDump();
}

void UnregisterGameScene() {
    UnregisterScreens();
    UnregisterGameDriver();
    UnwireTutorial();
    ScriptExtensions::Unregister("dialog");
    StateDump::Unregister("activeDialogs");
    UnregisterDailyDump();
}

}  // namespace Qorbin::App
