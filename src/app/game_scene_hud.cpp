// The HUD canvas of the game scene: the bubble above the wheel with the word
// being traced and the wheel's marker here; the screens (home, level, coin
// counter, messages, click blocker) come from game_scene_screens.cpp. GameHud
// keeps the level title and the bonus-word number in step with the game.

#include <string>

#include "app/game_scene_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/sound_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"

namespace Qorbin::App {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;
namespace P = Palette;

// Where the wheel sits: a quarter of the screen up from the bottom, on every screen shape.
constexpr float kWheelMarkerAnchorY = 0.25f;
// The bubble's home: its anchored position (0, 0) is where it rests above the wheel.
constexpr float kBubbleAnchorY = 1040.0f / 2340.0f;
constexpr float kBubbleHeight = 118;
constexpr float kLevelTitleSize = 72;

// Up to eight characters ("LEVEL 99") stand at full size; longer titles
// ("LEVEL 1188", "BONUS LEVEL") shrink so they stay clear of the coin counter.
float LevelTitleSize(const std::string& title) {
    const float chars = float(title.size());
    return chars <= 8 ? kLevelTitleSize : kLevelTitleSize * 7.5f / chars;
}

// Keeps the level title and the bonus-word number in step with the game.
class GameHud : public engine::Behaviour {
public:
    Handle<engine::Text> levelTitle, bagCountText;

protected:
    void LateUpdate() override {
        if (auto* t = levelTitle.Get()) {
            GameManager* gm = GameManager::instance();
            const bool bonus = gm && gm->GetCurrentLevelType() == LevelType::PictureUnlock;
            const std::string title = gm && gm->InDaily() ? std::string("DAILY PUZZLE")
                                      : bonus ? std::string("BONUS LEVEL")
                                              : std::string("LEVEL ").append(std::to_string(gm ? gm->levelNumber : 1));
            t->SetText(title);
            t->fontSize = LevelTitleSize(title);
        }
        if (auto* t = bagCountText.Get()) {
            PuzzleManager* wheel = PuzzleManager::instance();
            t->SetText(std::to_string(wheel ? wheel->foundBagWords.size() : 0));
        }
    }
};




void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayButtonClick();
}

}  // namespace

HudObjects BuildHud(Scene& scene) {
    HudObjects hud;
    engine::Canvas* canvas = engine::Canvas::Create(scene, "canvas");
    // One canvas unit is one pixel of a 1080-wide screen on every screen, so a
    // control keeps its size under the finger; the canvas height varies instead
    // (1440 units on a 4:3 tablet, 2520 on a 21:9 phone) and the screens fit it.
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0;
    GameObject* root = &canvas->gameObject();
    hud.canvas = root;
    auto* binder = root->AddBehaviour<GameHud>();

    // The wheel's marker: no picture, only a place on the screen.
    hud.letterWheelPosition = Make(scene, "letterWheelPosition", root, {0.5f, kWheelMarkerAnchorY}, {0, 0}, {10, 10});

    // Coins and event items lying on tiles: under everything else of the HUD, over the board.
    auto* collectibles = Make(scene, "collectibleLayer", root, {0.5f, 0.5f}, {0, 0}, {1080, 2340});
    collectibles->Stretch();
    hud.collectibleLayer = &collectibles->gameObject();

    // The bubble above the wheel: the picture's width follows the word.
    auto* bubble = RectTransform::Create(scene, "aboveTextImage", root);
    bubble->SetAnchors({0.5f, kBubbleAnchorY}, {0.5f, kBubbleAnchorY});
    bubble->SetSizeDelta({900, kBubbleHeight});
    bubble->SetAnchoredPosition({0, 0});
    hud.aboveTextImage = &bubble->gameObject();
    auto* bubbleBg = Make(scene, "aboveTextBackground", &bubble->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, kBubbleHeight});
    auto* bubbleImage = AddImage(bubbleBg, "Sprites/UI/above_text_bubble");
    bubbleImage->type = engine::Image::Type::Sliced;
    // Only the pill's round ends are kept, scaled as its height is, so they stay round.
    bubbleImage->border = {48, 0, 48, 0};
    bubbleImage->pixelsPerUnit = 100 / kBubbleHeight;  // the picture is 100 pixels high
    bubbleImage->raycastTarget = false;
    hud.aboveTextBackground = &bubbleBg->gameObject();
    auto* word = Make(scene, "currentText", &bubble->gameObject(), {0.5f, 0.5f}, {0, 4}, {900, kBubbleHeight});
    // Gold on the chocolate bubble; the dark rim keeps it readable on the cream wall when the letters fly.
    AddText(word, "", 78, P::kWordLetter)->outline = {P::kWordOutline, P::kWordOutlineWidth};
    word->gameObject().SetActive(false);
    hud.currentText = &word->gameObject();

    // The screens, the coin counter, the messages and the click blocker.
    BuildScreens(scene, root, hud);
    binder->levelTitle = hud.levelTitle;
    binder->bagCountText = hud.bagwordCount;

    // The play, back and shuffle buttons click audibly (the back button through its action).
    for (GameObject* o : {hud.levelButton, hud.shuffleButton}) {
        o->GetBehaviour<engine::Button>()->onClick.AddListener(PlayButtonSound);
    }
    return hud;
}

}  // namespace Qorbin::App
