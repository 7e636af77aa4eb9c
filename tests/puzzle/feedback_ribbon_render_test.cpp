// The praise ribbon drawn headless on the level background: the band, the word
// on its curve and the glow while it unrolls. The frames are written next to the
// test program (feedback_ribbon_*.png) for a look.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/render_pipeline.h"
#include "engine/render/video.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_pass.h"
#include "feedback_fixture.h"
#include "puzzle/answer_feedback.h"
#include "puzzle/curve_text.h"
#include "puzzle/feedback.h"

namespace Qorbin {
namespace {

// Judges real frames by single pixels read back from a headless video. SetUp puts up the
// background, the ribbon and the UI pass; the test then repeats one order: advance the scene with
// Run, render it with Draw, and only then sample, since a pixel read shows the frame drawn last.
// The sample points come from the screen rects of the ribbon and the word, so they follow the
// layout.
std::string ShotPath(const std::string& name) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::current_path() : exe.parent_path()) / name).string();
}

// Weighs the channel values as they are, without linearising them, which is enough to compare the
// brightness of one spot in two frames.
float Luma(engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class RibbonRenderTest : public testing::FeedbackFixture {
protected:
    void SetUp() override {
        video = engine::Video::CreateHeadless({.width = 1080, .height = 2340});
        ASSERT_TRUE(video);
        auto* bg = engine::RectTransform::Create(scene, "background", root());
        bg->Stretch();
        bg->gameObject().AddBehaviour<engine::Image>()->SetSprite("Sprites/UI/background_level");
        answer = AnswerFeedback::Build(scene, root(), {0, 150});
        pass = std::make_unique<engine::UiPass>(scene);
        scene.Step(kFrame);
    }
    void TearDown() override {
        // Members are destroyed only after TearDown, so the caches are emptied here while the
        // video still exists.
        pass.reset();
        engine::Sprite::ClearCache();
        engine::Font::ClearCache();
    }
    void Draw(const std::string& shot) {
        engine::RenderPipeline::Get().Render(video->renderer());
        EXPECT_TRUE(video->Screenshot(ShotPath(shot)));
    }
    // Cream pixels in the middle of the word's rect, where the band lies behind it.
    int CreamPixels() {
        engine::Rect r = answer->ribbon->wordText->rectTransform()->GetScreenRect();
        int n = 0;
        // Leaves out the top and bottom fifth of the rect and takes every second pixel both ways,
        // so a row gives 150 samples and each hit stands for about four pixels.
        for (int y = int(r.y + 0.2f * r.height); y < int(r.yMax() - 0.2f * r.height); y += 2) {
            for (int x = int(r.center().x - 150); x < int(r.center().x + 150); x += 2) {
                engine::Color c = video->ReadPixel(x, y);
                if (c.r > 0.93f && c.g > 0.88f && c.b > 0.8f) ++n;
            }
        }
        return n;
    }

    std::unique_ptr<engine::Video> video;
    std::unique_ptr<engine::UiPass> pass;
    AnswerFeedback* answer = nullptr;
};

TEST_F(RibbonRenderTest, ShowsTheWordOnTheBandAndGlowsWhileUnrolling) {
    answer->hypeWords = {"Wonderful!"};
    answer->CallFeedback(true, true);
    // Rounds to four frames, early enough that the ends of the band are still cut away.
    Run(0.0667f);
    Draw("feedback_ribbon_glow.png");
    // Taken once while the ribbon rests; the last check reuses it to look where the band was, not
    // where it drifted to.
    engine::Rect ribbon = answer->ribbon->img->rectTransform()->GetScreenRect();
    const int cx = int(ribbon.center().x), below = int(ribbon.center().y - 20);
    const float glowing = Luma(video->ReadPixel(cx, below));
    auto end = [&] { return video->ReadPixel(int(ribbon.x + 0.2f * ribbon.width), int(ribbon.center().y)); };
    const engine::Color endWhileUnrolling = end();

    Run(0.4f);
    Draw("feedback_ribbon_hype.png");
    engine::Color band = video->ReadPixel(cx, below);
    EXPECT_GT(band.r, band.g + 0.3f) << "the berry band under the word";
    EXPECT_GT(glowing, Luma(band) + 0.1f) << "the glow brightens the band while it unrolls";
    EXPECT_GT(CreamPixels(), 200) << "the word is drawn";
    // The ends of the band are cut away while unrolling, whole once shown.
    EXPECT_LT(endWhileUnrolling.r, endWhileUnrolling.g + 0.3f);
    EXPECT_GT(end().r, end().g + 0.3f);

    answer->nonHypeWords = {"Well Done!"};
    answer->CallFeedback(false, true);
    Run(0.4f);
    Draw("feedback_ribbon_plain.png");
    EXPECT_GT(CreamPixels(), 200);

    // Ends 1.6 s after the second praise, when the picture has faded out.
    Run(1.2f);
    Draw("feedback_ribbon_gone.png");
    band = video->ReadPixel(cx, below);
    EXPECT_LT(band.r, band.g + 0.15f) << "only the wall is left";
}

}  // namespace
}  // namespace Qorbin
