// The outcomes of a judged word: the combo, wrong words, the one-letter and
// three-letter warnings, bonus words into the bag, and the outcome sequence's timings.

#include "puzzle_manager_fixture.h"

#include <cmath>

#include "ui/ui_element_animator.h"

namespace Qorbin::testing {
namespace {

class OutcomeTest : public WheelTest {
protected:
    // Index of the lit combo effect, -1 when none is on.
    int LitCombo() const {
        int lit = -1;
        for (std::size_t i = 0; i < comboEffects.size(); ++i) {
            if (comboEffects[i]->activeSelf()) {
                EXPECT_EQ(lit, -1) << "two combo effects on";
                lit = int(i);
            }
        }
        return lit;
    }
};

TEST_F(OutcomeTest, ComboLightsFromTheSecondAcceptedWordAndLongWrongWordsResetIt) {
    wheel->comboParticles.pop_back();  // two effects: the last one stays on once reached
    comboEffects.pop_back();
    struct Step {
        const char* word;
        int lit;        // effect on afterwards
        int combo;      // comboCounter afterwards
        bool reported;  // a wrong_word line
    };
    const Step steps[] = {
        {"SEA", -1, 0, false},  // 1st accepted (bonus)
        {"TEA", 0, 1, false},   // 2nd
        {"TR", 0, 1, false},    // a two-letter wrong word keeps the run, unreported
        {"EAT", 1, 2, false},   // 3rd
        {"SET", 1, 3, false},   // 4th: past the last effect, the last stays on
        {"RTS", -1, 0, true},   // a three-letter wrong word ends the run
        {"RAT", -1, 0, false},  // a new run starts from one
    };
    for (const Step& step : steps) {
        engine::Log::ClearRecent();
        TraceAndSettle(step.word);
        EXPECT_EQ(LitCombo(), step.lit) << step.word;
        EXPECT_EQ(wheel->comboCounter, step.combo) << step.word;
        EXPECT_EQ(engine::Log::RecentContains("wrong_word"), step.reported) << step.word;
    }
}

TEST_F(OutcomeTest, ThreeOneLetterTracesInARowShowTheOneLetterMessage) {
    struct Step {
        const char* word;
        bool message;
    };
    const Step steps[] = {
        {"T", false}, {"R", false}, {"TR", false},  // a longer trace restarts the count
        {"T", false}, {"A", false}, {"R", true},   {"T", false},
    };
    for (const Step& step : steps) {
        ui->lastMessage.clear();
        TraceAndSettle(step.word);
        EXPECT_EQ(ui->lastMessage == "oneLetterMessagePopup", step.message) << step.word;
    }
}

TEST_F(OutcomeTest, ThreeLetterBonusWordWarnsAndStillGoesIntoTheBag) {
    int found = 0;
    wheel->onWordFound.Add([&] { ++found; });
    TraceAndSettle("SEA");
    EXPECT_EQ(ui->lastMessage, "warningMessage");
    EXPECT_EQ(wheel->foundBagWords, std::vector<std::string>{"SEA"});
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(engine::Log::RecentContains("found_word"));

    // The same word again is already found: the bag keeps one copy, nothing is reported.
    engine::Log::ClearRecent();
    TraceAndSettle("SEA");
    EXPECT_EQ(wheel->foundBagWords, std::vector<std::string>{"SEA"});
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(engine::Log::RecentContains("found_word"));
    EXPECT_EQ(wheel->BonusWords(), "*SEA ");
}

TEST_F(OutcomeTest, WrongWordsShakeTheBackgroundFromFourLetters) {
    struct Case {
        const char* word;
        bool warning;
        bool shakes;
    };
    const Case cases[] = {{"TS", false, false}, {"TSR", true, false}, {"RTSA", false, true}};
    for (const Case& c : cases) {
        ui->lastMessage.clear();
        const float x0 = bubbleBackground->anchoredPosition().x;
        Trace(c.word);
        float furthest = 0;
        for (int i = 0; i < 30; ++i) {
            Frame();
            furthest = std::max(furthest, bubbleBackground->anchoredPosition().x - x0);
        }
        EXPECT_EQ(ui->lastMessage == "warningMessage", c.warning) << c.word;
        EXPECT_EQ(furthest > 5, c.shakes) << c.word;
        EXPECT_LE(furthest, 20.01f) << c.word;
        EXPECT_FLOAT_EQ(bubbleBackground->anchoredPosition().x, x0) << c.word;
        EXPECT_FALSE(aboveText->gameObject().activeSelf()) << c.word;
        EXPECT_FLOAT_EQ(BackgroundWidth(), 0) << c.word;
    }
}

// A second three-letter warning, whether the first is still bouncing in, resting or
// shrinking away, stays for its own full time: 0.6 s in, 0.9 s up, 0.2 s out.
TEST_F(OutcomeTest, EachWarningShowsItsFullTime) {
    engine::RectTransform* rt =
        engine::RectTransform::Create(*scene, "warningMessage", ui->aboveTextImage.Get()->parent());
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {900, 130});
    rt->gameObject().AddBehaviour<engine::Image>();
    ui->warningMessage = rt->gameObject().AddBehaviour<UIElementAnimator>();
    rt->gameObject().SetActive(false);
    auto visible = [&] { return rt->gameObject().activeInHierarchy() && rt->transform().localScale().x > 0.01f; };
    // The warning comes with the release, the last of Trace's four frames.
    const float traceFrames = 3 * kFrame;

