// The tutorial engine on the wheel's small game scene: which tutorial a check
// picks, progress kept in the profile across a restart, a finished tutorial
// never coming back, the forced word and the forced button.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/input/touch_area.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "puzzle/puzzle_manager_fixture.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/tutorial_templates.h"

namespace Qorbin::testing {
namespace {

using Condition = TutorialManager::TutorialCondition::Condition;

// Plain tutorials before force-button ones, each list in its order; the wheel is S E A T R.
constexpr const char* kTutorials = R"({
  "tutorials": [
    {"id": "trace", "conditions": [{"condition": "GameLevel", "amount": 1}, {"condition": "LevelType", "amount": 0}],
     "steps": [{"template": "Tutorial/ForceDrawStep", "word": "seat"}]},
    {"id": "three", "conditions": [{"condition": "GameLevel", "amount": 4}],
     "steps": [{"template": "Tutorial/InfoStep", "text": "one"}, {"template": "Tutorial/InfoStep", "text": "two"},
               {"template": "Tutorial/InfoStep", "text": "three"}]}
  ],
  "forceButtonTutorials": [
    {"id": "button", "forceButton": "testButton", "conditions": [{"condition": "GameLevel", "amount": 2}],
     "steps": [{"template": "Tutorial/ForceButtonStep", "buttonType": "Hint", "text": "Tap it"}]}
  ]
})";

// Adds to the wheel's scene two buttons on either side of the canvas centre, a counter for each
// and a manager loaded with kTutorials. Tests set the level and the completed ids, call
// CheckConditions, then read the outcome from the manager and the profile.
class TutorialTest : public WheelTest {
protected:
    // The step templates are registered before the manager exists, because the tutorials name
    // their steps by template and a check builds them from the scene.
    TutorialTest() {
        TutorialTemplates::Register(*scene);
        canvasObject = scene->Find("Canvas");
        ui->hud = canvasObject;
        // The name has to match "forceButton" in kTutorials. The holders are 200 wide and centred
        // at 300 and -300, so they span 200 to 400 and -400 to -200 and the buttons never overlap.
        forced = MakeButton("testButton", {300, 0});
        other = MakeButton("otherButton", {-300, 0});
        forced->onClick.AddListener([this] { ++forcedPresses; });
        other->onClick.AddListener([this] { ++otherPresses; });
        manager = NewManager();
    }

    // Each button gets a holder of its own, so that a test can tell whether a button is back under
    // its own parent after a lesson.
    engine::Button* MakeButton(const std::string& name, engine::Vec2 position) {
        auto* holder = engine::RectTransform::Create(*scene, name + "Column", canvasObject);
        holder->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 200});
        auto* rt = engine::RectTransform::Create(*scene, name, &holder->gameObject());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
        rt->gameObject().AddBehaviour<engine::Image>();
        return rt->gameObject().AddBehaviour<engine::Button>();
    }

    // A tutorial manager as the scene makes it, with the tutorials above.
    TutorialManager* NewManager() {
        // The old manager goes and a frame passes before the new one is created, which keeps the
        // end of one apart from the start of the other. Pointers to the old manager are dead after
        // this, so the caller has to store the returned one.
        if (TutorialManager* old = TutorialManager::TryInstance()) scene->Destroy(&old->gameObject());
        Frame();
        auto* m = scene->CreateObject("tutorialManager")->AddBehaviour<TutorialManager>();
        m->tutorialsResource = "";
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(m->LoadTutorials(kTutorials, "test"));
        Frame();
        return m;
    }

    // Looked up at each call and not kept, because the restart test destroys the profile object
    // and creates another.
    PlayerData& Profile() { return *PlayerData::instance(); }
    std::string Running() const { return manager->currentTutorial ? manager->currentTutorial->id : ""; }
    // Null when no step is up. It reads through `manager`, so it follows the fixture to a new
    // manager.
    TutorialStep* Step() const { return manager->currentStep.Get(); }
    // Without a step, or for a step without a message, the text is empty, so a comparison fails
    // instead of following a null pointer.
    std::string StepText() const {
        engine::Text* t = Step() ? Step()->toastMessage.Get() : nullptr;
        return t ? t->text() : "";
    }
    // Works on steps with a "got it" button. A failed ASSERT here leaves the helper but not the
    // test that called it. The frame after the press lets the next step come up before the test
    // reads it.
    void PressGotIt() {
        auto* info = dynamic_cast<ButtonClickInfo_Step*>(Step());
        ASSERT_NE(info, nullptr);
        info->gotItButton.Get()->Press();
        Frame();
    }
    // Writes the ids straight into the profile, so a check passes over these tutorials without
    // their steps being played.
    void Complete(std::initializer_list<const char*> ids) {
        for (const char* id : ids) Profile().AddCompletedTutorial(id);
    }
    // What a tap in the middle of the button would land on: the button itself when it is free,
    // another object or none when something covers it.
    engine::GameObject* HitAt(engine::Button* button) {
        const engine::Vec2 c = button->gameObject().GetBehaviour<engine::RectTransform>()->GetScreenRect().center();
        return engine::UiQuery::Raycast(*scene, c);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Button* forced = nullptr;
    engine::Button* other = nullptr;
    // Raised by the buttons' own listeners, so they show that a button's normal action ran, apart
    // from anything a tutorial step adds to the press.
    int forcedPresses = 0, otherPresses = 0;
    TutorialManager* manager = nullptr;
};

