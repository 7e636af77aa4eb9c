// LetterBall: its label, the selected look and the bounce when it joins a word.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/touch_area.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "puzzle/letter_ball.h"

namespace Qorbin {
namespace {

// Takes one ball through being placed, labelled, selected and let go, and reads the state of its
// parts without drawing. The constructor hangs the ball under a parent that is away from the
// origin, so local and world positions cannot be mixed up unnoticed. Time moves only where a test
// steps the scene, which the bounce needs.
class LetterBallTest : public ::testing::Test {
protected:
    LetterBallTest() {
        parent = scene.CreateObject("wheel");
        parent->transform().SetPosition({1, 2, 0});
        ball = LetterBall::Build(scene, nullptr)->GetBehaviour<LetterBall>();
        ball->Initialize(parent, {0.5f, -1, 0}, "e");
        // Gives the ball its first update without letting any time pass.
        scene.Step(0);
    }
    float ScaleX() const { return ball->transform().localScale().x; }
    std::string SpritePath() const { return ball->sr->sprite ? ball->sr->sprite->path() : ""; }

    engine::Clock clock;
    engine::Scene scene{clock};
    engine::TweenManager tweens{&scene};
    engine::GameObject* parent = nullptr;
    LetterBall* ball = nullptr;
};

TEST_F(LetterBallTest, InitializePlacesTheBallAndShowsItsLetterInUpperCase) {
    EXPECT_EQ(ball->gameObject().parent(), parent);
    // The offset counts from the parent: (1, 2) + (0.5, -1) = (1.5, 1).
    EXPECT_EQ(ball->transform().position(), engine::Vec3(1.5f, 1, 0));
    EXPECT_EQ(ball->letter, "e");  // traced as in the level
    EXPECT_EQ(ball->letterText->Text(), "E");
    EXPECT_EQ(ball->letterText->Font(), ball->fontUnselected);
    ball->SetLetter("Qu");
    EXPECT_EQ(ball->letterText->Text(), "QU");
    ASSERT_NE(ball->touchArea(), nullptr);
    EXPECT_TRUE(ball->touchArea()->OverlapPoint({1.5f, 1.4f}));
}

TEST_F(LetterBallTest, SelectingBouncesOnceAndSwitchesTheLook) {
    // Set here so that the font check does not depend on the default.
    ball->fontSelected = "Fonts/Quicksand-Regular";
    ball->GetSelected();
    EXPECT_TRUE(ball->selected);
    EXPECT_EQ(SpritePath(), ball->selectedSprite);
    EXPECT_EQ(ball->letterText->Font(), "Fonts/Quicksand-Regular");
    EXPECT_TRUE(ball->glow->activeSelf());

    float peak = 1;
    // 15 frames are 0.25 s. Despite the repeated call after the third frame, the scale must peak
    // at 1.2 and be back at 1 by the end.
    for (int i = 0; i < 15; ++i) {
        scene.Step(1.0f / 60);
        peak = std::max(peak, ScaleX());
        if (i == 2) ball->GetSelected();  // already selected: no second bounce
    }
    EXPECT_NEAR(peak, 1.2f, 0.01f);
    EXPECT_FLOAT_EQ(ScaleX(), 1);

    ball->OnFail();
    EXPECT_FALSE(ball->selected);
    EXPECT_EQ(SpritePath(), ball->unselectedSprite);
    EXPECT_EQ(ball->letterText->Font(), ball->fontUnselected);
    EXPECT_FALSE(ball->glow->activeSelf());
}

TEST_F(LetterBallTest, StartRemembersTheLook) {
    EXPECT_EQ(ball->startScale, engine::Vec3(1, 1, 1));
    EXPECT_EQ(ball->startBgColor, ball->sr->color);
    EXPECT_EQ(ball->startTextColor, ball->letterText->Color());
}

}  // namespace
}  // namespace Qorbin
