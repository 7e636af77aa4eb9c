// The letter wheel as the level controller builds it: letter order, slots, radius, scale.
#include <algorithm>
#include <cmath>

#include "engine/input/touch_area.h"
#include "puzzle/board_fixture.h"
#include "puzzle/letter_ball.h"

namespace Qorbin::testing {
namespace {

// Builds wheels through the level controller and checks them by their letters, places and sizes,
// then by driving a finger over the balls. Most tests go the same way: LevelWith writes a one-word
// level as JSON, BuildLevel loads it, and SpawnLetterContainers fills the wheel, whose letters
// vector is then read by slot index. Where a test fills the wheel again, it calls ClearLetterWheel
// first. The order and slot tests call GameManager's functions directly and need no scene, while
// the others share the board fixture's game, wheel and camera.
std::string LevelWith(const std::string& word, const std::string& letters, bool shuffle = false) {
    std::string chars;
    // Each char becomes one quoted entry, so this works for ASCII letters only: "ETA" gives
    // "E","T","A", but a two-byte letter would be cut in half. The test with É writes its JSON out
    // for that reason.
    for (char c : letters) chars += std::string(chars.empty() ? "" : ",") + "\"" + c + "\"";
    return R"({"wordList":[)" + WordJson(word, 0, 0, true) + R"(],"charList":[)" + chars +
           R"(],"shuffleWheel":)" + (shuffle ? "true" : "false") + "}";
}

// Joins the letters in slot order, whatever the balls' places on screen, so a wrong order shows up
// as a readable string.
std::string WheelLetters(const PuzzleManager& wheel) {
    std::string out;
    for (const LetterBall* b : wheel.letters) out += b->letter;
    return out;
}

TEST(WheelOrder, FollowsTheSwapWalkOverTheLongestWord) {
    struct Case {
        const char* letters;
        const char* longest;
        const char* expected;
    };
    // The letters are the level's charList joined up. The result depends on their starting order
    // as well as on the word: ESTA and TASE hold the same four letters, yet only the first ends as
    // SEAT.
    const std::vector<Case> cases = {
        {"ESTA", "SEAT", "SEAT"},
        {"TASE", "SEAT", "ESAT"},  // the walk does not spell the word in general
        {"SEAT", "SEAT", "SEAT"},  // already in order: unchanged
        {"ETA", "TAE", "ATE"},
        {"\xC3\x89TA", "TA\xC3\x89", "AT\xC3\x89"},  // the same walk with É: one letter, not two bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::OrderWheelLetters(c.letters, c.longest), c.expected) << c.letters;
    }
}

TEST(WheelSlots, SlotOneAtTheTopAndRunningClockwise) {
    const float r = 1.4f;
    // Three slots lie 360 / 3 = 120 degrees apart, and falling angles run clockwise. With r = 1.4,
    // slot 0 is at about (-1.21, -0.7), slot 1 at (0, 1.4) and slot 2 at (1.21, -0.7).
    const std::vector<float> degrees = {210, 90, -30};
    for (int slot = 0; slot < 3; ++slot) {
        engine::Vec3 p = GameManager::WheelSlotPosition(slot, 3, r);
        float a = degrees[std::size_t(slot)] * float(M_PI) / 180;
        EXPECT_NEAR(p.x, r * std::cos(a), 1e-5f) << slot;
        EXPECT_NEAR(p.y, r * std::sin(a), 1e-5f) << slot;
        EXPECT_EQ(p.z, 0);
    }
}

TEST_F(BoardTest, UnshuffledNormalWheelTakesTheOrderedLettersIntoItsSlots) {
    struct Case {
        const char* letters;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{"ESTA", "SEAT"}, {"TASE", "ESAT"}}) {
        SCOPED_TRACE(c.letters);
        BuildLevel(LevelWith("SEAT", c.letters));
        game->SpawnLetterContainers(false);
        // An ASSERT, because the loop below indexes four balls and a shorter wheel would be read
        // past its end.
        ASSERT_EQ(WheelLetters(*wheel), c.expected);
        for (int k = 0; k < 4; ++k) {
            engine::Vec3 want = GameManager::WheelSlotPosition(k, 4, 1.4f);
            // Local position, since the slot formula is relative to the wheel's centre and knows
            // nothing of where the wheel stands or how it is scaled.
            engine::Vec3 got = wheel->letters[std::size_t(k)]->transform().localPosition();
            EXPECT_NEAR(got.x, want.x, 1e-5f);
            EXPECT_NEAR(got.y, want.y, 1e-5f);
        }
        // The wheel is emptied and the level closed, with time for the closing to play, before the
        // next case builds its own level in the same scene.
        wheel->ClearLetterWheel();
        game->LevelCloseSequence();
        Wait(1.5f);
    }
}

TEST_F(BoardTest, LettersBeyondAsciiMakeOneBallEachAndTrace) {
    // CAFÉ across, ÉTÉ down from its É: five letters on the wheel, two of them É.
    const std::string level = R"({"wordList":[)"
                              R"({"word":"CAFÉ","cells":[{"letter":"C","x":0,"y":2},{"letter":"A","x":1,"y":2},)"
                              R"({"letter":"F","x":2,"y":2},{"letter":"É","x":3,"y":2}]},)"
                              R"({"word":"ÉTÉ","cells":[{"letter":"É","x":3,"y":2},{"letter":"T","x":3,"y":1},)"
                              R"({"letter":"É","x":3,"y":0}]}],)"
                              R"("charList":["C","A","F","É","T","É"]})";
    BuildLevel(level);
    // ÉTÉ is the shortest word with three letters, though it takes five bytes in UTF-8; a byte
    // count would make CAFÉ, also five bytes, just as short.
    EXPECT_EQ(game->GetSmallestWordLength(), 3);
    game->SpawnLetterContainers(false);
    ASSERT_EQ(wheel->letters.size(), 6u);
    std::vector<std::string> letters;
    for (const LetterBall* b : wheel->letters) letters.push_back(b->letter);
    // Compared as a list and not as a joined string, so that an É split over two balls could not
    // pass unnoticed.
    EXPECT_EQ(letters, (std::vector<std::string>{"C", "A", "F", "É", "T", "É"}));
    EXPECT_FLOAT_EQ(game->letterWheelRadius, 1.4f) << "six letters, not eight bytes";
    Frame();  // the balls' touch areas take part from their first frame

    // The finger over É, T and the other É spells the answer.
    auto screenOf = [&](const LetterBall* b) { return camera->WorldToScreenPoint(b->transform().position()).xy(); };
    // Balls 3, 4 and 5 are É, T and É. Each pointer event gets its own frame, so the wheel sees
    // the finger on one ball before it reaches the next.
    engine::Input::Get().PointerDown(screenOf(wheel->letters[3]));
    Frame();
    engine::Input::Get().PointerMove(screenOf(wheel->letters[4]));
    Frame();
    engine::Input::Get().PointerMove(screenOf(wheel->letters[5]));
    Frame();
    EXPECT_EQ(wheel->wordBeingWritten, "ÉTÉ");
    engine::Input::Get().PointerUp();
    Frame();
    // Lifting the finger submits the traced word, and a match with a board word lands in
    // foundWords.
    EXPECT_EQ(game->foundWords, (std::vector<std::string>{"ÉTÉ"}));
}

// A slide straight from a ball to the one two slots on must not pick up the ball between
// (or any other): on a crowded wheel it would spell a letter the player never meant.
TEST_F(BoardTest, AStraightSlideTwoSlotsOnCrossesNoOtherBall) {
    const std::string alphabet = "ABCDEFGH";
    // Only the first size builds a level. Later sizes replace charList and refill the wheel, so
    // the board keeps its one word ABC while the wheel grows to eight balls.
    for (int n = 3; n <= 8; ++n) {
        SCOPED_TRACE(n);
        if (n == 3) {
            BuildLevel(LevelWith(alphabet.substr(0, 3), alphabet.substr(0, 3)));
        } else {
            wheel->ClearLetterWheel();
            game->charList = alphabet.substr(0, std::size_t(n));
        }
        game->SpawnLetterContainers(false);
        ASSERT_EQ(int(wheel->letters.size()), n);
        Frame();
        // Once straight away and once after every ball's selection pop has settled.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "at rest" : "after a selection");
            for (int i = 0; i < n; ++i) {
                // The modulo wraps round the wheel: with n = 8, slot 7 slides to slot 1. With n =
                // 3, two slots on is the neighbour on the other side, which leaves one ball to
                // check.
                const int to = (i + 2) % n;
                engine::Vec2 a = wheel->letters[std::size_t(i)]->transform().position().xy();
                engine::Vec2 b = wheel->letters[std::size_t(to)]->transform().position().xy();
                for (int k = 0; k < n; ++k) {
                    // The slide starts and ends on these two balls, so touching them is expected.
                    if (k == i || k == to) continue;
                    engine::TouchArea* area = wheel->letters[std::size_t(k)]->touchArea();
                    ASSERT_NE(area, nullptr);
                    float enter = 0, deepest = 0;
                    // The segment is tested in world space against the ball's real touch area. The
                    // last two arguments are outputs that this test does not read.
                    EXPECT_FALSE(area->CrossesSegment(a, b, enter, deepest))
                        << "slot " << i << " to " << to << " brushes slot " << k;
                }
            }
            // Taken anew in each pass, before the pop, so the check below compares a ball with its
            // own size and needs no fixed number.
            const float atRest = wheel->letters[0]->transform().localScale().x;
            for (LetterBall* ball : wheel->letters) ball->GetSelected();
            for (int f = 0; f < 30; ++f) Frame();
            for (LetterBall* ball : wheel->letters) ball->GetUnselected();
            EXPECT_FLOAT_EQ(wheel->letters[0]->transform().localScale().x, atRest)
                << "the pop settles at the wheel's size";
        }
    }
}