// Each condition is built on its own and asked directly; the manager and its tutorials take no
// part.
TEST_F(TutorialTest, ConditionsHoldAsTheirTableSays) {
    // `amount` belongs to the condition, while `level`, `type` and `bonusFound` describe the game
    // it is checked against.
    struct Case {
        Condition condition;
        int amount, level;
        LevelType type;
        bool bonusFound, holds;
    };
    constexpr LevelType kNormal = LevelType::Normal, kPicture = LevelType::PictureUnlock, kBakery = LevelType::Bakery;
    // For LevelType the amount picks the type: 0 is normal, 1 picture and 2 bakery. The last three
    // rows use amount 0, level 99 and a found bonus word, so they would hold if their condition
    // looked at the level or the bonus flag.
    const Case cases[] = {
        {Condition::GameLevel, 3, 3, kNormal, false, true},
        {Condition::GameLevel, 3, 2, kNormal, false, false},
        {Condition::LevelType, 0, 1, kNormal, false, true},
        {Condition::LevelType, 0, 1, kPicture, false, false},
        // A bakery level has no board nor boosters: no lesson of a normal level there.
        {Condition::LevelType, 0, 1, kBakery, false, false},
        {Condition::LevelType, 1, 1, kPicture, false, true},
        {Condition::LevelType, 1, 1, kNormal, false, false},
        {Condition::LevelType, 1, 1, kBakery, false, false},
        {Condition::LevelType, 2, 1, kPicture, false, false},
        {Condition::LevelType, 2, 1, kNormal, false, false},
        // The bakery's own lesson waits for a bakery level.
        {Condition::LevelType, 2, 1, kBakery, false, true},
        {Condition::FirstBonusWord, 1, 1, kNormal, true, true},
        {Condition::FirstBonusWord, 1, 1, kNormal, false, false},
        {Condition::CoinAmount, 0, 99, kNormal, true, false},
        {Condition::MainMenuEntries, 0, 99, kNormal, true, false},
        {Condition::DaysPlayed, 0, 99, kNormal, true, false},
    };
    for (const Case& c : cases) {
        // Every row writes all three inputs, the level being static, so nothing carries over from
        // the row before.
        PlayerData::GameLevel = c.level;
        game->currentActiveLevel.levelType = c.type;
        Profile().SetBonusWordFound(c.bonusFound);
        TutorialManager::TutorialCondition condition{c.condition, c.amount};
        EXPECT_EQ(condition.CheckCondition(), c.holds) << "condition " << int(c.condition) << " amount " << c.amount
                                                       << " level " << c.level << " type " << int(c.type);
    }
}

