// The praise ribbon and when it shows: fade timings, hype and plain praise, the
// quick-succession rule, blocking, and fading out when a new trace starts.

#include <limits>
#include <set>

#include "engine/ui/image.h"
#include "feedback_fixture.h"
#include "puzzle/answer_feedback.h"
#include "puzzle/feedback.h"

namespace Qorbin {
namespace {

// Plays the praise ribbon frame by frame and reads its alpha, glow, height and word at chosen
// moments. AnswerFeedback decides whether a call shows and picks the word, while Feedback carries
// the picture, the word and the fades. The fixture gives each list a single word, so the random
// pick is known in advance. Run rounds to whole frames, so the timing checks sit between the due
// times and not on them. Infinity stands for a correct-answer timer with nothing to count from
// yet.
constexpr float kInf = std::numeric_limits<float>::infinity();

class RibbonTest : public testing::FeedbackFixture {
protected:
    RibbonTest() {
        answer = AnswerFeedback::Build(scene, root(), {0, 150});
        ribbon = answer->ribbon.Get();
        answer->hypeWords = {"Wonderful!"};
        answer->nonHypeWords = {"Nice!"};
        // Two different paths let a test tell which kind of praise was chosen.
        ribbon->welldoneRibbon = "Sprites/UI/ribbon";
        ribbon->wonderfulRibbon = "Sprites/UI/ribbon_hype";
        scene.Step(kFrame);
        // Read after one step, so Rise measures from where the ribbon really rests.
        startY = ribbon->transform().position().y;
    }

    engine::Image* img() const { return ribbon->img.Get(); }
    engine::Text* text() const { return ribbon->wordText.Get(); }
    float Glow() const { return img()->GetMaterialFloat(Feedback::kGlowParameter); }
    bool TextShown() const { return text()->gameObject().activeSelf(); }
    float Rise() const { return ribbon->transform().position().y - startY; }

