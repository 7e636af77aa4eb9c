#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_pipeline.h"
#include "engine/render/video.h"
#include "engine/ui/ui_pass.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

::testing::AssertionResult Near(Color got, Color want) {
    if (std::fabs(got.r - want.r) <= 0.02f && std::fabs(got.g - want.g) <= 0.02f && std::fabs(got.b - want.b) <= 0.02f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ")";
}

// The whole path on the headless backend: canvas scale, bottom-left screen
// space, draw order and the radial fill, through the render pipeline.
TEST_F(UiFixture, HeadlessFrameShowsTheCanvasWhereTheLayoutSaysSo) {
    auto video = Video::CreateHeadless({.width = 216, .height = 468});  // a fifth of the reference
    ASSERT_TRUE(video);
    Build(video->size());
    UiPass pass(*scene);

    MakeFullScreen("background")->SetColor(Color::Hex(0xFF0000));
    RectTransform* corner = MakeImage("corner", {0, 0}, {200, 200})->gameObject().GetBehaviour<RectTransform>();
    corner->Place({1, 1}, {1, 1}, {0, 0}, {200, 200});  // 40 x 40 px at the top-right
    corner->gameObject().GetBehaviour<Image>()->SetColor(Color::Hex(0x0000FF));
    Image* ring = MakeImage("ring", {0, 0}, {1000, 1000});  // 200 px square in the middle
    ring->SetColor(Color::Hex(0x00FF00));
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->SetFillAmount(0.25f);

    RenderPipeline::Get().Render(video->renderer());
    EXPECT_TRUE(Near(video->ReadPixel(5, 5), Color::Hex(0xFF0000)));
    EXPECT_TRUE(Near(video->ReadPixel(210, 460), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(video->ReadPixel(170, 420), Color::Hex(0xFF0000)));  // beside the corner image
    EXPECT_TRUE(Near(video->ReadPixel(108 + 50, 234 + 50), Color::Hex(0x00FF00)));  // upper-right quarter
    EXPECT_TRUE(Near(video->ReadPixel(108 - 50, 234 + 50), Color::Hex(0xFF0000)));  // not yet swept
}

}  // namespace
}  // namespace engine::testing
