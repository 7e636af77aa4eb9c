#include "tutorial/tutorial_manager.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"
#include "tutorial/tutorial_step.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {

void SlideHudOut(TutorialManager& manager) {
    // Every placed step comes through here, but the HUD moves just once per tutorial; the flag
    // holds until SlideHudIn.
    if (manager.hudSlidOut) return;
    manager.hudSlidOut = true;
    if (UIManager* ui = UIManager::instance()) {
        ui->BackHomeButtonSwipeUp();
        ui->CoinCounterSwipeUp();
    }
}

void SlideHudIn(TutorialManager& manager) {
    // A tutorial that completes before any step was placed has not moved the HUD, so there is
    // nothing to bring back.
    if (!manager.hudSlidOut) return;
    manager.hudSlidOut = false;
    if (UIManager* ui = UIManager::instance()) {
        // The Spatula just pressed is choosing a tile: its picker keeps the back button out
        // and brings it back itself; the coin counter is its cancel.
        GameManager* game = GameManager::TryInstance();
        if (!game || !game->tilesClickable) ui->BackHomeButtonSwipeDown();
        ui->CoinCounterSwipeDown();
    }
}

}  // namespace

// ---- conditions ----

bool TutorialManager::TutorialCondition::CheckCondition() const {
    switch (condition) {
        case Condition::GameLevel: return PlayerData::GameLevel >= amount;
        case Condition::LevelType: {
            // The amount names the level type (0 normal, 1 picture-unlock, 2 bakery). A
            // bakery level is no normal one: it has no board and no boosters, so a lesson
            // pointing at them waits for the next normal level.
            GameManager* game = GameManager::TryInstance();
            const LevelType type = game ? game->GetCurrentLevelType() : LevelType::Normal;
            if (type == LevelType::PictureUnlock) return amount == 1;
            if (type == LevelType::Bakery) return amount == 2;
            return amount == 0;
        }
        case Condition::FirstBonusWord: {
            PlayerData* profile = PlayerData::instance();
            return profile && profile->GetBonusWordFound();
        }
        case Condition::CoinAmount:
        case Condition::MainMenuEntries:
        case Condition::DaysPlayed: return false;
    }
    return false;
}

// ---- a tutorial's steps ----

void TutorialManager::Tutorial::CheckCondition() {
    for (const TutorialCondition& c : conditions) {
        if (!c.CheckCondition()) return;
    }
    PlayerData* profile = PlayerData::instance();
    if (!profile || profile->IsTutorialAlreadyCompleted(id) || !manager) return;
    // currentTutorial has to be set before the save below, since CompleteTutorial does nothing for
    // a tutorial that is not current.
    manager->tutorialIsOn = true;
    manager->currentTutorial = this;
    // The running tutorial is named in the profile, so the dump and a restart can tell.
    PlayerSaveData& data = profile->GetPlayerData();
    data.tutorialIsOn = true;
    data.currentTutorialId = id;
    // The saved index is that of the step to show, and NextStep adds one before placing. A saved 1
    // becomes 2 and places steps[1].
    stepCounter = profile->GetCurrentTutorialStepIndex();
    SaveCurrentTutorailState();
    // A saved step past the last one has just completed it.
    if (manager->currentTutorial == this) manager->AddTutorialToQueue(this);
}

void TutorialManager::Tutorial::SaveCurrentTutorailState() {
    // stepCounter is one ahead of the step on screen, so it is the index of the following one.
    // With two steps, after the first it is 1: 2 > 2 fails and 1 is saved. After the second it is
    // 2: 3 > 2 completes the tutorial.
    if (stepCounter + 1 > int(steps.size())) {
        CompleteTutorial();
        return;
    }
    if (PlayerData* profile = PlayerData::instance()) profile->SetTutorialStepCount(stepCounter);
}

