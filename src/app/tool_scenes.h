#pragma once
// The development scenes, each built the way a scene file would be:
//   --editor            the level editor (EditorManager): the 9x9 grid (cell_X_Y),
//                       currentLevelText, statusText, pathField, loadButton,
//                       saveButton, shuffleToggle, pictureUnlockLevel,
//                       difficultyButton, eraseButton, wordField, charField and
//                       shuffleList with one toggle per word (shuffle_WORD).
//                       Saves into the first --resources folder. Dump section "editor".
//   --generate-letters  the letter-set simulator (GenerateLetters): six letter
//                       buttons (letterButton0..5, a press empties one) and
//                       generateButton. Dump section "letterSets".
//   --letter-grid       the falling-letter grid (GenerateScene) with its
//                       dictionary. Dump section "letterGrid".

#include <string>

namespace engine {
class Scene;
}

namespace Qorbin::App {

// `saveFolder`: where the editor's Save writes (empty: it writes nothing).
void BuildEditorScene(engine::Scene& scene, const std::string& saveFolder);
void BuildGenerateLettersScene(engine::Scene& scene);
void BuildLetterGridScene(engine::Scene& scene);

// Unregisters the dump sections the builders registered.
void UnregisterToolScenes();

}  // namespace Qorbin::App
