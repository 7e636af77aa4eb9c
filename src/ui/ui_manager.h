#pragma once
// The screen flow and the HUD: UIManager owns the HUD's element groups and
// performs every change of screen as one animated transition, and it is the
// only way other subsystems change the HUD.
//
// Screens are arrangements of the same HUD: groups slide to or from the screen
// edges (UIElementAnimator, the side set per element), a few buttons bounce in
// or shrink away. Every transition but StartToMenu first completes the previous
// one (lastSequence) so its completion steps run exactly once.
//
// Every scene object below is optional: a missing element's motions are skipped,
// so the flow also runs in a bare test scene. The scene builder sets them.
//
// The screen-flow operations are in ui_manager.cpp, the HUD operations in hud.cpp
// and hud_messages.cpp.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "puzzle/bonus_word_popup.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_radial_counter.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Qorbin {

class UIManager : public engine::Behaviour {
public:
    using Element = engine::Handle<UIElementAnimator>;

    // ---- settings ----
    // Seconds a level-end popup without its template waits before going home.
    float successPopupSeconds = 2.0f;
    // The next level starts by itself once a success popup has returned home.
    bool autoStartNextLevel = false;
    // Templates of the two level-end popups.
    std::string successPopup = "SuccessPopup";
    std::string pictureUnlockSuccessPopup = "PictureUnlockSuccessPopup";
    // Template of the message bubble (a UIElementAnimator with a Text below it).
    std::string oneLetterMessagePopup = "HUD/MessageBubble";
    // Play button pictures for normal and bonus levels.
    std::string normalLevelSprite = "Sprites/UI/button_play";
    std::string bonusLevelSprite = "Sprites/UI/button_play";
    engine::Color normalLevelColor = engine::Color::White();
    engine::Color bonusLevelColor = engine::Color::White();
    // Texts of the message bubbles.
    std::string oneLetterMessageText = "Slide across the letters to spell a word";

    // ---- anchor points (world positions read when a motion starts) ----
    engine::Handle<engine::GameObject> LeftOutPos, LeftInPos, RightOutPos, RightInPos, TopOutPos, TopInPos;

    // ---- element groups ----
    Element logo, levelButton, dailyPuzzleButton;
    Element menuBottomElements, menuRightElements, menuLeftElements, settings, counterDummy;
    Element gameLeftElements, gameRightElements, bagwordCounter, backHome;
    Element hint, targettedHint, rocket, shuffle, spellingBee;

    // ---- HUD objects ----
    engine::Handle<engine::GameObject> hud;        // where copies are placed (this object when empty)
    engine::Handle<engine::Image> clickBlockImage; // full-screen, transparent, never hidden
    engine::Handle<engine::Image> fadeImage;       // full-screen dimming others fade
    engine::Handle<UICounter> coinCounter;
    engine::Handle<engine::GameObject> bonusWord;  // the bonus-word counter, target of flying words
    engine::Handle<UICounter> bonusWordCounter;
    engine::Handle<BonusWordPopup> bonuswordPopup;
    engine::Handle<engine::GameObject> targettedHintPopup;
    engine::Handle<engine::GameObject> aboveTextImage;
    Element warningMessage;
    engine::Handle<engine::Image> levelImg;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Button> backButton;
    engine::Handle<UIRadialCounter> deliciousWeekButton, wonderfulWeekendButton, chefsCupButton;
    std::string deliciousWeekEvent = "HUD/DeliciousWeekPanel";
    std::string wonderfulWeekendEvent = "HUD/WonderfulWeekendPanel";

    // ---- state ----
    enum class Screen { Start, Home, Level, PictureUnlockLevel, SuccessPopup, PictureUnlockSuccessPopup };
    Screen screen = Screen::Start;          // the screen the last transition leads to
    engine::Sequence lastSequence;          // the most recent transition
    bool clickBlockActive = false;          // the click blocker accepts touches
    bool eventButtonsClickable = true;
    std::string levelLabel;                 // what levelText shows
    std::string lastMessage;                // the last message or toast, by name or text
    engine::Handle<engine::GameObject> successPopupObject;
    engine::Handle<engine::GameObject> pictureUnlockSuccessPopupObject;
    engine::Handle<engine::GameObject> settingsMenu;  // the open settings menu, if any
    engine::Vec2 hintOriginalPos, shuffleOriginalPos;  // local positions, kept on a picture-unlock level
    engine::Vec2 aboveTextOrPos{0, 0};
    engine::Vec2 aboveTextOrScale{1, 1};
    bool aboveTextChanged = false;
    bool menuBottomIn = false;              // the bottom bar is on screen (its slides are relative)

