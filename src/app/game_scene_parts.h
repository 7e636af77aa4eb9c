#pragma once
// The pieces of the game scene builder (game_scene.h), shared by its files.
// Internal to src/app.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {
class BonusWordPopup;
class UIManager;
}

namespace Qorbin::App {

// The one palette of the game's art.
namespace Palette {
constexpr engine::Color kCreamLight = engine::Color::Hex(0xFFF6E6);
constexpr engine::Color kCream = engine::Color::Hex(0xF6E3C4);
constexpr engine::Color kCreamDark = engine::Color::Hex(0xEBCB9B);
constexpr engine::Color kCaramel = engine::Color::Hex(0xD9893A);
constexpr engine::Color kCaramelDark = engine::Color::Hex(0xB96B24);
constexpr engine::Color kChocolate = engine::Color::Hex(0x5B3A26);
constexpr engine::Color kChocolateDark = engine::Color::Hex(0x3D2619);
constexpr engine::Color kBerry = engine::Color::Hex(0xC8345E);
constexpr engine::Color kBerryLight = engine::Color::Hex(0xE8668A);
constexpr engine::Color kMint = engine::Color::Hex(0x7CC6A6);
constexpr engine::Color kGold = engine::Color::Hex(0xF2B632);
}  // namespace Palette

// The world layout, in world units at the camera's start size.
namespace Layout {
constexpr float kStartHalfHeight = 5;   // the camera's half-height before a board is fitted
constexpr float kPlateDiameter = 4.6f;  // the wheel plate, in the wheel's own units (scale 1)
}  // namespace Layout

// The one font family.
constexpr const char* kBoldFont = "Fonts/Quicksand-Bold";
constexpr const char* kRegularFont = "Fonts/Quicksand-Regular";

// UI building blocks (game_scene_parts.cpp).
// A UI object under `parent`: anchored at `anchor` (0..1 of the parent), centred
// on `position` (canvas units from the anchor), `size` big.
engine::RectTransform* Make(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::Image* AddImage(engine::RectTransform* rt, const std::string& sprite,
                        engine::Color color = engine::Color::White());
// A centred, unwrapped label that lets touches through.
engine::Text* AddText(engine::RectTransform* rt, const std::string& text, float size, engine::Color color,
                      const std::string& font = kBoldFont);

// What the HUD builder hands back to the scene builder for wiring.
struct HudObjects {
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* letterWheelPosition = nullptr;  // the wheel's marker
    engine::GameObject* aboveTextImage = nullptr;          // the bubble (moves and scales)
    engine::GameObject* aboveTextBackground = nullptr;     // its picture, whose width animates
    engine::GameObject* currentText = nullptr;             // the word being traced
    engine::GameObject* bagwordCounter = nullptr;          // where bonus words fly
    engine::GameObject* backButton = nullptr;
    engine::GameObject* levelButton = nullptr;
    engine::GameObject* shuffleButton = nullptr;
    engine::Text* levelTitle = nullptr;                    // the level screen's title
    engine::Text* bagwordCount = nullptr;                  // the bonus-word counter's number
};

// game_scene_hud.cpp: the canvas, every HUD object and the HUD's display binding.
HudObjects BuildHud(engine::Scene& scene);

// game_scene_screens.cpp: the home and level screens, the coin counter, the
// messages, the dimming image and the click blocker, built on `root` (the HUD
// canvas); sets hud's backButton, levelButton, shuffleButton, bagwordCounter,
// levelTitle and bagwordCount.
void BuildScreens(engine::Scene& scene, engine::GameObject* root, HudObjects& hud);
// Hands the screens' objects and button actions to the screen flow.
void WireScreens(UIManager& ui);
// Unregisters the screens' dump sections ("screen", "clickBlocked", "dialogs", "hud").
void UnregisterScreens();

// game_scene_bonus_popup.cpp: the bonus-word popup on `root`, inactive until opened.
BonusWordPopup* BuildBonusWordPopup(engine::Scene& scene, engine::GameObject* root);

// game_scene_templates.cpp: "Tile", "LetterBall" and the effect templates.
void RegisterGameTemplates(engine::Scene& scene);

// game_scene_driver.cpp: the dump sections and the script commands.
void RegisterGameDriver();
void UnregisterGameDriver();

}  // namespace Qorbin::App
