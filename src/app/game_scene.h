#pragma once
// The game scene, built the way a scene file would be: the one place that
// knows every manager. It creates
//   world   mainCamera (orthographic, fitted to the board by its CameraFitter),
//           background (the level screen's picture, kept over the camera's view),
//           boardCenter (the tiles' parent), letterBallParent (the wheel: carries
//           PuzzleManager, with the wheel plate behind the balls), particleContainer
//   canvas  canvas (the HUD, with its EventSystem drawn by the app's UiPass):
//           letterWheelPosition (the marker the wheel sits on), aboveTextImage with
//           currentText, home (logo, levelButton with levelText), game (backHome with
//           backButton, bagwordCounter), counterDummy with coinCounter, warning and
//           one-letter messages, clickBlockImage
//   objects every manager, named after the field that holds it (gameManager,
//           playerData, dictionaryChecker, soundManager, uIManager, areaManager,
//           rewardManager, pictureUnlockLevelManager, bakeryManager,
//           tutorialManager, eventManager, levelLoader), with their settings
//   templates "Tile", "LetterBall", "Effects/LineSegment", and the effects
//           "Effects/LetterClick", "Effects/TileComplete", "Effects/AlreadyFound"
// and wires the notifications between them. Before the first frame the
// levelLoader object runs the start-up order (areas, level controller, HUD,
// picture-unlock levels, sound, events, popups, reward queue, coin counter).
//
// Sections, by file:
//   game_scene.cpp            world objects, managers, start-up order, wiring
//   game_scene_hud.cpp        the canvas and the HUD objects
//   game_scene_templates.cpp  tile, letter ball, line and effect templates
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