TEST_F(TutorialTest, OneTutorialPerCheckPlainOnesFirstInListOrder) {
    PlayerData::GameLevel = 4;  // every tutorial holds
    // With "trace" done, "three" is the first plain tutorial left. "button" holds too, since
    // GameLevel is a minimum and 4 is above its 2, but the plain list goes first.
    Complete({"trace"});
    manager->CheckConditions();
    EXPECT_EQ(Running(), "three");
    EXPECT_TRUE(manager->tutorialIsOn);
    // The running id is copied into the profile, which is what lets a restart find the tutorial
    // again.
    EXPECT_EQ(Profile().GetPlayerData().currentTutorialId, "three");
    EXPECT_EQ(StepText(), "one");
    // A check while a step is up starts nothing else.
    manager->CheckConditions();
    EXPECT_EQ(Running(), "three");
    PressGotIt();
    EXPECT_EQ(StepText(), "two");
    PressGotIt();
    // The third press closes "three", the last step, and ends the tutorial.
    PressGotIt();
    EXPECT_FALSE(manager->tutorialIsOn);
    EXPECT_EQ(Step(), nullptr);
    // The force-button tutorial, eligible all along, waits for the next check.
    manager->CheckConditions();
    EXPECT_EQ(Running(), "button");
}

TEST_F(TutorialTest, ARestartMidTutorialResumesAtItsStep) {
    // The level goes both into the static and into the saved data, so the file written below
    // carries level 4 as well.
    PlayerData::GameLevel = Profile().GetPlayerData().gameLevel = 4;
    Complete({"trace"});
    manager->CheckConditions();
    PressGotIt();
    ASSERT_EQ(StepText(), "two");
    // The index counts from 0: one press has moved from step 0 to step 1.
    EXPECT_EQ(Profile().GetCurrentTutorialStepIndex(), 1);
    // Saved before the profile object is destroyed, because the new one has just the file to start
    // from. ASSERT, since the rest means nothing without that file.
    ASSERT_TRUE(Profile().SavePlayerData());

    // A new start: the profile read back from its file, a fresh manager, no step on screen.
    scene->Destroy(&Step()->gameObject());
    scene->Destroy(&PlayerData::instance()->gameObject());
    Frame();
    scene->CreateObject("PlayerData")->AddBehaviour<PlayerData>();
    // The manager comes after the profile, so the profile it works with is the one read back from
    // the file.
    manager = NewManager();
    EXPECT_EQ(Profile().GetPlayerData().currentTutorialId, "three");
    EXPECT_EQ(Profile().GetCurrentTutorialStepIndex(), 1);
    // The check goes on at the stored index 1, showing "two"; a tutorial started afresh would show
    // "one".
    manager->CheckConditions();
    EXPECT_EQ(Running(), "three");
    EXPECT_EQ(StepText(), "two");
    PressGotIt();
    EXPECT_EQ(StepText(), "three");
    PressGotIt();
    EXPECT_FALSE(manager->tutorialIsOn);
    // The index returns to 0 at the end, so the next tutorial begins at its first step and not
    // where this one stopped.
    EXPECT_EQ(Profile().GetCurrentTutorialStepIndex(), 0);
}

TEST_F(TutorialTest, AFinishedTutorialNeverReturns) {
    // Level 2 reaches the amount of "button" but not the 4 of "three", and "trace" is marked done,
    // so "button" is the one candidate.
    PlayerData::GameLevel = 2;
    Complete({"trace"});
    manager->CheckConditions();
    ASSERT_EQ(Running(), "button");
    forced->Press();
    Frame();
    // The last step of a force-button tutorial completes it twice over; it counts once.
    EXPECT_EQ(Profile().GetPlayerData().completedTutorialIdList, (std::vector<std::string>{"trace", "button"}));
    EXPECT_TRUE(Profile().GetPlayerData().currentTutorialId.empty());
    EXPECT_FALSE(Profile().GetPlayerData().tutorialIsOn);
    // "trace" and "button" are done and "three" is still two levels away, so a check has nothing
    // to start, however often it runs.
    for (int i = 0; i < 3; ++i) {
        manager->CheckConditions();
        EXPECT_FALSE(manager->tutorialIsOn);
    }
    // Not after a restart either.
    ASSERT_TRUE(Profile().SavePlayerData());
    manager = NewManager();
    manager->CheckConditions();
    EXPECT_FALSE(manager->tutorialIsOn);
    EXPECT_EQ(Step(), nullptr);
}