// Six letters still get radius 1.4 and seven get 1.5, so this pins the step between them.
TEST_F(BoardTest, RadiusGrowsFromSevenLettersAndShuffleKeepsTheLetters) {
    BuildLevel(LevelWith("PASTEL", "PASTEL"));
    game->SpawnLetterContainers(false);
    EXPECT_FLOAT_EQ(game->letterWheelRadius, 1.4f);
    wheel->ClearLetterWheel();

    game->charList = "PASTELS";
    game->SpawnLetterContainers(true);
    EXPECT_FLOAT_EQ(game->letterWheelRadius, 1.5f);
    std::string shuffled = WheelLetters(*wheel);
    std::string sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    // The shuffled order is not fixed, so the letters are compared sorted. Both S's of PASTELS
    // must survive, which a check for presence alone would miss.
    EXPECT_EQ(sorted, "AELPSST");
    // The distance from the centre is the same for each slot, so this holds whichever letter the
    // shuffle put in slot 3.
    EXPECT_NEAR(std::hypot(wheel->letters[3]->transform().localPosition().x,
                           wheel->letters[3]->transform().localPosition().y),
                1.5f, 1e-5f);
}

TEST_F(BoardTest, WheelScaleFollowsTheScreenShape) {
    struct Case {
        engine::Vec2 screen;
        float normal, bonus, offsetY;
    };
    // r is height / width. The exact ratios pin which side a limit belongs to: 1.9 still gets the
    // values of 1.78, and 1.5 already gets those of 1.33.
    const std::vector<Case> cases = {
        {{1080, 2340}, 0.706f, 1.85f, 0.5f},   // r = 2.17
        {{1080, 1920}, 0.753f, 1.5f, -0.2f},   // r = 1.78
        {{1000, 1900}, 0.753f, 1.5f, -0.2f},   // r = 1.9 exactly
        {{1000, 1500}, 0.753f, 1.5f, -0.3f},   // r = 1.5 exactly
        {{1080, 1440}, 0.753f, 1.5f, -0.3f},   // r = 1.33
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        camera->SetScreenSize(c.screen);
        // The fields are read after both the normal and the bonus calculation have run, so the
        // second call must leave the first one's results intact.
        game->CalculateWordWheelPosAndScale(false);
        game->CalculateWordWheelPosAndScale(true);
        EXPECT_FLOAT_EQ(game->DonutBallDefaultScale, c.normal);
        EXPECT_FLOAT_EQ(game->DonutBallBonusLevelScale, c.bonus);
        EXPECT_FLOAT_EQ(game->bonusLevelDonutPosDifference.y, c.offsetY);
        EXPECT_FLOAT_EQ(game->bonusLevelDonutPosDifference.x, 0);
    }
}