    for (float gap : {0.1f, 1.0f, 1.6f}) {
        Trace("TSR");
        ASSERT_TRUE(rt->gameObject().activeSelf()) << gap;
        Wait(gap - traceFrames);
        Trace("TSR");
        std::vector<float> seen;  // seconds after the second warning at which it showed
        for (float t = kFrame; t < 2.0f; t += kFrame) {
            Frame();
            if (visible()) seen.push_back(t);
        }
        ASSERT_FALSE(seen.empty()) << gap;
        EXPECT_GT(seen.back(), 1.6f) << gap;
        EXPECT_LT(seen.back(), 1.75f) << gap;
        EXPECT_EQ(seen.size(), std::size_t(std::lround(seen.back() / kFrame))) << "a gap in the warning at " << gap;
        EXPECT_FALSE(rt->gameObject().activeSelf()) << gap;
    }
}

TEST_F(OutcomeTest, AnswerLettersPopThenFlyOneByOneIntoTheirTiles) {
    Trace("SEAT", 0.001f);  // the outcome sequence starts in this tiny frame
    const std::vector<Tile*> tiles = TilesOf("SEAT");
    ASSERT_EQ(tiles.size(), 4u);
    const std::vector<engine::Handle<engine::Text>> copies = wheel->aboveTextLetters;
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_FALSE(aboveText->gameObject().activeSelf());
    for (std::size_t k = 0; k < copies.size(); ++k) EXPECT_EQ(copies[k]->text(), std::string(1, "SEAT"[k]));

    // Stepping in 5 ms frames: the background closes when the 0.2 s pop ends, and copy
    // k lands (and goes) at 0.2 + 0.05 k + 0.25 s, where its tile shows on screen.
    const float step = 0.005f;
    float t = 0;
    float closedAt = -1, firstDrawnAt = -1;
    std::vector<float> landed(copies.size(), -1);
    std::vector<engine::Vec3> lastSeen(copies.size());
    while (t < 0.8f) {
        Frame(step);
        t += step;
        if (closedAt < 0 && BackgroundWidth() == 0) closedAt = t;
        if (firstDrawnAt < 0 && Drawn(tiles[0])) firstDrawnAt = t;
        for (std::size_t k = 0; k < copies.size(); ++k) {
            if (engine::Text* copy = copies[k].Get()) {
                lastSeen[k] = copy->transform().position();
            } else if (landed[k] < 0) {
                landed[k] = t;
            }
        }
    }
    EXPECT_NEAR(closedAt, 0.2f, 0.011f);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        EXPECT_NEAR(landed[k], 0.2f + 0.05f * float(k) + 0.25f, 0.011f) << "letter " << k;
        const engine::Vec3 tileOnScreen = camera->WorldToScreenPoint(tiles[k]->transform().position());
        EXPECT_NEAR(lastSeen[k].x, tileOnScreen.x, 0.5f) << "letter " << k;
        EXPECT_NEAR(lastSeen[k].y, tileOnScreen.y, 0.5f) << "letter " << k;
    }
    // The first landing completes the word on the board: every tile shows at once.
    EXPECT_NEAR(firstDrawnAt, landed[0], 0.006f);
    for (const Tile* tile : tiles) EXPECT_TRUE(Drawn(tile));
    EXPECT_TRUE(wheel->aboveTextLetters.empty());
}

TEST_F(OutcomeTest, AlreadyFoundAnswerChangesNeitherComboNorSound) {
    TraceAndSettle("SEAT");
    TraceAndSettle("EAST");
    ASSERT_EQ(wheel->comboCounter, 1);
    engine::Log::ClearRecent();
    TraceAndSettle("SEAT");
    EXPECT_EQ(wheel->comboCounter, 1);
    EXPECT_EQ(wheel->serialCorrectWordCounter, 2);
    EXPECT_FALSE(engine::Log::RecentContains("Word is correct"));
    EXPECT_FALSE(engine::Log::RecentContains("Word is incorrect"));
}

TEST_F(OutcomeTest, TheLastWordClosesTheWheelAndThePopupFollows) {
    int sequenceEnds = 0;
    wheel->onWordFoundSequenceEnd.Add([&] { ++sequenceEnds; });
    TraceAndSettle("SEA");
    TraceAndSettle("SEAT");
    TraceAndSettle("EAST");
    TraceAndSettle("RATE");
    ASSERT_EQ(sequenceEnds, 4);

    Trace("STARE", 0.001f);
    EXPECT_TRUE(wheel->levelSuccess);
    EXPECT_FALSE(game->isInGame);  // completed when judged, before the letters land
    // A new trace cannot start while the level ends.
    Press(Ball("S"));
    EXPECT_FALSE(wheel->drawingLine);
    Release();

    // Letter 4 lands at 0.65 s; the wheel's level close follows at once.
    Wait(0.6f, 0.005f);
    EXPECT_EQ(wheel->letters.size(), 5u);
    Wait(0.06f, 0.005f);
    EXPECT_EQ(sequenceEnds, 5);
    EXPECT_TRUE(wheel->letters.empty());
    EXPECT_FALSE(wheel->levelSuccess);
    EXPECT_EQ(wheel->comboCounter, 0);
    EXPECT_EQ(wheel->foundBagWords.size(), 1u);  // kept for the success popup's payment
    EXPECT_TRUE(engine::Log::RecentContains("LevelClose"));
    // 0.25 s later the level closes, and 0.5 s after that the success popup comes.
    Wait(0.7f, 0.005f);
    EXPECT_NE(ui->screen, UIManager::Screen::SuccessPopup);
    Wait(0.1f, 0.005f);
    EXPECT_EQ(ui->screen, UIManager::Screen::SuccessPopup);
}

}  // namespace
}  // namespace Qorbin::testing
