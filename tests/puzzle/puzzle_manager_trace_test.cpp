// Tracing on the wheel through the real input: extending, backtracking, the
// segments, release and the hand-over between words.

#include "puzzle_manager_fixture.h"

#include <cmath>

#include "engine/input/touch_area.h"
#include "engine/render/line_renderer.h"

namespace Qorbin::testing {
namespace {

using engine::Vec3;

Vec3 Flat(Vec3 p) { return {p.x, p.y, 0}; }

// World points that went through the screen agree to a small fraction of a unit.
void ExpectNear(Vec3 a, Vec3 b, const char* what, std::size_t i) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what << " " << i;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what << " " << i;
    EXPECT_EQ(a.z, b.z) << what << " " << i;
}

class TraceTest : public WheelTest {
protected:
    void ExpectSegment(std::size_t i, const LetterBall* from, const LetterBall* to) {
        ASSERT_LT(i, wheel->lineList.size());
        ExpectNear(wheel->lineList[i]->GetPosition(0), Flat(from->transform().position()), "segment start", i);
        ExpectNear(wheel->lineList[i]->GetPosition(1), Flat(to->transform().position()), "segment end", i);
    }
    int drawStarts = 0, drawEnds = 0;
    void CountDraws() {
        wheel->onDrawStart.Add([this] { ++drawStarts; });
        wheel->onDrawEnd.Add([this] { ++drawEnds; });
    }
};

TEST_F(TraceTest, BacktrackingTakesLettersBackDownToTheFirst) {
    LetterBall *s = Ball("S"), *e = Ball("E"), *a = Ball("A");
    Press(s);
    MoveTo(e);
    MoveTo(a);
    EXPECT_EQ(wheel->wordBeingWritten, "SEA");
    EXPECT_EQ(wheel->lineList.size(), 3u);
    EXPECT_EQ(aboveText->text(), "SEA");

    MoveTo(e);  // back onto the previous ball
    EXPECT_EQ(wheel->wordBeingWritten, "SE");
    ASSERT_EQ(wheel->lineList.size(), 2u);
    ExpectSegment(0, s, e);
    ExpectSegment(1, e, e);  // the loose end sits under the finger
    EXPECT_FALSE(a->selected);
    EXPECT_TRUE(e->selected);
    EXPECT_EQ(wheel->lastClickedLetter, s);

    MoveTo(s);
    EXPECT_EQ(wheel->wordBeingWritten, "S");
    EXPECT_EQ(wheel->lineList.size(), 1u);
    EXPECT_EQ(wheel->lastClickedLetter, nullptr);

    // The first letter cannot be taken back: leaving it and coming back changes nothing.
    MoveToScreen(ScreenOf(s) + engine::Vec2{0, 400});
    MoveTo(s);
    EXPECT_EQ(wheel->wordBeingWritten, "S");
    EXPECT_TRUE(s->selected);

    // The loose end follows the finger off the balls.
    engine::Vec2 off = ScreenOf(a) + engine::Vec2{0, 300};
    MoveToScreen(off);
    Vec3 end = wheel->lineList.back()->GetPosition(1);
    EXPECT_NEAR(camera->WorldToScreenPoint(end).x, off.x, 0.5f);
    EXPECT_NEAR(camera->WorldToScreenPoint(end).y, off.y, 0.5f);
}

// A slide that only crosses the previous ball's rim takes nothing back, even in
// the moment that ball is popped (grown) from being picked; a slide into its
// middle still does. Seen as APOLOGY traced as AOLGY: P to O grazed A.
TEST_F(TraceTest, GrazingThePreviousBallsRimTakesNothingBack) {
    struct Case {
        const char* what;
        float reach;  // how near the slide ends to the previous ball's centre, in its radii
        bool popped;  // the previous ball at the top of its pop
        const char* word;
    } cases[] = {
        {"over the rim", 0.85f, false, "SE"},
        {"over the rim of a popped ball", 1.1f, true, "SE"},
        {"into the middle", 0.3f, false, "S"},
        {"into the middle of a popped ball", 0.3f, true, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LetterBall *s = Ball("S"), *e = Ball("E");
        Press(s);
        MoveTo(e);
        ASSERT_EQ(wheel->wordBeingWritten, "SE");
        const Vec3 rest = s->transform().localScale();
        if (c.popped) s->transform().SetLocalScale(rest * 1.2f);
        // Across the line from the next ball, so only the previous one is crossed.
        const Vec3 centre = s->transform().position(), toward = e->transform().position() - centre;
        const float length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
        const auto* area = dynamic_cast<const engine::CircleTouchArea*>(s->touchArea());
        ASSERT_NE(area, nullptr);
        const float radius = area->radius * s->transform().lossyScale().x / (c.popped ? 1.2f : 1.0f);
        const Vec3 side{-toward.y / length, toward.x / length, 0};
        MoveToScreen(camera->WorldToScreenPoint(centre + side * (c.reach * radius)).xy());
        EXPECT_EQ(wheel->wordBeingWritten, c.word);
        s->transform().SetLocalScale(rest);
        Release();
    }
}

TEST_F(TraceTest, SlidingOverAUsedBallOtherThanThePreviousDoesNothing) {
    LetterBall *s = Ball("S"), *e = Ball("E"), *a = Ball("A");
    Press(s);
    MoveTo(e);
    MoveTo(a);
    MoveTo(s);
    EXPECT_EQ(wheel->wordBeingWritten, "SEA");
    EXPECT_EQ(wheel->currentlyUsedLetterBalls.size(), 3u);
    EXPECT_EQ(wheel->lineList.size(), 3u);
}

TEST_F(TraceTest, ReleaseJudgesOnceAndLeavesNothingSelected) {
    CountDraws();
    Trace("TSR");  // not a word
    EXPECT_EQ(drawStarts, 1);
    EXPECT_EQ(drawEnds, 1);
    EXPECT_FALSE(wheel->drawingLine);
    EXPECT_TRUE(wheel->lineList.empty());
    EXPECT_TRUE(wheel->wordBeingWritten.empty());
    EXPECT_TRUE(wheel->currentlyUsedLetterBalls.empty());
    for (const LetterBall* b : balls) EXPECT_FALSE(b->selected) << b->letter;
    EXPECT_TRUE(engine::Log::RecentContains("Word is incorrect"));

    // A press off the wheel starts nothing, and its release judges nothing.
    engine::Input::Get().PointerDown(ScreenOf(Ball("S")) + engine::Vec2{0, 500});
    Frame();
    Release();
    EXPECT_EQ(drawStarts, 1);
    EXPECT_EQ(drawEnds, 1);
}

TEST_F(TraceTest, SwitchedOffBallsTakeNoPress) {
    CountDraws();
    wheel->SetActiveLetterBalls(false);
    Press(Ball("S"));
    EXPECT_FALSE(wheel->drawingLine);
    Release();
    wheel->SetActiveLetterBalls(true);
    Trace("SE");
    EXPECT_EQ(drawStarts, 1);
}

TEST_F(TraceTest, TapInOneFrameIsAOneLetterWord) {
    CountDraws();
    engine::Input::Get().PointerDown(ScreenOf(Ball("A")));
    engine::Input::Get().PointerUp();
    Frame();
    EXPECT_EQ(drawStarts, 1);
    EXPECT_EQ(drawEnds, 1);
    EXPECT_TRUE(wheel->lineList.empty());
}

TEST_F(TraceTest, ANewPressLandsThePreviousWordsLettersAtOnce) {
    Trace("SEAT");
    Frame();
    const std::vector<Tile*> tiles = TilesOf("SEAT");
    for (const Tile* t : tiles) ASSERT_FALSE(Drawn(t));
    Press(Ball("R"));
    for (const Tile* t : tiles) EXPECT_TRUE(Drawn(t));
    EXPECT_TRUE(wheel->aboveTextLetters.empty());
    EXPECT_EQ(wheel->wordBeingWritten, "R");
    Release();
}

TEST_F(TraceTest, SegmentsAreChildrenOfTheWheelScaledWithIt) {
    wheel->transform().SetLocalScale(2.0f);
    Press(Ball("S"));
    ASSERT_EQ(wheel->lineList.size(), 1u);
    engine::LineRenderer* line = wheel->lineList[0];
    EXPECT_EQ(line->gameObject().parent(), &wheel->gameObject());
    EXPECT_FLOAT_EQ(line->startWidth, wheel->segmentWidth * 2);
    Release();
}

// The balls on a row through the wheel's middle, 1.5 units apart (touch radius 0.5), so one
// straight stroke can meet several of them. Each step below is a single frame's pointer sample.
TEST_F(TraceTest, AFlickEntersEveryBallItCrossesInOrder) {
    const std::vector<std::string> row = {"S", "E", "A", "T", "R"};
    for (std::size_t i = 0; i < row.size(); ++i) Ball(row[i])->transform().SetLocalPosition({-3.0f + 1.5f * float(i), 0, 0});
    struct Case {
        const char* name;
        std::vector<engine::Vec2> samples;  // wheel-local points after the press on S, one per frame
        const char* word;
    };
    const Case cases[] = {
        {"across three balls in one frame", {{1.5f, 0}}, "SEAT"},
        {"across all, ending off the wheel", {{4.5f, 0.3f}}, "SEATR"},
        {"out to T, then back onto E: A and E are taken back in turn", {{1.5f, 0}, {-1.5f, 0}}, "SE"},
        {"out to T, then back past S", {{1.5f, 0}, {-4.5f, 0}}, "S"},
        {"grazing just outside every touch area", {{-3, 0.55f}, {3.5f, 0.55f}}, "S"},
        {"passing just inside them", {{-3, 0.45f}, {3.5f, 0.45f}}, "SEATR"},
        {"diagonally between E and A", {{-0.75f, -1.0f}, {-0.75f, 1.0f}}, "S"},
    };
    auto screenOf = [this](engine::Vec2 local) {
        return camera->WorldToScreenPoint(wheel->transform().TransformPoint({local.x, local.y, 0})).xy();
    };
    for (const Case& c : cases) {
        Press(Ball("S"));
        for (engine::Vec2 p : c.samples) MoveToScreen(screenOf(p));
        EXPECT_EQ(wheel->wordBeingWritten, c.word) << c.name;
        EXPECT_EQ(wheel->lineList.size(), std::string(c.word).size()) << c.name;
        EXPECT_EQ(aboveText->text(), c.word) << c.name;
        std::size_t selected = 0;
        for (const LetterBall* b : balls) selected += b->selected;
        EXPECT_EQ(selected, std::string(c.word).size()) << c.name;
        Release();
        Wait(1.5f);
    }
}

TEST_F(TraceTest, TheBubbleFitsTheWordButIsNeverNarrowerThanTall) {
    const float height = bubbleBackground->sizeDelta().y;
    struct Case {
        const char* word;
        bool fitsText;  // wide enough for its letters alone to set the width
    };
    const Case cases[] = {{"S", false}, {"T", false}, {"SE", true}, {"STARE", true}};
    for (const Case& c : cases) {
        std::vector<LetterBall*> used;
        for (const char* p = c.word; *p; ++p) {
            used.push_back(Ball(std::string(1, *p), used));
            if (used.size() == 1) Press(used.back());
            else MoveTo(used.back());
        }
        Wait(0.1f);  // the width animates in 0.05 s
        const int n = aboveText->characterCount();
        ASSERT_EQ(n, int(std::string(c.word).size())) << c.word;
        const float textWidth = aboveText->character(n - 1).box.xMax() - aboveText->character(0).box.x + 30;
        EXPECT_FLOAT_EQ(BackgroundWidth(), c.fitsText ? textWidth : height) << c.word;
        EXPECT_EQ(textWidth > height, c.fitsText) << c.word;
        Release();
        Wait(1.5f);
    }
}

// SEAT over RATE; the down word AT is made of their crossing tiles only, so the
// landing letters of the second across word finish the level on their own.
class CoveredLastWordTest : public WheelTest {
protected:
    CoveredLastWordTest() : WheelTest(MakeLevel({{"SEAT", 0, 1}, {"RATE", 0, 0}, {"AT", 2, 1, true}})) {}
};

TEST_F(CoveredLastWordTest, APressThatLandsTheLastWordStartsNothingOnTheClosedWheel) {
    int drawStarts = 0;
    wheel->onDrawStart.Add([&] { ++drawStarts; });
    TraceAndSettle("SEAT");
    Trace("RATE");
    ASSERT_FALSE(wheel->levelSuccess);
    drawStarts = 0;

    // The press lands RATE's letters, AT completes through its tiles and the wheel closes.
    LetterBall* s = Ball("S");
    Press(s);
    EXPECT_TRUE(wheel->letters.empty());
    EXPECT_FALSE(game->isInGame);
    EXPECT_EQ(drawStarts, 0);
    EXPECT_FALSE(wheel->drawingLine);
    EXPECT_TRUE(wheel->wordBeingWritten.empty());
    EXPECT_TRUE(wheel->currentlyUsedLetterBalls.empty());

    // The balls are gone by the time the finger lifts: the release judges nothing.
    MoveTo(s);
    Wait(0.5f);
    engine::Log::ClearRecent();
    Release();
    EXPECT_FALSE(engine::Log::RecentContains("Word is incorrect"));
    EXPECT_TRUE(wheel->currentlyUsedLetterBalls.empty());
    Wait(1.0f);
    EXPECT_EQ(ui->screen, UIManager::Screen::SuccessPopup);
}

}  // namespace
}  // namespace Qorbin::testing