TEST_F(BoardTest, WheelComesInFromBelowScaledWithTheCameraAndRaisesOnLevelStartOnce) {
    fitter->ResetToStartSize();  // the home screen: wheel scale 0.706 on this screen
    engine::GameObject* wheelObject = game->letterBallParent.Get();
    EXPECT_FLOAT_EQ(wheelObject->transform().localScale().x, 0.706f);

    BuildLevel(kCrossLevel);
    int raised = 0;
    game->onLevelStart.Add([&] { ++raised; });
    // Read after BuildLevel, so it reflects the camera size this board uses. A half-height of 5 is
    // the base: at 6 the wheel's scale would be 0.706 * 1.2, about 0.847, which keeps its size on
    // screen.
    const float ratio = camera->orthographicSize / 5;
    game->SpawnLetterBallParent(game->currentActiveLevel);
    EXPECT_EQ(wheel->letters.size(), 7u);
    EXPECT_NEAR(wheelObject->transform().localScale().x, 0.706f * ratio, 1e-5f);
    const float camX = camera->transform().position().x;
    const float bottom = camera->transform().position().y - camera->orthographicSize;
    // The starting place is 5 world units under the visible bottom edge, checked before a frame
    // has moved the wheel.
    EXPECT_NEAR(wheelObject->transform().position().y, bottom - 5, 1e-4f);

    // Brackets the moment of the event: not yet at 0.45 s, raised by 0.55 s, and still counted
    // once a second later.
    Wait(0.45f);
    EXPECT_EQ(raised, 0);
    Wait(0.1f);
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(wheelObject->transform().position().x, camX, 1e-4f) << "the marker defaults to the middle";
    EXPECT_GT(wheelObject->transform().position().y, bottom);
    Wait(1);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace Qorbin::testing