TutorialStep* TutorialManager::Tutorial::PlaceStep(int index) {
    UIManager* ui = UIManager::instance();
    const StepData& data = steps[std::size_t(index)];
    engine::Scene* scene = engine::Scene::Current();
    if (!ui || !scene || !scene->HasTemplate(data.stepTemplate)) {
        engine::Log::Error("TutorialManager: tutorial \"" + id + "\" step " + std::to_string(index) +
                           ": no step template \"" + data.stepTemplate + "\"; the tutorial is completed unseen");
        CompleteTutorial();
        return nullptr;
    }
    // A level where the forced word is no answer cannot teach it (a profile that skipped ahead).
    if (data.stepTemplate == ForceDraw_Step::kTemplate) {
        const std::string word = ForceDraw_Step::ForcedWordOf(data.word);
        if (!ForceDraw_Step::IsAnAnswer(word)) {
            engine::Log::Warning("TutorialManager: tutorial \"" + id + "\" step " + std::to_string(index) +
                                 ": \"" + word + "\" is no answer of this level; the tutorial is completed unseen");
            CompleteTutorial();
            return nullptr;
        }
    }
    if (manager) SlideHudOut(*manager);
    engine::GameObject* object = ui->PushTutorialStep(data.stepTemplate);
    TutorialStep* step = object ? object->GetBehaviour<TutorialStep>() : nullptr;
    if (!step) {
        engine::Log::Error("TutorialManager: step template \"" + data.stepTemplate + "\" holds no step");
        if (object) scene->Destroy(object);
        CompleteTutorial();
        return nullptr;
    }
    object->SetAsLastSibling();
    step->Configure(data);
    // A forced-button step with no button to bring forward (a modded file) would take
    // every tap and wait forever: it goes before it dims anything.
    if (auto* forced = dynamic_cast<ForceButton_Step*>(step)) {
        if (!forced->buttonInitialized) forced->SetButton(ButtonToForce());
        if (!forced->myButton.Get()) {
            engine::Log::Error("TutorialManager: tutorial \"" + id + "\" step " + std::to_string(index) +
                               ": no button to force; the tutorial is completed unseen");
            scene->Destroy(object);
            CompleteTutorial();
            return nullptr;
        }
    }
    if (manager) manager->currentStep = step;
    step->Initialize(this);
    return step;
}

void TutorialManager::Tutorial::NextStep() {
    stepCounter += 1;
    // Past the last step this does nothing, because the save made before it has already completed
    // the tutorial.
    if (int(steps.size()) >= stepCounter) PlaceStep(stepCounter - 1);
}

void TutorialManager::ForceButtonTutorial::NextStep() {
    stepCounter += 1;
    if (int(steps.size()) < stepCounter) {
        CompleteTutorial();
        return;
    }
    if (PlayerData* profile = PlayerData::instance()) profile->SetTutorialStepCount(stepCounter - 1);
    const StepData& data = steps[std::size_t(stepCounter - 1)];
    if (!data.buttonInitialized && !FindButton()) {
        CompleteTutorial();
        return;
    }
    // The step takes its button (ButtonToForce) as it is placed.
    PlaceStep(stepCounter - 1);
}

engine::Button* TutorialManager::ForceButtonTutorial::FindButton() const {
    UIManager* ui = UIManager::instance();
    engine::Button* button = nullptr;
    if (ui) {
        if (forceButton == "hint") button = ui->GetHintButton();
        else if (forceButton == "targettedHint") button = ui->GetTargettedHintButton();
        else if (forceButton == "rocket") button = ui->GetRocketButton();
        else if (forceButton == "spellingBee") button = ui->GetSpellingBeeButton();
    }
    // Any other name, or a known one the UIManager returned nothing for, is tried as the name of a
    // scene object.
    if (!button) {
        if (engine::Scene* scene = engine::Scene::Current()) {
            if (engine::GameObject* o = scene->Find(forceButton)) button = o->GetBehaviour<engine::Button>();
        }
    }
    if (!button) {
        engine::Log::Error("TutorialManager: tutorial \"" + id + "\" forces the button \"" + forceButton +
                           "\", which the scene does not have; the tutorial is completed unseen");
    }
    return button;
}

void TutorialManager::Tutorial::DelayedNextStep() {
    engine::Handle<TutorialManager> owner(manager);
    // The id is captured instead of `this`, since LoadTutorials may free the tutorial during the
    // wait. Find then returns null, or the newly read tutorial of that id.
    engine::Tweens::DelayedCall(1.0f, [owner, id = id] {
        if (TutorialManager* m = owner.Get()) {
            if (Tutorial* t = m->Find(id)) t->NextStep();
        }
    }, true);
}

