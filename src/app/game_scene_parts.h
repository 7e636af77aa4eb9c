#pragma once
// The pieces of the game scene builder (game_scene.h), shared by its files.
// Internal to src/app.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "ui/palette.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Scene;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace Qorbin {
class BonusWordPopup;
class DefinitionCard;
class GameManager;
class TutorialManager;
class UIManager;
}

namespace Qorbin::App {

// The one palette of the game's art (ui/palette.h).
namespace Palette = Qorbin::Palette;

// The world layout, in world units at the camera's start size.
namespace Layout {
constexpr float kStartHalfHeight = 5;   // the camera's half-height before a board is fitted
constexpr float kPlateDiameter = 4.6f;  // the wheel plate, in the wheel's own units (scale 1)
}  // namespace Layout

// The one font family.
constexpr const char* kBoldFont = "Fonts/Quicksand-Bold";
constexpr const char* kRegularFont = "Fonts/Quicksand-Regular";

// The rectangle that covers a `screen` with a picture of `picture` size at its
// own aspect, centred (the overflow on one axis falls off the screen). Screen
// pixels; an empty size gives the screen itself.
engine::Rect CoverRect(engine::Vec2 picture, engine::Vec2 screen);

// Where a world sprite lies on the screen through the main camera: its bounding
// box in screen pixels from the TOP-left, as the dump's rectangles; empty without a camera.
engine::Rect SpriteScreenRect(const engine::SpriteRenderer& sprite);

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
    engine::GameObject* collectibleLayer = nullptr;        // where collectibles on tiles are made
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

// game_scene_definition_card.cpp: the meaning card on `root`, closed until a found
// word is tapped; its "definition" section.
DefinitionCard* BuildDefinitionCard(engine::Scene& scene, engine::GameObject* root);
void RegisterDefinitionDump();
void UnregisterDefinitionDump();

// game_scene_templates.cpp: "Tile", "LetterBall" and the effect templates.
void RegisterGameTemplates(engine::Scene& scene);

// game_scene_driver.cpp: the dump sections and the script commands.
void RegisterGameDriver();
void UnregisterGameDriver();
// game_scene_progression_dump.cpp: the sections "rewards", "area" and "successPopup".
void RegisterProgressionDump();
void UnregisterProgressionDump();
// game_scene_boosters_dump.cpp: the "boosters" section.
void RegisterBoostersDump();
void UnregisterBoostersDump();
// game_scene_analytics_dump.cpp: the "analytics" section and the events' file.
void RegisterAnalyticsDump();
void UnregisterAnalyticsDump();
// game_scene_events_dump.cpp: the "events" section and the "parsedate TEXT" command.
void RegisterEventsDump();
void UnregisterEventsDump();
void RegisterChefsCupDump();
void UnregisterChefsCupDump();
// game_scene_rate_dump.cpp: the "rate" section.
void RegisterRateDump();
void UnregisterRateDump();
// game_scene_handedness.cpp: the side objects that trade places for a left-handed
// player (mirrored at once, and again whenever the choice changes).
void WireHandedness(std::vector<engine::RectTransform*> sides);
void UnwireHandedness();
bool SidesMirrored();
// game_scene_comfort_dump.cpp: the "comfort" section and the "comfort NAME on|off" command.
void RegisterComfortDump();
void UnregisterComfortDump();
// game_scene_auto_popups_dump.cpp: the "autoPopups" section.
void RegisterAutoPopupsDump();
void UnregisterAutoPopupsDump();
// game_scene_daily_dump.cpp: the "daily" section.
void RegisterDailyDump();
void UnregisterDailyDump();
// game_scene_tutorial.cpp: the tutorial's checks at each level start, its data's
// listeners and the "tutorial" section.
void WireTutorial(TutorialManager& tutorial, GameManager& game);
void UnwireTutorial();

}  // namespace Qorbin::App