    // The registered instance; null, with a stack trace logged, when none.
    static UIManager* instance();
    static const char* ScreenName(Screen screen);

    // ---- screen flow (ui_manager.cpp) ----
    void StartToMenu();
    void MenuElementsHide();
    // The level screen's sequence (blocker on at its start); the caller appends to it.
    engine::Sequence GameElementsAppear();
    void MenuToPictureUnlockLevel();
    void FirstLevelPictureUnlockTransition();
    // Picture-unlock level -> PictureUnlockToMenu, any other -> GameToMenu.
    void BackButtonOnClick();
    void GameToMenu();
    void PictureUnlockToMenu();
    void PushSuccessPopup() { GameToSuccessPopup(); }
    void GameToSuccessPopup();
    void SuccesPopupToMenu();
    void PushPictureUnlockSuccessPopup() { GameToPictureUnlockSuccessPopup(); }
    void GameToPictureUnlockSuccessPopup();
    void PictureUnlockSuccessToMenu();
    // The booster popup opens / has closed: by context, menu, picture-unlock level or level.
    void EnterPopupUITransition();
    void ExitPopupUITransition();
    void MenuToPopup();
    void PopupToMenu();
    void GameToPopup();
    void PopupToGame();
    void PictureUnlockToPopup();
    void PopupToPictureUnlock();
    // Brings the blocker in front of the HUD, then it takes touches (true) or lets them through.
    void SetClickBlockActive(bool isActive);
    // Blocker on when `sequence` starts, off when it completes.
    void ClickBlockSequence(engine::Sequence sequence);
    engine::GameObject* GetSuccessPopup() { return successPopupObject.Get(); }

    // ---- HUD (hud.cpp) ----
    // Start-up: level label, unseen boosters hidden, the back button's default action.
    void Init();
    void InitializeCoinCounter();
    // "LEVEL n", "BONUS LEVEL" or "COMING SOON" by the level's type.
    void SetLevelText(const std::string& levelNumber);
    void UpdateCoinCounter(int amount);
    // Coins the profile holds that are still to reach the counter: coin items and coins
    // in flight, and the coins of rewards queued but not shown yet.
    int CoinsOnTheWay();
    // A screen change: the counter counts to the profile's coins less those on the way,
    // with a log line when it had fallen behind (or run ahead).
    void SettleCoinCounter();
    engine::Transform* GetCoinCounterTransform();
    void CoinCounterSwipeUp();
    void CoinCounterSwipeDown();
    void SetBackButtonAction(std::function<void()> callback);
    void ResetBackButtonAction();
    void ToggleBackButton(bool show);
    void BackHomeButtonSwipeUp();
    void BackHomeButtonSwipeDown();
    // Shakes a random seen booster's button; nothing when none is seen or the blocker is on.
    void ShakeRandomBooster();
    engine::Button* GetHintButton();
    engine::Button* GetTargettedHintButton();
    engine::Button* GetRocketButton();
    engine::Button* GetPlayButton();
    engine::Button* GetSpellingBeeButton();
    engine::Sequence SpellingBeeAppear();
    engine::Sequence SpellingBeeDisappear();
    // The Spatula's tile picker: opened by its button over a level in play; closed by a
    // tile chosen, the cancel ring, the coin counter, the back key or the level's end.
    void PushTargettedHintPopup();
    void DeactivateTargettedHintPopup();
    bool TargettedHintPickerOpen();
    engine::Transform* GetBonusWordCounterTransform();
    engine::GameObject* GetBonusWordCounter();
    void PushBonusWordsPopup();
    void DisableBonusWordPopup();
    // Shows or hides the bonus-word counter (the success popup hides it while it pays).
    void SetActiveBonusWordButton(bool active);
    // The counter shakes (a bonus word already found) / takes a hit (one arrived).
    void VibrateBonusWordCounter();
    void BonusWordCounterHit();
    engine::GameObject* GetAboveTextImage();
    void ToggleAboveTextImage(bool active);
    void PlaceAboveTextImage(float y);
    void ScaleAboveTextImage(float value);
    void ReturnAboveTextToOriginalState();
    void ReturnAboveTextImageToOriginalPosition();
    void ReturnAboveTextImageToOriginalScale();
    // A quick punch of the bubble (after its width settles).
    void PunchAboveTextImage();
    void CallAnswerFeedback(bool hype, bool forceFeedback);
    void DisableFeedback();
    engine::Image* GetFadeImage() { return fadeImage.Get(); }
    engine::GameObject* PushTutorialStep(const std::string& stepTemplate);
    // The settings menu on the HUD; the back button closes it.
    void PushSettingsMenu();
    bool SettingsMenuOpen() const;
    // Lets the dialog stack and the Android back key use the back button (Init does it).
    void InstallBackButtonHooks();
    // A finger could press the back button now: on the level screen, no blocker, no
    // transition or slide running, the button active, interactable and on top at its centre.
    bool BackButtonPressable();
    bool BonusWordPopupOpen() const { return bonusPopupOpen_; }

