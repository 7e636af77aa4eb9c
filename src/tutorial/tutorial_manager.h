#pragma once
// First-time guidance. A tutorial is an id, conditions that must all hold and
// an ordered list of steps shown over the HUD; each step forces one action
// (trace a word, press a button, or read a panel and tap its button). The
// tutorials are authored data ("Tutorials/tutorials"), read once by the
// manager. CheckConditions runs at every level start and when the first bonus
// word ever is found; it starts at most one tutorial. Progress lives in the
// profile (currentTutorialId, currentTutorialStepIndex, completedTutorialIdList),
// so a tutorial cut short by closing the app resumes at its step and a finished
// one never returns.
//
// Sections, by file:
//   tutorial_manager.cpp   conditions, picking, steps in order, completion
//   tutorial_data.cpp      reading the authored tutorials
//   tutorial_step.cpp      the step behaviours (forced word, forced button, panel)
//   tutorial_templates.cpp the step, hand and frame templates

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "services/event.h"

namespace engine {
class Button;
}

namespace Qorbin {

class TutorialStep;

class TutorialManager : public engine::Behaviour {
public:
    enum class Priority { Minor = 0, Major = 1 };

    struct TutorialCondition {
        enum class Condition { GameLevel = 0, CoinAmount = 1, MainMenuEntries = 2, DaysPlayed = 3, LevelType = 4,
                               FirstBonusWord = 5 };
        Condition condition = Condition::GameLevel;
        int amount = 0;
        int QA_AMOUNT = 0;  // authored, not read

        // GameLevel: the current level number >= amount. LevelType: a picture-unlock
        // level in play and amount 1, or another level and amount 0. FirstBonusWord:
        // the profile's bonus-word flag. CoinAmount, MainMenuEntries, DaysPlayed: never.
        bool CheckCondition() const;
    };

    // One authored step: the template placed on the HUD and what it is given.
    struct StepData {
        std::string stepTemplate;  // "Tutorial/ForceDrawStep", "Tutorial/ForceButtonStep", "Tutorial/InfoStep"
        std::string text;          // the step's line (ForceDraw: the toast shows the word itself)
        std::string word;          // ForceDraw: the word to trace ("": the wheel's letters)
        int buttonType = 4;        // ForceButton_Step::ButtonType (None)
        bool buttonInitialized = false;
        bool slideIn = false;      // the forced button rests off screen: slide it in first
        int give = 0;              // ForceButton: what a player who owns none of the booster is given
    };

    class Tutorial {
    public:
        virtual ~Tutorial() = default;

        std::vector<TutorialCondition> conditions;
        std::vector<StepData> steps;
        Util::Event onComplete;
        Priority myPriority = Priority::Minor;  // authored, not consulted: list order decides
        std::string id;
        int stepCounter = 0;  // steps started; the one on screen is stepCounter - 1
        std::vector<std::string> onCompleteActions;  // authored listeners, wired by the scene

        // The next step on the HUD (stepCounter + 1); past the last, nothing.
        virtual void NextStep();
        // Past the last step: completes; else stepCounter to the profile's step index.
        virtual void SaveCurrentTutorailState();
        void DelayedNextStep();  // NextStep after 1 s of real time
        void CompleteTutorial();
        // All conditions hold and not completed: picked (flag on, step from the profile, queued).
        void CheckCondition();
        virtual bool IsForceButton() const { return false; }
        // The button a forced-button step of this tutorial brings forward; null when none.
        virtual engine::Button* ButtonToForce() const { return nullptr; }

        TutorialManager* manager = nullptr;  // the owner, set when added

    protected:
        // A copy of step `index` on the HUD with the back button and coin counter out; null when none.
        TutorialStep* PlaceStep(int index);
    };

    class ForceButtonTutorial : public Tutorial {
    public:
        std::string forceButton;  // scene object name of the forced button (hint, targettedHint, rocket, spellingBee)

        void NextStep() override;
        bool IsForceButton() const override { return true; }
        // The forced button by name, active or not; null (logged) when the scene has none.
        engine::Button* FindButton() const;
        engine::Button* ButtonToForce() const override { return FindButton(); }
    };

    // ---- settings ----
    std::string tutorialsResource = "Tutorials/tutorials";

    // ---- state ----
    std::vector<std::unique_ptr<Tutorial>> tutorials;
    std::vector<std::unique_ptr<ForceButtonTutorial>> forceButtonTutorials;
    std::deque<Tutorial*> tutorialQueue;  // used only within one check
    bool tutorialIsOn = false;            // from picking until completion; other subsystems read it
    Tutorial* currentTutorial = nullptr;  // the one picked, null when none runs
    engine::Handle<TutorialStep> currentStep;  // the step on screen

    // Raised with every completion (the scene adds its authored listeners here).
    Util::Event onAnyComplete;

    // The registered instance; null, with a stack trace logged, when none.
    static TutorialManager* instance();
    static TutorialManager* TryInstance() { return inst_.Get(); }

    void CheckConditions();
    void AddTutorialToQueue(Tutorial* tutorial);
    // The tutorial with this id in either list; null when none.
    Tutorial* Find(std::string_view id) const;

    // Reads the authored tutorials from `text` (named `source` in log lines), replacing the
    // lists. A broken file leaves no tutorial; a broken entry is skipped. Both are logged.
    bool LoadTutorials(std::string_view text, const std::string& source);

    // ---- guards other subsystems read ----
    // A traced word may be judged: false during a forced-word step for any other word.
    bool AcceptsWord(std::string_view word) const;
    // The forced word on screen ("" when no forced-word step is shown).
    std::string ForcedWord() const;

    // The back button and coin counter went out for a step and are still out.
    bool hudSlidOut = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureLoaded();
    bool loaded_ = false;
    inline static engine::Handle<TutorialManager> inst_;
};

}  // namespace Qorbin
