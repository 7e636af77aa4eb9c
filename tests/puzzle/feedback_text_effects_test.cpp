// The wave title (letters popping in turn, the sparkle running along the lines),
// the wobble and the curved praise text.

#include <algorithm>
#include <cmath>
#include <vector>

#include "feedback_fixture.h"
#include "puzzle/curve_text.h"
#include "puzzle/text_animator.h"
#include "puzzle/text_wave_animation.h"

namespace Qorbin {
namespace {

using engine::Vec2;
using engine::Vec3;

// Checks the text effects by their geometry, without drawing anything. For the wave, SetText makes
// one letter object per character, and the tests step the scene and record scale, position and
// activity after each frame, with times counted from the moment of the call. For the wobble and
// the curve, Apply is called directly and the corners of the characters are compared with a
// formula worked out in the test. Expected places come from the title's own layout, so they hold
// for whatever metrics the font has.
class WaveTest : public testing::FeedbackFixture {
protected:
    WaveTest() {
        auto* panel = engine::RectTransform::Create(scene, "panel", root());
        panel->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {900, 600});
        title = MakeText("title", "", {900, 300}, &panel->gameObject());
        title->SetColor(engine::Color::Hex(0x5B3A26));
        auto* sparkle = engine::RectTransform::Create(scene, "sparkle", &panel->gameObject());
        // Parked far outside and switched off, so that a test can see it being placed and shown.
        sparkle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-999, -999}, {40, 40});
        sparkle->gameObject().SetActive(false);
        // Comes after the sparkle among the panel's children, so the sparkle does not start out as
        // the last one and moving it to the front can be noticed.
        auto* spacer = engine::RectTransform::Create(scene, "spacer", &panel->gameObject());
        (void)spacer;
        wave = panel->gameObject().AddBehaviour<TextWaveAnimation>();
        wave->targetText = title;
        wave->vfx = &sparkle->gameObject();
        scene.Step(kFrame);
    }
    engine::GameObject* vfx() const { return wave->vfx.Get(); }
    // The index counts every character, spaces and line breaks included, so it matches the index
    // in the string.
    engine::GameObject* letter(int k) const { return &wave->letters[std::size_t(k)]->gameObject(); }

    engine::Text* title = nullptr;
    TextWaveAnimation* wave = nullptr;
};

TEST_F(WaveTest, LettersAreHiddenCopiesOnTheirCharactersInTheTitlesColour) {
    wave->SetText("WELL DONE!");
    EXPECT_EQ(title->text(), "WELL DONE!");
    EXPECT_EQ(title->alpha(), 0);
    ASSERT_EQ(wave->letters.size(), 10u);
    // The letters are siblings of the title, so a character's centre has to go from the title's
    // space into the panel's before the two can be compared.
    const engine::Affine2D toParent = title->transform().LocalMatrix();
    for (int k = 0; k < 10; ++k) {
        engine::Text* l = wave->letters[std::size_t(k)].Get();
        EXPECT_EQ(l->gameObject().parent(), title->gameObject().parent());
        EXPECT_EQ(l->text(), std::string(1, "WELL DONE!"[k]));
        EXPECT_EQ(l->color(), engine::Color::Hex(0x5B3A26));
        EXPECT_FALSE(l->gameObject().activeSelf());
        Vec2 want = toParent.Apply(title->character(k).center());
        EXPECT_NEAR(l->transform().localPosition().x, want.x, 1e-3f) << k;
        EXPECT_NEAR(l->transform().localPosition().y, want.y, 1e-3f) << k;
    }

    // A second title keeps the colour (the target is transparent by now).
    wave->SetText("BONUS LEVEL COMPLETE!");
    Run(kFrame);
    ASSERT_EQ(wave->letters.size(), 21u);
    EXPECT_EQ(wave->letters[0]->color(), engine::Color::Hex(0x5B3A26));
}