TEST_F(TutorialTest, TheForcedWordIsTheOnlyWordTaken) {
    manager->CheckConditions();
    ASSERT_EQ(Running(), "trace");
    auto* draw = dynamic_cast<ForceDraw_Step*>(Step());
    ASSERT_NE(draw, nullptr);
    // The file says "seat"; the step holds the word in capitals, as the letters of the wheel and
    // the answers are written.
    EXPECT_EQ(draw->wordToDraw, "SEAT");
    EXPECT_EQ(StepText(), "Swipe the word  \n<color=#9E2449><size=100>SEAT");
    EXPECT_EQ(draw->maskList.size(), 4u);
    EXPECT_TRUE(game->blockFeedback);
    EXPECT_FALSE(manager->AcceptsWord("EAST"));

    // Another answer is wrong while SEAT is forced; the hand starts over after it.
    TraceAndSettle("EAST");
    // EAST is an answer of this level, as the end of this test shows, so here it is refused
    // because of the forced word alone.
    EXPECT_TRUE(game->foundWords.empty());
    EXPECT_EQ(Running(), "trace");
    EXPECT_NE(draw->img.Get(), nullptr);

    // Trace without settling, so that the wait of 1.9 s below starts close to the moment the
    // tutorial ends.
    Trace("SEAT");
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"SEAT"}));
    EXPECT_FALSE(manager->tutorialIsOn);
    EXPECT_EQ(Profile().GetLatestCompletedTutorialId(), "trace");
    // For 2 s no praise and no tracing, then the wheel is free (and takes any word).
    Wait(1.9f);
    EXPECT_TRUE(game->blockFeedback);
    TraceAndSettle("EAST");
    // 1.9 s is still inside the 2 s, so EAST is dropped and SEAT stays the only word found.
    EXPECT_EQ(game->foundWords.size(), 1u);
    // Together with the 1.9 s this makes at least 2.1 s, past the end of the block.
    Wait(0.2f);
    EXPECT_FALSE(game->blockFeedback);
    TraceAndSettle("EAST");
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"SEAT", "EAST"}));
}

TEST_F(TutorialTest, AfterAShuffleTheHandTracesTheBallsWhereTheyAreNow) {
    manager->CheckConditions();
    auto* draw = dynamic_cast<ForceDraw_Step*>(Step());
    ASSERT_NE(draw, nullptr);
    Wait(1.0f);  // mid-trace
    ASSERT_NE(draw->img.Get(), nullptr);
    wheel->ShuffleLetters();
    Frame();
    EXPECT_EQ(draw->img.Get(), nullptr) << "no hand over moving balls";
    Wait(0.95f);  // the balls have arrived; the new hand has reached the first letter
    engine::GameObject* hand = draw->img.Get();
    ASSERT_NE(hand, nullptr);
    // The ball is looked up by its letter, since the shuffle has changed which place each letter
    // has.
    LetterBall* s = nullptr;
    for (LetterBall* ball : balls) {
        if (ball->letter == "S") s = ball;
    }
    ASSERT_NE(s, nullptr);
    // The balls stand in the world and the hand on the canvas, so the ball's position goes through
    // the camera before the two are compared, to within one unit.
    const engine::Vec3 at = camera->WorldToScreenPoint(s->transform().position());
    EXPECT_NEAR(hand->transform().position().x, at.x, 1.0f);
    EXPECT_NEAR(hand->transform().position().y, at.y, 1.0f);
    Trace("SEAT");
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"SEAT"}));
}

