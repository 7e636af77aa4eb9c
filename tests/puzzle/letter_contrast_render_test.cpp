// Letters on the board and the wheel, drawn headless with the shipped sprites
// and font: every letter pixel stands out from the sprite drawn under it by at
// least the 4.5:1 contrast of readable text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/tile.h"
#include "puzzle/world_text.h"
#include "ui/palette.h"

namespace Qorbin {
namespace {

// Draws each letter twice, once in its ink and once with the ink fully transparent, and compares
// the two frames pixel by pixel. The second frame shows what lies under the letter, so the
// contrast is measured against the real sprite and not an assumed colour. Each case builds its
// object, hands back the label, is drawn and measured, and is destroyed before the next one. The
// screen is a small square because every pixel is read back one at a time, twice per case.
constexpr int kScreen = 360;

// Undoes the sRGB curve, which is a straight line near black and a power above it; 0.5 becomes
// about 0.214. Luminance has to be summed from linear values.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// The weights add up to 1, so black gives 0 and white gives 1.
float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
// The order of the colours does not matter. The result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black and white.
float Contrast(engine::Color a, engine::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The largest difference in any one channel. It asks whether two colours are the same, which
// luminance cannot tell, as different hues may be equally bright.
float Distance(engine::Color a, engine::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

class LetterRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetCurrent(&resources);
        video = engine::Video::CreateHeadless({.width = kScreen, .height = kScreen});
        ASSERT_TRUE(video);
        engine::GameObject* cam = scene.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddBehaviour<engine::Camera>();
        camera->SetScreenSize({kScreen, kScreen});
        camera->orthographicSize = 0.6f;  // a tile or a ball fills most of the screen
        camera->backgroundColor = Palette::kWall;
    }
    void TearDown() override {
        // The tween engine goes first, and the caches are emptied while the video and the
        // resources still exist, since members outlive TearDown.
        tweens.reset();
        engine::Sprite::ClearCache();
        engine::Font::ClearCache();
        engine::Resources::SetCurrent(nullptr);
    }
    // The frame as drawn now, pixel by pixel.
    std::vector<engine::Color> Draw() {
        engine::RenderPipeline::Get().Render(video->renderer());
        std::vector<engine::Color> px;
        // Row by row, so an index means the same pixel in every frame: y * 360 + x.
        for (int y = 0; y < kScreen; ++y) {
            for (int x = 0; x < kScreen; ++x) px.push_back(video->ReadPixel(x, y));
        }
        return px;
    }

    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    engine::Clock clock;
    engine::Scene scene{clock};
    std::unique_ptr<engine::TweenManager> tweens = std::make_unique<engine::TweenManager>(&scene);
    std::unique_ptr<engine::Video> video;
    engine::Camera* camera = nullptr;
};

// The description is used only in the failure trace; the builder decides what is drawn.
struct LetterCase {
    const char* what;
    const char* letter;
    // Builds the object and brings it into its look; returns its label.
    std::function<WorldText*(engine::Scene&, const std::string&)> build;
};

// No frame runs between SetTile and the drawing, so the tile has to take on its look at once.
WorldText* TileIn(engine::Scene& scene, const std::string& letter, TileStates state) {
    engine::GameObject* obj = Tile::Build(scene, nullptr);
    auto* tile = obj->GetBehaviour<Tile>();
    scene.Step(1.0f / 60);
    tile->SetTile(state, letter, true);
    return tile->text.Get();
}

// The selection comes after the step, so no frame of the bounce has run when the ball is drawn.
WorldText* BallIn(engine::Scene& scene, const std::string& letter, bool selected) {
    engine::GameObject* obj = LetterBall::Build(scene, nullptr);
    auto* ball = obj->GetBehaviour<LetterBall>();
    ball->SetLetter(letter);
    scene.Step(1.0f / 60);
    if (selected) ball->GetSelected();
    obj->FindInChildren("glow")->SetActive(false);  // the glow lies outside the ball, under the letter's ground
    return obj->FindInChildren("letterText")->GetBehaviour<WorldText>();
}

TEST_F(LetterRenderTest, EveryLetterReadsOnTheSpriteUnderIt) {
    const LetterCase cases[] = {
        {"hint tile", "W", [](engine::Scene& s, const std::string& l) { return TileIn(s, l, TileStates::Hint); }},
        {"solved tile", "W", [](engine::Scene& s, const std::string& l) { return TileIn(s, l, TileStates::Completed); }},
        {"solved tile", "M", [](engine::Scene& s, const std::string& l) { return TileIn(s, l, TileStates::Completed); }},
        {"solved tile", "Q", [](engine::Scene& s, const std::string& l) { return TileIn(s, l, TileStates::Completed); }},
        {"ball", "W", [](engine::Scene& s, const std::string& l) { return BallIn(s, l, false); }},
        {"selected ball", "W", [](engine::Scene& s, const std::string& l) { return BallIn(s, l, true); }},
        {"selected ball", "M", [](engine::Scene& s, const std::string& l) { return BallIn(s, l, true); }},
        {"selected ball", "Q", [](engine::Scene& s, const std::string& l) { return BallIn(s, l, true); }},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.letter);
        WorldText* label = c.build(scene, c.letter);
        ASSERT_TRUE(label);
        // The label is only a part of the object, so the topmost parent is looked up for
        // destroying the whole of it later.
        engine::GameObject* root = &label->gameObject();
        while (root->parent()) root = root->parent();
        // Kept because the label's colour is changed below, while the comparisons need the
        // original ink.
        const engine::Color ink = label->color;
        const std::vector<engine::Color> with = Draw();
        // Only the alpha changes and the scene is not stepped in between, so the two frames differ
        // by the letter alone.
        label->color = ink.WithAlpha(0);
        const std::vector<engine::Color> ground = Draw();

        // The letter's solid pixels (edges blend with the ground) against what lies under them.
        int letterPixels = 0, weak = 0;
        // Above the highest possible ratio of 21, so the first counted pixel replaces it.
        float worst = 100;
        for (std::size_t i = 0; i < with.size(); ++i) {
            // The first test drops blended edges and everything that is not ink, the second drops
            // pixels the letter did not change. A letter that vanished into its ground would lose
            // its pixels here, which the count of 800 below catches.
            if (Distance(with[i], ink) > 0.03f || Distance(with[i], ground[i]) < 0.1f) continue;
            ++letterPixels;
            const float contrast = Contrast(ink, ground[i]);
            worst = std::min(worst, contrast);
            if (contrast < 4.5f) ++weak;
        }
        EXPECT_GT(letterPixels, 800) << "the letter is drawn";
        EXPECT_EQ(weak, 0) << "lowest contrast " << worst << ":1";
        // Each case must be drawn alone, or the old object would show up in the next frames.
        scene.Destroy(root);
        scene.Step(1.0f / 60);
    }
}

}  // namespace
}  // namespace Qorbin