TEST_F(WaveTest, EachLetterPopsInItsTurnAndSettles) {
    wave->SetText("WELL DONE!");
    const int n = 10;
    const double start = Now();
    std::vector<double> shownAt(n, -1);
    // A dip of 9 lies above any scale expected here. It stays at 9 for a letter that never reaches
    // its peak, and the check against 0.9 then fails.
    std::vector<float> peak(n, 0), dip(n, 9);
    // One second covers the whole wave: the last letter starts at 0.04 * 9 = 0.36 s and needs 0.17
    // + 0.23 s more, which ends at 0.76 s.
    for (int f = 0; f < 60; ++f) {
        scene.Step(kFrame);
        for (int k = 0; k < n; ++k) {
            const float scale = letter(k)->transform().localScale().x;
            if (shownAt[std::size_t(k)] < 0 && letter(k)->activeSelf()) shownAt[std::size_t(k)] = Now() - start;
            peak[std::size_t(k)] = std::max(peak[std::size_t(k)], scale);
            // Counted only once the peak has been reached; a small scale before the growth would
            // otherwise pass for the dip.
            if (peak[std::size_t(k)] > 1.99f) dip[std::size_t(k)] = std::min(dip[std::size_t(k)], scale);
        }
    }
    for (int k = 0; k < n; ++k) {
        // Activity is sampled after each step, so a letter may be seen up to one frame off its due
        // time.
        EXPECT_NEAR(shownAt[std::size_t(k)], 0.04 * k, kFrame + 1e-4) << "letter " << k;
        EXPECT_NEAR(peak[std::size_t(k)], 2, 0.01f) << "twice the size";
        EXPECT_LT(dip[std::size_t(k)], 0.9f) << "the strong OutBack settles past the size";
        EXPECT_NEAR(letter(k)->transform().localScale().x, 1, 1e-4f);
    }
}

TEST_F(WaveTest, SparkleRunsAlongTheFirstLineThenJumpsToTheSecond) {
    wave->SetText("AB\nCD");
    // The line break is letter 2, so C is letter 3 and D is letter 4, and the timings below divide
    // by 5, not by 4.
    ASSERT_EQ(wave->letters.size(), 5u);
    ASSERT_EQ(wave->LetterLine(1), 0);
    ASSERT_EQ(wave->LetterLine(3), 1);
    const Vec3 a = letter(0)->transform().localPosition(), c = letter(3)->transform().localPosition();
    const Vec3 d = letter(4)->transform().localPosition();
    ASSERT_LT(c.y, a.y);
    EXPECT_EQ(vfx()->transform().localPosition().xy(), a.xy()) << "placed on the first letter at once";

    struct Sample {
        double t;
        Vec3 p;
    };
    std::vector<Sample> path;
    const double start = Now();
    double shownAt = -1;
    for (int f = 0; f < 120; ++f) {
        scene.Step(kFrame);
        // Frames with the sparkle switched off are left out, so the path starts when it appears
        // and ends when it hides.
        if (!vfx()->activeSelf()) continue;
        if (shownAt < 0) shownAt = Now() - start;
        path.push_back({Now() - start, vfx()->transform().localPosition()});
    }
    // The last letter settles at 0.04 * 4 + 0.17 + 0.23 s; the sparkle is then in front.
    EXPECT_NEAR(shownAt, 0.56, kFrame + 1e-4);
    EXPECT_EQ(vfx()->GetSiblingIndex(), int(vfx()->parent()->childCount()) - 1);
    EXPECT_FALSE(vfx()->activeSelf()) << "hidden once it has visited every letter";
    ASSERT_FALSE(path.empty());

    // Line 1: only x moves, rightwards; then a short jump; line 2: only x again.
    std::size_t i = 0;
    float lastX = -1e9f;
    // The height is compared exactly: on a line only x may move, and the first frame with another
    // height marks the jump.
    for (; i < path.size() && path[i].p.y == a.y; ++i) {
        EXPECT_GE(path[i].p.x, lastX - 1e-3f);
        lastX = path[i].p.x;
    }
    ASSERT_LT(i, path.size());
    const double jumpStart = path[i - 1].t;
    std::size_t j = i;
    while (j < path.size() && path[j].p.y != c.y) ++j;
    ASSERT_LT(j, path.size());
    // 0.25 / 5 = 0.05 s is three frames; the extra frame makes up for the sampled start.
    EXPECT_LE(path[j].t - jumpStart, 0.25 / 5 + kFrame + 1e-4) << "the jump takes 0.25 / n s";
    // 0.2 + 3 * 0.15 = 0.65 s. The three letters are A, B and the line break, which takes its turn
    // like the others.
    EXPECT_NEAR(jumpStart - shownAt, 0.2 + 3 * 0.75 / 5, 2 * kFrame) << "wait, then three letters of line 1";
    lastX = -1e9f;
    for (; j < path.size(); ++j) {
        EXPECT_EQ(path[j].p.y, c.y);
        EXPECT_GE(path[j].p.x, lastX - 1e-3f);
        lastX = path[j].p.x;
    }
    EXPECT_EQ(vfx()->transform().localPosition().xy(), d.xy()) << "ends on the last letter";
}

