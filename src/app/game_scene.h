#pragma once
// The game scene ("LevelLoader"), built the way a scene file would be: the one
// place that knows every manager. It creates
//   world   mainCamera (orthographic, fitted to the board by its CameraFitter),
//           background (the level screen's picture over the whole screen),
//           boardCenter (the tiles' parent), letterBallParent (the wheel: carries
//           PuzzleManager, with the wheel plate and the combo effects)
//   canvas  canvas (the HUD, drawn by the app's UiPass with its EventSystem):
//           letterWheelPosition (the marker the wheel sits on), aboveTextImage with
//           aboveTextBackground and currentText, and the screens (home with
//           levelButton / levelText, level with backButton, levelTitle,
//           bagwordCounter, shuffleButton; counterDummy with coinCounter; messages,
//           clickBlockImage), each object named after the field that holds it
//   objects every manager, named after the field that holds it (gameManager,
//           playerData, dictionaryChecker, soundManager, uIManager, areaManager,
//           rewardManager, particleContainer, pictureUnlockLevelManager, bakeryManager,
//           tutorialManager, chefsCupManager, eventManager, boosterManager,
//           levelLoader), with their settings
//   templates "Tile", "LetterBall", the effects "Effects/LetterClick",
//           "Effects/TileComplete", "Effects/TileAlreadyFound", the collectibles
//           ("Collectibles/..."), the particle container's effects ("Particles/..."),
//           the success popups and the dialog framework's
// and wires the buttons to the managers. The levelLoader object (LevelLoader,
// services/level_loader.h), made last, runs the start-up: its creation steps as
// it wakes, its initialisation order before the first frame.
//
// Sections, by file:
//   game_scene.cpp            world objects, managers, start-up order, wiring
//   game_scene_hud.cpp        the canvas, the wheel's marker and the above text
//   game_scene_screens.cpp    the home and level screens and the screen flow's objects
//   game_scene_templates.cpp  tile, letter ball, effect and popup templates
//   game_scene_driver.cpp     the dump sections and the play-script commands

namespace engine {
class Scene;
}

namespace Qorbin::App {

// Builds the whole game into `scene` (call inside a Scene::BuildScope) and
// registers its dump sections ("profile", "level", "files") and its script
// commands ("trace", "tile").
void BuildGameScene(engine::Scene& scene);

// Unregisters what BuildGameScene registered (before the scene goes away).
void UnregisterGameScene();

}  // namespace Qorbin::App