TEST_F(TutorialTest, AForcedWordThatIsNoAnswerCompletesTheTutorialUnseen) {
    game->wordTiles.erase("SEAT");  // a level where SEAT is no answer
    manager->CheckConditions();
    // A lesson that waited for a word the level does not take could never end. It is marked
    // completed instead, so later checks pass it over as well.
    EXPECT_FALSE(manager->tutorialIsOn);
    EXPECT_EQ(Step(), nullptr);
    EXPECT_TRUE(Profile().IsTutorialAlreadyCompleted("trace"));
    EXPECT_TRUE(engine::Log::RecentContains("\"SEAT\" is no answer of this level"));
}

TEST_F(TutorialTest, TheForcedButtonIsTheOnlyOneThatCanBePressed) {
    PlayerData::GameLevel = 2;
    Complete({"trace"});
    // Noted before the lesson starts, to check at the end that the button is back under the same
    // parent.
    engine::GameObject* column = forced->gameObject().parent();
    manager->CheckConditions();
    ASSERT_EQ(Running(), "button");
    Wait(0.7f);  // the button's bounce
    EXPECT_EQ(HitAt(forced), &forced->gameObject());
    // The button outside the lesson is covered, so a tap on its centre lands on something else or
    // on nothing.
    EXPECT_NE(HitAt(other), &other->gameObject());
    // The hint counts as seen when the step is finished, not when it appears; the same flag is
    // true after the press below.
    EXPECT_FALSE(Profile().GetHintSeen());
    for (LetterBall* ball : balls) EXPECT_FALSE(ball->touchArea()->enabled());

    forced->Press();
    Frame();
    EXPECT_EQ(forcedPresses, 1);  // its own action still runs
    EXPECT_FALSE(manager->tutorialIsOn);
    EXPECT_TRUE(Profile().GetHintSeen());
    EXPECT_EQ(forced->gameObject().parent(), column);
    EXPECT_EQ(HitAt(other), &other->gameObject());
    // Once the lesson is over a press runs the button's own action once more: the count goes from
    // 1 to 2.
    forced->Press();
    EXPECT_EQ(forcedPresses, 2);
    EXPECT_TRUE(Profile().IsTutorialAlreadyCompleted("button"));
}