    AnswerFeedback* answer = nullptr;
    Feedback* ribbon = nullptr;
    float startY = 0;
};

TEST_F(RibbonTest, StartsHiddenAtTheMarker) {
    EXPECT_EQ(ribbon->gameObject().parent(), answer->feedBackPosition.Get());
    EXPECT_FALSE(TextShown());
    EXPECT_EQ(img()->alpha(), 0);
    EXPECT_EQ(Glow(), 0);
    EXPECT_EQ(answer->lastCorrectTimer, kInf);
    EXPECT_EQ(AnswerFeedback::instance(), answer);
}

TEST_F(RibbonTest, FadesInGlowsStaysThenDriftsUpAndHides) {
    // Forced, so the outcome does not depend on the two timers.
    answer->CallFeedback(false, true);
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(text()->text(), "Nice!");
    EXPECT_EQ(ribbon->feedBackWord, "Nice!");

    // Run turns seconds into frames: 3 here, then 4, 6, 3, 40, 2, 15 and 3. The times noted below
    // are the running sums, such as 7 / 60 = 0.117 s and 76 / 60 = 1.267 s.
    Run(0.05f);
    EXPECT_GT(img()->alpha(), 0);
    EXPECT_LT(img()->alpha(), 1);
    EXPECT_EQ(text()->alpha(), 0) << "the word waits 0.1 s";
    EXPECT_GT(Glow(), 0);
    EXPECT_LT(Glow(), 2.5f);

    Run(0.0667f);  // 0.117 s
    EXPECT_FLOAT_EQ(img()->alpha(), 1);
    EXPECT_GT(text()->alpha(), 0);
    EXPECT_LT(text()->alpha(), 1);

    Run(0.1f);  // 0.217 s
    EXPECT_FLOAT_EQ(text()->alpha(), 1);
    EXPECT_LT(Glow(), 4);

    Run(0.05f);  // 0.267 s
    EXPECT_FLOAT_EQ(Glow(), 4);

    Run(0.667f);  // 0.933 s: still up, untouched
    EXPECT_FLOAT_EQ(img()->alpha(), 1);
    EXPECT_FLOAT_EQ(text()->alpha(), 1);
    EXPECT_FLOAT_EQ(Rise(), 0);
    EXPECT_TRUE(ribbon->isShowing());

    Run(0.0333f);  // 0.967 s: the fade-out has begun at 0.95 s
    EXPECT_LT(img()->alpha(), 1);
    EXPECT_GT(Rise(), 0);
    EXPECT_FALSE(ribbon->isShowing());

    Run(0.25f);  // 1.217 s: the word and the glow are gone, the picture not yet
    EXPECT_EQ(text()->alpha(), 0);
    EXPECT_FLOAT_EQ(Glow(), 0);
    EXPECT_GT(img()->alpha(), 0);
    EXPECT_LT(Rise(), 80);
    EXPECT_TRUE(TextShown());

    Run(0.05f);  // 1.267 s
    EXPECT_EQ(img()->alpha(), 0);
    EXPECT_NEAR(Rise(), 80, 1e-3f);
    EXPECT_FALSE(TextShown());
}

TEST_F(RibbonTest, HypeTakesTheWonderfulSpriteAndSitsTheWordLower) {
    // The word's resting place. The plain praise after the hype one must bring the word back to
    // exactly this point, so the offset of 10 does not stick.
    const engine::Vec2 home = ribbon->textTempPos;
    auto textPos = [&] { return text()->rectTransform()->anchoredPosition(); };
    answer->CallFeedback(true, true);
    EXPECT_EQ(ribbon->feedBackWord, "Wonderful!");
    EXPECT_EQ(img()->sprite(), "Sprites/UI/ribbon_hype");
    EXPECT_EQ(textPos(), home + engine::Vec2(0, -10));

    Run(0.5f);
    answer->CallFeedback(false, true);
    EXPECT_EQ(ribbon->feedBackWord, "Nice!");
    EXPECT_EQ(img()->sprite(), "Sprites/UI/ribbon");
    EXPECT_EQ(textPos(), home);
}

TEST_F(RibbonTest, ANewPraiseRestartsTheRibbonAtTheMarker) {
    answer->CallFeedback(false, true);
    Run(0.5f);
    // The marker moves while the first ribbon is up, so the next call has to read its position
    // anew.
    answer->feedBackPosition->transform().SetPosition({300, 900, 0});
    answer->CallFeedback(true, true);
    EXPECT_EQ(ribbon->transform().position(), engine::Vec3(300, 900, 0));
    EXPECT_TRUE(TextShown()) << "finishing the first ribbon must not hide the second";

    // The first ribbon's fade-out (due 0.95 s after it began) does not cut the second short.
    Run(0.9f);
    // This is 0.9 s into the second ribbon and 1.4 s after the first call. The first fade-out
    // would have come 0.45 s into the second ribbon.
    EXPECT_TRUE(ribbon->isShowing());
    EXPECT_FLOAT_EQ(img()->alpha(), 1);
    EXPECT_FLOAT_EQ(text()->alpha(), 1);
    Run(0.4f);
    EXPECT_FALSE(TextShown());
}

TEST_F(RibbonTest, ANewTraceFadesTheRibbonOutAtOnce) {
    answer->CallFeedback(false, true);
    Run(0.3f);
    // Passing true leaves a showing ribbon alone; only false sends it away.
    answer->FeedbackVisible(true);
    EXPECT_TRUE(ribbon->isShowing());
    answer->FeedbackVisible(false);
    // 19 frames are enough for the whole fade-out, which otherwise starts at 0.95 s and is over by
    // 1.267 s.
    Run(0.317f);
    EXPECT_EQ(img()->alpha(), 0);
    EXPECT_FALSE(TextShown());
    EXPECT_NEAR(Rise(), 80, 1e-3f);

    // Nothing more happens: no second fade-out at 0.95 s, none for further traces.
    answer->FeedbackVisible(false);
    // Carries the clock past 0.95 s after the original call; another rise would move the ribbon
    // off 80.
    Run(1);
    EXPECT_NEAR(Rise(), 80, 1e-3f);
    EXPECT_EQ(img()->alpha(), 0);
}

// One row of the rule table: both timers in seconds as they stand before the call, the flags, and
// whether the ribbon must come up. The name becomes part of the test name, so it must be unique
// and made of letters, digits or underscores.
struct Call {
    const char* name;
    float lastCorrect, lastFeedBack;
    bool hype, force, blocked;
    bool shown;
};

// Adds only the parameter interface, because RibbonTest already derives from the gtest base class
// and TestWithParam would bring in a second one.
class RibbonRuleTest : public RibbonTest, public ::testing::WithParamInterface<Call> {};

TEST_P(RibbonRuleTest, ShowsWhenForcedOrQuickAndNotBlocked) {
    const Call& c = GetParam();
    // Fixed here so that the table does not hang on the defaults. An unforced call needs a correct
    // answer less than 3 s ago and a ribbon more than 4 s ago: 1 and 5 shows, 1 and 2 comes too
    // soon after a ribbon, 3.5 and 10 is too slow. No row lies exactly on a limit.
    answer->correctWaitTime = 3;
    answer->feedbackWaitTime = 4;
    game->blockFeedback = c.blocked;
    answer->lastCorrectTimer = c.lastCorrect;
    answer->lastFeedBackTimer = c.lastFeedBack;
    answer->CallFeedback(c.hype, c.force);
    EXPECT_EQ(TextShown(), c.shown);
    EXPECT_EQ(ribbon->isShowing(), c.shown);
    EXPECT_EQ(answer->lastCorrectTimer, 0) << "restarted in every case";
    // Unlike the other timer, this one restarts only when a ribbon really came up; a refused or
    // blocked call leaves it as it was.
    EXPECT_EQ(answer->lastFeedBackTimer, c.shown ? 0 : c.lastFeedBack);
    if (c.shown) {
        EXPECT_EQ(ribbon->feedBackWord, c.hype ? "Wonderful!" : "Nice!");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RibbonRuleTest,
    ::testing::Values(Call{"HypeRightAfterAnotherRibbon", 0.5f, 0, true, true, false, true},
                      Call{"ForcedAfterALongPause", kInf, 100, false, true, false, true},
                      Call{"QuickAfterAPause", 1, 5, false, false, false, true},
                      Call{"QuickButRightAfterARibbon", 1, 2, false, false, false, false},
                      Call{"PauseButSlow", 3.5f, 10, false, false, false, false},
                      Call{"FirstCallOfTheLevel", kInf, 10, false, false, false, false},
                      Call{"BlockedEvenWhenForced", 0.5f, 10, true, true, true, false},
                      Call{"BlockedQuick", 1, 10, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RibbonTest, TimersRunOnlyInGame) {
    Run(0.5f);
    // Adding frame time to infinity changes nothing, so the timer stays unset until a call gives
    // it a finite start.
    EXPECT_EQ(answer->lastCorrectTimer, kInf);
    answer->CallFeedback(false, false);
    EXPECT_EQ(answer->lastCorrectTimer, 0);
    // Read and not assumed to be 0, because a call that shows nothing leaves this timer running.
    const float before = answer->lastFeedBackTimer;
    Run(0.5f);
    EXPECT_NEAR(answer->lastCorrectTimer, 0.5f, 1e-4f);
    EXPECT_NEAR(answer->lastFeedBackTimer, before + 0.5f, 1e-4f);

    game->isInGame = false;
    // Exactly one frame. Out of game the timers are set back to 0, not merely paused.
    Run(kFrame);
    EXPECT_EQ(answer->lastCorrectTimer, 0);
    EXPECT_EQ(answer->lastFeedBackTimer, 0);

    // Breaking and resetting are opposites: infinity makes the next answer count as a first one, 0
    // makes it count as a quick one.
    answer->BreakCorrectTimer();
    EXPECT_EQ(answer->lastCorrectTimer, kInf);
    answer->ResetLastCorrectTimer();
    answer->lastFeedBackTimer = 9;
    answer->ResetLastFeedBackTimer();
    EXPECT_EQ(answer->lastCorrectTimer, 0);
    EXPECT_EQ(answer->lastFeedBackTimer, 0);
}

TEST_F(RibbonTest, PicksEveryPraiseOfTheRightList) {
    answer->hypeWords = {"Wonderful!", "Amazing!", "Fantastic!"};
    answer->nonHypeWords = {"Nice!", "Sweet!"};
    std::set<std::string> hype, plain;
    // Each list gets 20 calls. With even picks, the chance of missing one of three words is about
    // 3 * (2/3)^20, or 0.09 %, and the fixture seeds the shared generator, so picks drawn from it
    // repeat in every run.
    for (int i = 0; i < 40; ++i) {
        answer->CallFeedback(i % 2 == 0, true);
        (i % 2 == 0 ? hype : plain).insert(ribbon->feedBackWord);
    }
    // Comparing whole sets also catches a word taken from the wrong list.
    EXPECT_EQ(hype, (std::set<std::string>{"Wonderful!", "Amazing!", "Fantastic!"}));
    EXPECT_EQ(plain, (std::set<std::string>{"Nice!", "Sweet!"}));
}

}  // namespace
}  // namespace Qorbin
