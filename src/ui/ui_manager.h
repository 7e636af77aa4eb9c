#pragma once
// Stand-in for the screen flow and the HUD (UIManager owns both): every screen
// change and HUD operation the word puzzle calls, each doing the least that keeps
// the game playable and logging once what it skipped. The animated transitions,
// dialogs, counters and messages come later; the flow between the states is real:
// home -> level -> success popup -> home -> next level.
//
// The screen-flow operations are in ui_manager.cpp, the HUD operations in hud.cpp.
// Fields that the state dump reads: levelLabel, clickBlockActive, eventButtonsClickable,
// lastMessage, screen.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace Qorbin {

class UIManager : public engine::Behaviour {
public:
    // ---- settings ----
    // Seconds the stand-in success popups stay before returning home and starting the next level.
    float successPopupSeconds = 2.0f;
    // The next level starts by itself once a success popup has returned home (no play button yet).
    bool autoStartNextLevel = true;
    // Templates of the two level-end popups (SuccessPopup::RegisterTemplates registers them).
    // Without one the flow still returns home after successPopupSeconds, crediting nothing.
    std::string successPopup = "SuccessPopup";
    std::string pictureUnlockSuccessPopup = "PictureUnlockSuccessPopup";

    // ---- scene objects (set by the scene; any may be null) ----
    engine::Handle<engine::GameObject> aboveTextImage;  // the bubble above the letter wheel
    engine::Handle<engine::GameObject> bonusWord;       // the bonus-word counter, target of flying bonus words
    engine::Handle<engine::GameObject> successPopupObject;                 // the current success popup
    engine::Handle<engine::GameObject> pictureUnlockSuccessPopupObject;    // the current picture-unlock one

    // ---- state ----
    enum class Screen { Start, Home, Level, PictureUnlockLevel, SuccessPopup, PictureUnlockSuccessPopup };
    Screen screen = Screen::Start;
    engine::Sequence lastSequence;       // the most recent transition
    bool clickBlockActive = false;       // the click blocker accepts touches
    bool eventButtonsClickable = true;
    std::string levelLabel;              // the play button's label: "LEVEL 7", "BONUS LEVEL", "COMING SOON"
    std::string lastMessage;             // the last toast or message shown ("More Levels Coming Soon", ...)
    engine::Vec2 aboveTextOrPos{0, 0};   // the bubble's home position (y becomes -125 once placed)
    engine::Vec2 aboveTextOrScale{1, 1}; // the bubble's home scale (becomes 1.6 once scaled)
    bool aboveTextChanged = false;

    // The registered instance; null, with a stack trace logged, when none.
    static UIManager* instance();

    // ---- screen flow (ui_manager.cpp) ----
    // A returning player lands on the home screen.
    void StartToMenu();
    // A normal or bakery level opens: the home screen's elements go.
    void MenuElementsHide();
    // The sequence that brings in the level screen, not yet started: the caller
    // adds its own steps. Turns the click blocker on when it starts.
    engine::Sequence GameElementsAppear();
    // A picture-unlock level opens from the home screen / directly at start-up.
    void MenuToPictureUnlockLevel();
    void FirstLevelPictureUnlockTransition();
    // The back button: saves everything (PlayerData::SaveAll), closes the level
    // (GameManager::LevelCloseSequence, PuzzleManager::OnLevelClose(true)) and goes home.
    void BackButtonOnClick();
    void GameToMenu();
    void PictureUnlockToMenu();
    // A solved level: shows the (stand-in) success popup, which returns home by itself.
    void PushSuccessPopup();
    void PushPictureUnlockSuccessPopup();
    // The success popups' way home; then, with autoStartNextLevel, GameManager::OnStart(false).
    void SuccesPopupToMenu();
    void PictureUnlockSuccessToMenu();
    // The click blocker accepts touches (true) or lets them through (false).
    void SetClickBlockActive(bool isActive);

    // ---- HUD (hud.cpp) ----
    // The play button's label for `levelNumber` (decimal text), by its level type.
    void SetLevelText(const std::string& levelNumber);
    // The toast "More Levels Coming Soon" (play button) or "Coming Soon" (daily puzzle).
    void ComingSoonToastMessage(bool isPuzzleButton);
    // Answer feedback pass-through (the praise ribbon comes later).
    void CallAnswerFeedback(bool hype, bool forceFeedback);
    void DisableFeedback();
    // The short warning message / the one-letter message bubble.
    void PushWarningMessage();
    void PushOneLetterMessagePopup();
    // The above-text bubble: home scale (1.6, 1.6), bubble scaled to `value`, marked changed.
    void ScaleAboveTextImage(float value);
    // Home y = -125, bubble placed at (home x, `y`), marked changed.
    void PlaceAboveTextImage(float y);
    // If changed: back to the home position and scale; mark cleared.
    void ReturnAboveTextToOriginalState();
    engine::GameObject* GetAboveTextImage();
    void ToggleAboveTextImage(bool active);
    // A quick punch of the above-text bubble (after its width settles).
    void PunchAboveTextImage();
    // Shakes one random introduced booster button (none introduced: nothing).
    void ShakeRandomBooster();
    // The bonus-word counter, where flying bonus words land; null when the scene has none.
    engine::Transform* GetBonusWordCounterTransform();
    engine::GameObject* GetBonusWordCounter();
    // The counter shakes (a bonus word already found) / takes a hit (a bonus word arrived).
    void VibrateBonusWordCounter();
    void BonusWordCounterHit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Completes lastSequence and starts a fresh one (the last-transition rule).
    engine::Sequence NewTransition();
    // Goes home, then starts the next level when autoStartNextLevel.
    void ReturnHomeFromSuccess();
    // Makes a level-end popup from `path` under this object; without the template,
    // returns home by itself after successPopupSeconds.
    engine::GameObject* MakeSuccessPopup(const std::string& path, bool pictureUnlock);

    inline static engine::Handle<UIManager> inst_;
};

}  // namespace Qorbin