    // ---- messages and event buttons (hud_messages.cpp) ----
    void PushWarningMessage();
    void PushOneLetterMessagePopup();
    void ComingSoonToastMessage(bool isPuzzleButton);
    // A short note to the player (e.g. "Can't save progress"): pops up and goes after 2.5 s.
    void PushToastMessage(const std::string& text);
    // OccuranceType as its integer: 0 DeliciousWeek, 1 WonderfulWeekend, 2 ChefsCup.
    UIRadialCounter* GetEventButton(int occuranceType);
    UIRadialCounter* GetDeliciousWeekButton() { return deliciousWeekButton.Get(); }
    UIRadialCounter* GetWonderfulWeekendButton() { return wonderfulWeekendButton.Get(); }
    UIRadialCounter* GetChefsCupButton() { return chefsCupButton.Get(); }
    void SetEventButton(UIRadialCounter* button, int current, int capacity, bool thereIsReward);
    void DisableEventButton(UIRadialCounter* button);
    void ToggleClickOnEventButtons(bool clickable) { eventButtonsClickable = clickable; }
    bool GetEventButtonsClickable() const { return eventButtonsClickable; }
    void PushDeliciousWeekPopup();
    void PushWonderfulWeekendPopup();
    void PushChefsCup();
    void PushDeliciousWeek();
    void PushWonderfulWeekend();
    // Texts of the message copies now on screen, oldest first (the state dump).
    std::vector<std::string> VisibleMessages() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Completes lastSequence and starts a fresh one aimed at this object.
    engine::Sequence NewTransition();
    // Slides an element towards / away from the screen for its side.
    static engine::Sequence In(const Element& element);
    static engine::Sequence Out(const Element& element);
    engine::Sequence BottomIn();
    engine::Sequence BottomOut();
    static engine::Sequence Bounce(const Element& element);
    static engine::Sequence Shrink(const Element& element);
    // The home screen's arrival steps, from `at` seconds of `seq`; `afterPlay` when the play button's bounce ends.
    void AppendHomeArrival(engine::Sequence& seq, std::function<void()> afterPlay = {});
    // The menu's buttons shrink and its groups slide out, joined at `seq`'s start.
    void JoinMenuHide(engine::Sequence& seq, bool withLogo);
    // The arrival on the home screen: blocker off, the automatic popups.
    void ArriveHome(bool eventButtons);
    engine::GameObject* MakeSuccessPopup(const std::string& path, bool pictureUnlock);
    // A copy of the message bubble on the HUD showing `text`; null without the template.
    engine::GameObject* MakeMessage(const std::string& text);
    engine::GameObject* hudRoot();
    static void SetLetters(bool active);

    bool backActionCustom_ = false;  // the back button runs something other than BackButtonOnClick
    engine::ListenerId targettedHintListener_ = 0;
    engine::ListenerId bonusWordListener_ = 0;
    bool bonusPopupOpen_ = false;  // between PushBonusWordsPopup and DisableBonusWordPopup
    std::vector<engine::Handle<engine::GameObject>> messages_;

    inline static engine::Handle<UIManager> inst_;
};

}  // namespace Qorbin