void TutorialManager::Tutorial::CompleteTutorial() {
    // A force-button tutorial's last step completes it twice (its state save, then
    // its own NextStep): only the first one counts.
    if (!manager || manager->currentTutorial != this) return;
    manager->tutorialIsOn = false;
    manager->currentTutorial = nullptr;
    SlideHudIn(*manager);
    if (PlayerData* profile = PlayerData::instance()) {
        profile->SetTutorialIsOn(false);
        // The profile keeps one step index for whichever tutorial runs, so it goes back to 0 or
        // the next one would start in the middle.
        profile->SetTutorialStepCount(0);
        profile->AddCompletedTutorial(id);
    }
    engine::Log::Info("Tutorial \"" + id + "\" completed");
    // Listeners run last, when the flags and the profile are settled. A CheckConditions called
    // from one can pick the next tutorial without its saved step being overwritten above.
    onComplete.Invoke();
    manager->onAnyComplete.Invoke();
}

// ---- the manager ----

TutorialManager* TutorialManager::instance() { return Util::FindInstance(inst_, ""); }

void TutorialManager::Awake() { inst_ = this; }

void TutorialManager::Start() { EnsureLoaded(); }

void TutorialManager::OnDestroy() {
    // Another manager may have registered itself in Awake since, and its entry must stay.
    if (inst_.Get() == this) inst_.Reset();
}

void TutorialManager::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or broken resource is tried and logged once, not at every
    // check.
    loaded_ = true;
    // Lists already filled, by an earlier LoadTutorials for example, are kept.
    if (tutorialsResource.empty() || !tutorials.empty() || !forceButtonTutorials.empty()) return;
    std::optional<std::string> text = engine::Resources::Current().LoadText(tutorialsResource);
    if (!text) {
        engine::Log::Error("TutorialManager: no \"" + tutorialsResource + "\"; no tutorial is shown");
        return;
    }
    LoadTutorials(*text, tutorialsResource);
}

void TutorialManager::AddTutorialToQueue(Tutorial* tutorial) { tutorialQueue.push_back(tutorial); }

// The pointer stays good only until the next LoadTutorials, so delayed code keeps the id and asks
// again.
TutorialManager::Tutorial* TutorialManager::Find(std::string_view id) const {
    for (const auto& t : tutorials) {
        if (t->id == id) return t.get();
    }
    for (const auto& t : forceButtonTutorials) {
        if (t->id == id) return t.get();
    }
    return nullptr;
}

void TutorialManager::CheckConditions() {
    EnsureLoaded();
    // One tutorial at a time: a check while a step is up starts nothing.
    if (tutorialIsOn) return;
    // Lessons belong to the level sequence; a daily puzzle teaches nothing.
    if (GameManager* game = GameManager::TryInstance(); game && game->InDaily()) return;
    tutorialQueue.clear();
    for (auto& t : tutorials) {
        t->manager = this;
        if (tutorialQueue.empty() && !tutorialIsOn) t->CheckCondition();
    }
    for (auto& t : forceButtonTutorials) {
        t->manager = this;
        if (tutorialQueue.empty() && !tutorialIsOn) t->CheckCondition();
    }
    if (!tutorialQueue.empty()) {
        Tutorial* first = tutorialQueue.front();
        tutorialQueue.clear();
        engine::Log::Info("Tutorial \"" + first->id + "\" starts at step " + std::to_string(first->stepCounter));
        first->NextStep();
    }
}

bool TutorialManager::AcceptsWord(std::string_view word) const {
    const std::string forced = ForcedWord();
    // An exact comparison with a forced word in capitals: with "PAT" forced, "pat" is turned down.
    return forced.empty() || forced == word;
}

std::string TutorialManager::ForcedWord() const {
    auto* draw = dynamic_cast<ForceDraw_Step*>(currentStep.Get());
    // A step that is already completing forces nothing, even while its object still exists.
    return draw && !draw->completing() ? draw->wordToDraw : std::string();
}

}  // namespace Qorbin
