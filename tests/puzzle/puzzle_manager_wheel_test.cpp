// The wheel's balls: shuffling, clearing, the level close and the bag.

#include "puzzle_manager_fixture.h"

#include "engine/tween/tweens.h"
#include "puzzle/bonus_word_popup.h"

namespace Qorbin::testing {
namespace {

using engine::Vec3;

// Exercises the letter wheel through shuffles, traces, a level close and the bonus word popup,
// then compares ball places, counters and word lists with what is expected. Animations advance
// with Wait or Frame, so the seconds spent before a check are part of what it tests. Positions and
// SetPositions copy the places out of and back into balls by index, which allows two snapshots to
// be compared or a starting layout to be restored.
class WheelBallsTest : public WheelTest {
protected:
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> out;
        for (const LetterBall* b : balls) out.push_back(b->transform().position());
        return out;
    }
    void SetPositions(const std::vector<Vec3>& positions) {
        for (std::size_t i = 0; i < balls.size(); ++i) balls[i]->transform().SetPosition(positions[i]);
    }
};

TEST_F(WheelBallsTest, ShuffleSwapsPlacesAndIgnoresAShuffleWhileMoving) {
    const std::vector<Vec3> start = Positions();
    // The fixed seed makes the draw repeatable: seeding with 11 again further down must lead to
    // the same places.
    engine::Random::Shared().Seed(11);
    wheel->ShuffleLetters();
    EXPECT_FALSE(wheel->canShuffle);
    Wait(0.2f);
    EXPECT_TRUE(wheel->canShuffle);
    const std::vector<Vec3> once = Positions();
    EXPECT_NE(once, start);
    std::vector<Vec3> sortedStart = start, sortedOnce = once;
    // Orders by x and then by y, so (1,2) comes before (1,3) and both before (2,0). Sorting both
    // snapshots removes the question of which ball sits where.
    auto byXY = [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(sortedStart.begin(), sortedStart.end(), byXY);
    std::sort(sortedOnce.begin(), sortedOnce.end(), byXY);
    EXPECT_EQ(sortedOnce, sortedStart);  // the same places, handed round

    // The same draw again, with a second press while the balls move: the same result.
    SetPositions(start);
    engine::Random::Shared().Seed(11);
    wheel->ShuffleLetters();
    Frame();
    // One frame in, the balls are still moving. If this press drew again, the final places would
    // no longer match the single shuffle.
    wheel->ShuffleLetters();
    Wait(0.2f);
    EXPECT_EQ(Positions(), once);
}

TEST_F(WheelBallsTest, ASingleBallNeverMoves) {
    // Shortens the wheel's own list only; Positions still reads the balls in the fixture's list.
    wheel->letters.resize(1);
    const std::vector<Vec3> start = Positions();
    wheel->ShuffleLetters();
    Wait(0.2f);
    EXPECT_EQ(Positions(), start);
    EXPECT_TRUE(wheel->canShuffle);
}

TEST_F(WheelBallsTest, LevelCloseClearsTheWheelAndMovesItBelowTheScreen) {
    TraceAndSettle("SEA");
    TraceAndSettle("TEA");
    ASSERT_EQ(wheel->comboCounter, 1);
    // Handles are taken before the close because the balls are destroyed later, and a handle can
    // still be asked then whether its object exists.
    std::vector<engine::Handle<engine::GameObject>> objects;
    for (LetterBall* b : balls) objects.emplace_back(&b->gameObject());

    wheel->OnLevelClose(false);
    EXPECT_TRUE(wheel->letters.empty());
    EXPECT_EQ(wheel->comboCounter, 0);
    EXPECT_EQ(wheel->serialCorrectWordCounter, 0);
    for (const auto* effect : comboEffects) EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(wheel->foundBagWords.size(), 2u);  // the success popup still pays them
    Wait(0.1f);
    EXPECT_TRUE(objects[0].Get());  // still shrinking
    Wait(0.15f);
    for (const auto& o : objects) EXPECT_FALSE(o.Get());
    Wait(0.3f);
    // World height of the screen's lower edge; the wheel must come to rest 5 units under it,
    // centred on the camera.
    const float bottom = camera->ScreenToWorldPoint({0, 0, 0}).y;
    EXPECT_NEAR(wheel->transform().position().y, bottom - 5, 1e-3f);
    EXPECT_NEAR(wheel->transform().position().x, camera->transform().position().x, 1e-3f);

    wheel->foundBagWords = {"a"};
    wheel->OnLevelClose(true);  // going home empties the bag
    EXPECT_TRUE(wheel->foundBagWords.empty());
}

TEST_F(WheelBallsTest, ClearingTheWheelMidTraceEndsTheTrace) {
    // The finger stays down after two balls, so the clear happens in the middle of a trace.
    Press(Ball("S"));
    MoveTo(Ball("E"));
    wheel->ClearLetterWheel();
    EXPECT_FALSE(wheel->drawingLine);
    EXPECT_TRUE(wheel->currentlyUsedLetterBalls.empty());
    EXPECT_TRUE(wheel->lineList.empty());
    Wait(0.3f);  // the balls are gone before the finger lifts
    Release();
    EXPECT_TRUE(wheel->wordBeingWritten.empty());
}

TEST_F(WheelBallsTest, BagTextMarksEveryWord) {
    EXPECT_EQ(wheel->BonusWords(), "");
    wheel->foundBagWords = {"abc", "def"};
    EXPECT_EQ(wheel->BonusWords(), "*abc *def ");
}

TEST_F(WheelBallsTest, BonusWordFliesIntoTheCounter) {
    TraceAndSettle("TEA");
    EXPECT_EQ(wheel->foundBagWords, std::vector<std::string>{"TEA"});
    EXPECT_TRUE(wheel->aboveTextLetters.empty());
    // The flying copy is gone once it has reached the counter.
    EXPECT_EQ(scene->Find("AboveTextLetter"), nullptr);
}

TEST_F(WheelBallsTest, BonusWordPopupScalesInAndOut) {
    engine::GameObject* panel = scene->CreateObject("popupBg");
    auto* popup = scene->CreateObject("bonuswordPopup")->AddBehaviour<BonusWordPopup>();
    popup->popupBg = panel;
    popup->AppearAnim();
    // No frame has run since AppearAnim, so the zero scale must be set by the call itself.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    popup->DisappearAnim();
    Wait(0.25f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0);
}

}  // namespace
}  // namespace Qorbin::testing