// A modded file whose forced-button step has no button to bring forward would take every
// tap and wait forever, at every start: such a tutorial completes unseen, with a log line.
TEST_F(TutorialTest, AForcedButtonStepWithoutAButtonCompletesTheTutorialUnseen) {
    // `extra` and `stepExtra` are pieces of JSON pasted into the entry. The first ends with its
    // comma and the second begins with one, so an empty piece still leaves valid JSON.
    struct Case {
        const char* name;
        const char* list;       // tutorials or forceButtonTutorials
        const char* extra;      // the entry's other keys
        const char* stepExtra;  // the step's other keys
        const char* logged;
    };
    const Case cases[] = {
        {"a plain tutorial's forced-button step", "tutorials", "", "", "step 0: no button to force"},
        {"a step told its button is its own", "forceButtonTutorials", R"("forceButton": "testButton",)",
         R"(, "buttonInitialized": true)", "step 0: no button to force"},
        {"a button the scene does not have", "forceButtonTutorials", R"("forceButton": "noSuchButton",)", "",
         "forces the button \"noSuchButton\", which the scene does not have"},
    };
    // Equal to the amount of the "ghost" entry built below, so its condition holds in each row.
    PlayerData::GameLevel = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows expect the same message; a line left from the first would satisfy the second.
        engine::Log::ClearRecent();
        // The list a row does not use is written out empty, so "ghost" is the only tutorial in the
        // file.
        const std::string other = std::string(c.list) == "tutorials" ? "forceButtonTutorials" : "tutorials";
        const std::string json = std::string("{\"") + c.list + R"(": [{"id": "ghost", )" + c.extra +
                                 R"( "conditions": [{"condition": "GameLevel", "amount": 6}],
            "steps": [{"template": "Tutorial/ForceButtonStep", "buttonType": "Hint", "text": "Tap it")" +
                                 c.stepExtra + R"(}]}], ")" + other + R"(": []})";
        // Each row ends with "ghost" completed, and the next row's check would pass over it
        // without this.
        Profile().GetPlayerData().completedTutorialIdList.clear();
        // The load replaces the fixture's lists. Otherwise "trace", no longer marked completed,
        // would start at level 6 ahead of the forced-button list.
        ASSERT_TRUE(manager->LoadTutorials(json, "test"));
        manager->CheckConditions();
        Frame();
        EXPECT_FALSE(manager->tutorialIsOn);
        EXPECT_EQ(Step(), nullptr);
        EXPECT_EQ(scene->FindObjectsOfType<ForceButton_Step>(true).size(), 0u);
        EXPECT_TRUE(Profile().IsTutorialAlreadyCompleted("ghost"));
        EXPECT_FALSE(Profile().GetPlayerData().tutorialIsOn);
        EXPECT_TRUE(engine::Log::RecentContains(c.logged));
        // The wheel has to stay usable: a forced-button step turns the balls' touch off, and here
        // no step is left that could turn it on again.
        for (LetterBall* ball : balls) EXPECT_TRUE(ball->touchArea()->enabled());
        EXPECT_FALSE(Profile().GetHintSeen());
    }
}

TEST_F(TutorialTest, BrokenTutorialDataLeavesOutWhatItMust) {
    EXPECT_FALSE(manager->LoadTutorials("{\"tutorials\": [", "Tutorials/broken"));
    // The tutorials loaded by the fixture are gone too: a file that cannot be read leaves an empty
    // list, not the previous one.
    EXPECT_TRUE(manager->tutorials.empty());
    EXPECT_TRUE(engine::Log::RecentContains("\"Tutorials/broken\" could not be read"));
    manager->CheckConditions();
    EXPECT_FALSE(manager->tutorialIsOn);

    // Entries are judged one by one, and a bad one does not fail the load. "a" has an unknown
    // condition, "b" no steps, the second "c" a used id, "d" no button and "e" a negative gift,
    // which leaves the first "c" and "f".
    EXPECT_TRUE(manager->LoadTutorials(R"({"tutorials": [
        {"id": "a", "conditions": [{"condition": "Weather", "amount": 1}], "steps": [{"template": "T"}]},
        {"id": "b", "steps": []},
        {"id": "c", "steps": [{"template": "T"}]},
        {"id": "c", "steps": [{"template": "T"}]}],
      "forceButtonTutorials": [{"id": "d", "steps": [{"template": "T"}]},
        {"id": "e", "forceButton": "hint", "steps": [{"template": "T", "give": -2}]},
        {"id": "f", "forceButton": "hint", "steps": [{"template": "T", "give": 2}]}]})", "Tutorials/partly"));
    ASSERT_EQ(manager->tutorials.size(), 1u);
    EXPECT_EQ(manager->tutorials[0]->id, "c");
    ASSERT_EQ(manager->forceButtonTutorials.size(), 1u);
    EXPECT_EQ(manager->forceButtonTutorials[0]->steps[0].give, 2);
    // The numbers in the messages are positions in the file, not in the loaded list: "e" is
    // reported as [1] although "d" before it was left out.
    EXPECT_TRUE(engine::Log::RecentContains("forceButtonTutorials[1] steps[0].give: not a whole number from 0 to 100"));
    EXPECT_TRUE(engine::Log::RecentContains("tutorials[0] conditions[0]: unknown condition"));
    EXPECT_TRUE(engine::Log::RecentContains("tutorials[3] repeats the id \"c\""));
    EXPECT_TRUE(engine::Log::RecentContains("forceButtonTutorials[0] forceButton: none"));
}

}  // namespace
}  // namespace Qorbin::testing
