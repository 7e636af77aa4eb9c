#pragma once
// The steps of a tutorial: UI objects placed on the HUD, one at a time, each
// forcing one action. A step completes by that action, tells its tutorial
// (state saved, next step) and destroys its object; its subscriptions end with it.
//   ForceDraw_Step       trace the wheel's letters as one word: screen dimmed but
//                        for the wheel and the word's tiles (framed, in a hole as
//                        round as they are), the word being traced drawn over the
//                        dimming, a hand that traces the word, the word in a line of text
//   ForceButton_Step     press one button, brought above the dimming; its own
//                        action runs, and the booster counts as seen; the card in
//                        the middle and an arrow at the button (tutorial_step_buttons.cpp)
//   ButtonClickInfo_Step a panel to read; its button completes it; in a bakery
//                        level it keeps off the customers

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"
#include "services/event.h"
#include "tutorial/tutorial_layout.h"
#include "tutorial/tutorial_manager.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Qorbin {

class GameManager;
class PuzzleManager;
class Tile;

class TutorialStep : public engine::Behaviour {
public:
    enum class StepType { ForceButton = 0, ForceDraw = 1 };

    TutorialManager::Tutorial* myTutorial = nullptr;
    StepType stepType = StepType::ForceButton;  // authored, not read by the engine
    engine::Handle<engine::Text> toastMessage;  // the step's line of text, if any
    engine::Handle<engine::GameObject> dim;     // the dimming (pieces around the holes)

    // The authored settings of the step (its text, its button's kind).
    virtual void Configure(const TutorialManager::StepData& data);
    virtual void CompleteStep();
    virtual void Initialize(TutorialManager::Tutorial* tutorial);

    // Covers the screen with the dimming except the `holes` (screen px, bottom-left origin);
    // a hole with a radius gets rounded corners.
    void DimAround(const std::vector<TutorialLayout::Hole>& holes);

protected:
    void OnDestroy() override;
    // The tutorial's owner is still there (a scene change may have taken it).
    bool TutorialAlive() const { return myTutorial && manager_.Get(); }
    engine::Handle<TutorialManager> manager_;
    bool completed_ = false;
};

class ForceDraw_Step : public TutorialStep {
public:
    static constexpr const char* kTemplate = "Tutorial/ForceDrawStep";

    engine::Handle<engine::GameObject> toastMessageHolder;
    std::string toastMessage_text;  // what the line shows, set by StartHandAnim
    std::string handAnimateImage = "Tutorial/Hand";
    std::string highlightMask = "Tutorial/HighlightMask";
    engine::Vec3 offset{110, -160, 0};  // canvas units: where the hand comes from, beside the first ball
    std::vector<engine::Handle<engine::GameObject>> maskList;
    engine::Handle<engine::GameObject> img;  // the hand now on screen
    std::string wordToDraw;
    engine::Sequence sequence;

    std::string authoredWord;  // the word the data names; "" for the wheel's letters

    // The word a step forces, upper case: `authored`, else the level's wheel letters.
    static std::string ForcedWordOf(const std::string& authored);
    // Whether that word is an answer of the level in play (else the step cannot be done).
    static bool IsAnAnswer(const std::string& word);

    void Configure(const TutorialManager::StepData& data) override;

    void Initialize(TutorialManager::Tutorial* tutorial) override;
    void CompleteStep() override;
    void StartHandAnim();
    void EndHandAnim();
    void HighlightTiles(const std::vector<Tile*>& tiles);
    bool completing() const { return completed_; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    void DestroyMasks();
    void PlaceCard(GameManager* game, const std::vector<TutorialLayout::Hole>& holes);
    // The traced word above the wheel is drawn over the dimming while the step is up.
    void LiftTracedWord();
    void ReleaseTracedWord();
    engine::Handle<PuzzleManager> wheel_;
    engine::Handle<engine::GameObject> liftedWord_;
    int liftedWordSiblingIndex_ = 0;
    Util::Event::Id drawStartId_ = 0, drawEndId_ = 0, correctWordId_ = 0, shuffleStartId_ = 0, shuffleEndId_ = 0;
};

class ForceButton_Step : public TutorialStep {
public:
    static constexpr const char* kTemplate = "Tutorial/ForceButtonStep";
    static constexpr const char* kPointerTemplate = "Tutorial/Pointer";
    static constexpr float kCardMinHeight = 240;  // canvas units: two lines of the step's text, padded
    enum class ButtonType { Hint = 0, TargettedHint = 1, CreamWhist = 2, TastyLetter = 3, None = 4 };

    engine::Handle<engine::Button> myButton;
    engine::Handle<engine::GameObject> myButtonTempParent;
    int myButtonTempSiblingIndex = 0;
    bool buttonInitialized = false;
    bool slideIn = false;
    int give = 0;  // given when the button shows to a player who owns none of its booster
    ButtonType buttonType = ButtonType::None;

    void Configure(const TutorialManager::StepData& data) override;
    void Initialize(TutorialManager::Tutorial* tutorial) override;
    void SetButton(engine::Button* button);
    void CompleteStep() override;
    // The arrow at the button, once the button has come in; null before.
    engine::GameObject* pointer() const { return pointer_.Get(); }

protected:
    void OnDestroy() override;

private:
    void ReleaseButton();
    // The card in the middle, clear of the board, the wheel and the button, and the
    // arrow from it to the button: both once the button is in its place.
    void PlaceCardAndPointer();
    // A lesson about a booster the player owns none of teaches nothing: `give` of it
    // first, shown on the button's badge.
    void GiveBoosters(engine::Button& button);
    engine::ListenerId clickId_ = 0;
    engine::Handle<engine::GameObject> pointer_;
    engine::Sequence pointerBob_;
    bool placed_ = false;
    static constexpr float kPlaceAfter = 0.7f;  // s: longer than the button's bounce and slide
};

class ButtonClickInfo_Step : public TutorialStep {
public:
    static constexpr const char* kTemplate = "Tutorial/InfoStep";
    static constexpr float kMinHeight = 560;  // canvas units: the line over the button, padded
    engine::Handle<engine::Button> gotItButton;
    engine::Handle<engine::GameObject> card;  // the panel with the line and the button

    void Initialize(TutorialManager::Tutorial* tutorial) override;
    void CompleteStep() override;

private:
    // In a bakery level the panel keeps off the customers and their orders.
    void PlaceCard();
};

// The hand's trail: while on, fading dots drop behind its fingertip.
class TutorialHandTrail : public engine::Behaviour {
public:
    bool on = false;
    float interval = 0.035f;  // s between dots
    float lifetime = 0.35f;   // s a dot takes to fade
    float dotSize = 46;       // canvas units

protected:
    void Update() override;

private:
    float sinceLast_ = 0;
};

}  // namespace Qorbin