class TextEffectsTest : public testing::FeedbackFixture {};

TEST_F(TextEffectsTest, WobbleLiftsEachCornerBySineOfTimeAndX) {
    engine::Text* t = MakeText("wobbly", "Hi there", {800, 200});
    auto* wobble = t->gameObject().AddBehaviour<TextAnimator>();
    Run(0.5f);
    EXPECT_NEAR(wobble->time, 0.5f, 1e-4f);
    for (float time : {0.0f, 0.5f, 1.3f}) {
        // Each round expects the plain formula, so Apply has to replace the offsets of the round
        // before and not add to them.
        wobble->Apply(time);
        for (int i = 0; i < t->characterCount(); ++i) {
            engine::CharInfo c = t->character(i);
            engine::CharOverride ov = t->charOverride(i);
            if (!c.visible) {
                EXPECT_EQ(ov.corners[0].y, 0);
                continue;
            }
            // The corners run left, left, right, right. Both corners of a side share an x and so
            // rise together, while the two sides differ and the character tilts.
            const float xs[4] = {c.box.x, c.box.x, c.box.xMax(), c.box.xMax()};
            for (int k = 0; k < 4; ++k) {
                // For example, at time 0 a corner at x = 100 is lifted by 10 * sin(1), about 8.4.
                EXPECT_NEAR(ov.corners[std::size_t(k)].y, 10 * std::sin(2 * time + 0.01f * xs[k]), 1e-4f);
                EXPECT_EQ(ov.corners[std::size_t(k)].x, 0);
            }
        }
    }
    // A changed text is wobbled as laid out anew.
    t->SetText("Hello again");
    wobble->Apply(1);
    // The new text has 11 characters where the old one had 8, so this index did not exist when the
    // offsets were last set.
    const int last = t->characterCount() - 1;
    EXPECT_NEAR(t->charOverride(last).corners[2].y, 10 * std::sin(2 + 0.01f * t->character(last).box.xMax()), 1e-4f);
}

TEST_F(TextEffectsTest, CurvedTextFollowsACircleAndLeansWithIt) {
    engine::Text* t = MakeText("praise", "ABCDE", {800, 160});
    auto* curve = t->gameObject().AddBehaviour<CurveText>();
    curve->radius = 600;
    curve->Apply();
    const float middle = t->rectTransform()->rect().center().x;
    // The midpoint of two opposite corners stays the centre however the character is turned.
    auto centreOf = [&](int i) {
        auto p = t->CharacterCorners(i);
        return (p[0] + p[2]) * 0.5f;
    };
    auto lean = [&](int i) {  // x shift of the top edge against the bottom edge
        auto p = t->CharacterCorners(i);
        return p[1].x - p[0].x;
    };
    // character() gives the flat layout and CharacterCorners the bent one. The middle letter C
    // gives the height of the line, and the circle's centre lies one radius below it.
    const float baseY = t->character(2).center().y;
    const Vec2 circle{middle, baseY - 600};
    for (int i = 0; i < 5; ++i) {
        const Vec2 c = centreOf(i);
        EXPECT_NEAR((c - circle).Length(), 600, 0.01f) << i;
        // The arc keeps each character's distance from the middle along the line.
        const float along = 600 * std::atan2(c.x - circle.x, c.y - circle.y);
        // With x passed first, atan2 measures the angle from straight up. A character 120 to the
        // right of the middle should sit at 120 / 600 = 0.2 rad, and 600 * 0.2 gives the 120 back.
        EXPECT_NEAR(along, t->character(i).center().x - middle, 0.01f) << i;
    }
    EXPECT_LT(centreOf(0).y, centreOf(1).y);
    EXPECT_LT(centreOf(1).y, centreOf(2).y);
    // Only roughly equal, since A and E need not have the same width.
    EXPECT_NEAR(centreOf(0).y, centreOf(4).y, 0.5f);
    EXPECT_LT(lean(0), 0);  // the left end leans left, the right end right
    EXPECT_GT(lean(4), 0);
    EXPECT_NEAR(lean(2), 0, 0.5f);

    // A radius of 0 means no bending: the corners must return to the flat layout and not keep the
    // last curve.
    curve->radius = 0;
    curve->Apply();
    EXPECT_EQ(t->CharacterCorners(0)[0], (Vec2{t->character(0).box.x, t->character(0).box.y}));
}

}  // namespace
}  // namespace Qorbin
