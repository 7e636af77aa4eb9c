#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// The shipped font, so the tests need no system font package.
const char* kFontFile = CRUMBELLE_ASSETS_DIR "/Fonts/Quicksand-Regular.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = Font::LoadFile(kFontFile);
    TextStyle style;
    void SetUp() override {
        ASSERT_FALSE(font->missing()) << "install fonts-quicksand";
        style.size = 40;
    }
};

}  // namespace

TEST_F(TextLayoutTest, BoxesAdvanceLeftToRightOnOneLine) {
    TextLayout l = LayoutText(font, "WORD pie", style);
    ASSERT_EQ(l.chars.size(), 8u);
    ASSERT_EQ(l.lines.size(), 1u);
    for (std::size_t i = 1; i < l.chars.size(); ++i) {
        EXPECT_GT(l.chars[i].box.x, l.chars[i - 1].box.x) << i;
        EXPECT_NEAR(l.chars[i].box.x, l.chars[i - 1].box.xMax(), 1e-3) << "cells touch";
        EXPECT_EQ(l.chars[i].line, 0);
    }
    EXPECT_FALSE(l.chars[4].visible);  // the space
    EXPECT_TRUE(l.chars[5].visible);
    EXPECT_NEAR(l.lines[0].width, l.chars[7].box.xMax(), 1e-3);
    EXPECT_NEAR(l.preferredSize.x, l.lines[0].width, 1e-3);
    // Top alignment in a zero-height area: the line hangs below y = 0.
    EXPECT_LE(l.chars[0].box.yMax(), 1e-3);
}

TEST_F(TextLayoutTest, ExplicitBreakStartsLineOneBelowLineZero) {
    TextLayout l = LayoutText(font, "ab\ncd", style);
    ASSERT_EQ(l.chars.size(), 5u);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.chars[1].line, 0);
    EXPECT_EQ(l.chars[2].ch, U'\n');
    EXPECT_FALSE(l.chars[2].visible);
    EXPECT_EQ(l.chars[3].line, 1);
    EXPECT_EQ(l.chars[4].line, 1);
    EXPECT_NEAR(l.chars[3].box.x, 0, 1e-3) << "a new line starts at the left edge";
    EXPECT_LT(l.chars[3].baseline, l.chars[0].baseline);
    EXPECT_NEAR(l.chars[0].baseline - l.chars[3].baseline, font->LineHeight(40), 1e-3);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidthAndBreaksLongWords) {
    float wordWidth = LayoutText(font, "bread", style).preferredSize.x;
    style.wrap = true;
    style.width = wordWidth * 1.5f;  // one word per line
    TextLayout l = LayoutText(font, "bread bread bread", style);
    ASSERT_EQ(l.lines.size(), 3u);
    for (const LineInfo& line : l.lines) EXPECT_LE(line.width, style.width + 1e-3);
    EXPECT_EQ(l.chars[6].line, 1);  // the second "bread" moved down whole
    EXPECT_NEAR(l.chars[6].box.x, 0, 1e-3);
    EXPECT_EQ(l.chars[5].line, 0);  // the space stays at the end of line 0

    style.width = wordWidth * 0.5f;  // no space to break at: the word itself breaks
    TextLayout narrow = LayoutText(font, "bread", style);
    EXPECT_GE(narrow.lines.size(), 2u);
    for (const LineInfo& line : narrow.lines) EXPECT_GE(line.charCount, 1);

    style.wrap = false;
    EXPECT_EQ(LayoutText(font, "bread bread bread", style).lines.size(), 1u);
}

TEST_F(TextLayoutTest, RichTagsAreStrippedAndChangeSizeAndColour) {
    TextLayout l = LayoutText(font, "a<size=80>b</size>c <color=#FF000080>d</color><color=red>e", style);
    EXPECT_EQ(EncodeUtf8(l.plainText), "abc de");
    ASSERT_EQ(l.chars.size(), 6u);
    EXPECT_FLOAT_EQ(l.chars[1].size, 80);
    EXPECT_NEAR(l.chars[1].box.height, 2 * l.chars[0].box.height, 1e-3);
    EXPECT_FLOAT_EQ(l.chars[2].size, 40) << "</size> restores the size";
    EXPECT_EQ(l.chars[0].baseline, l.chars[1].baseline) << "one line shares a baseline";
    EXPECT_EQ(l.chars[4].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(l.chars[5].color, Color(1, 0, 0, 1));
    EXPECT_EQ(l.chars[2].color, style.color);
    EXPECT_EQ(l.chars[1].sourceIndex, 10) << "byte offset of 'b' in the source";
    // Tags left open run to the end, as the tutorial's toast writes them.
    TextLayout open = LayoutText(font, "Swipe  \n<color=red><size=100>PIE", style);
    EXPECT_EQ(EncodeUtf8(open.plainText), "Swipe  \nPIE");
    EXPECT_FLOAT_EQ(open.chars.back().size, 100);
    EXPECT_EQ(open.chars.back().color, Color(1, 0, 0, 1));
    EXPECT_EQ(open.chars.back().line, 1);
    // Unknown or malformed tags stay text; so does everything when rich text is off.
    EXPECT_EQ(EncodeUtf8(LayoutText(font, "<b>x<size=big>", style).plainText), "<b>x<size=big>");
    style.richText = false;
    EXPECT_EQ(EncodeUtf8(LayoutText(font, "<size=80>x", style).plainText), "<size=80>x");
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheArea) {
    style.width = 600;
    style.height = 300;
    struct Case {
        HAlign h;
        VAlign v;
        float expectLeft;  // as a fraction of the free width
        float expectTop;   // block top, fraction of the free height (from the bottom)
    };
    const Case cases[] = {{HAlign::Left, VAlign::Top, 0, 1},
                          {HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                          {HAlign::Right, VAlign::Bottom, 1, 0}};
    for (const Case& c : cases) {
        style.hAlign = c.h;
        style.vAlign = c.v;
        TextLayout l = LayoutText(font, "Crumb", style);
        float freeW = style.width - l.lines[0].width, freeH = style.height - l.preferredSize.y;
        EXPECT_NEAR(l.chars[0].box.x, freeW * c.expectLeft, 1e-2);
        EXPECT_NEAR(l.lines[0].top, l.preferredSize.y + freeH * c.expectTop, 1e-2);
    }
}

TEST(TextLayoutFallback, MissingFontLogsOnceAndStillLaysOut) {
    Log::ClearRecent();
    auto font = Font::Load("Fonts/NoSuchFont");
    EXPECT_TRUE(font->missing());
    EXPECT_TRUE(Log::RecentContains("Font not found: Fonts/NoSuchFont"));
    Log::ClearRecent();
    EXPECT_EQ(Font::Load("Fonts/NoSuchFont"), font);
    EXPECT_FALSE(Log::RecentContains("Font not found")) << "logged once per path";
    TextLayout l = LayoutText(font, "ab", TextStyle{});
    ASSERT_EQ(l.chars.size(), 2u);
    EXPECT_GT(l.chars[1].box.x, l.chars[0].box.x);
}

// A packaged font has only its path inside the package: it opens through SDL_RWops,
// and every face keeps reading the bytes it was opened on.
TEST(PackagedFont, OpensThroughThePackageAndMeasuresAsTheFile) {
    engine::testing::TempDir package;
    {
        std::ifstream in(kFontFile, std::ios::binary);
        package.Put("Fonts/PackagedFace.ttf", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    package.Put("index", "Fonts/PackagedFace.ttf\n");
    Resources resources;
    resources.UsePackage(package.path());
    Resources::SetCurrent(&resources);
    auto font = Font::Load("Fonts/PackagedFace");
    Resources::SetCurrent(nullptr);
    ASSERT_FALSE(font->missing());
    auto file = Font::LoadFile(kFontFile);
    EXPECT_FLOAT_EQ(font->Ascent(40), file->Ascent(40));
    EXPECT_FLOAT_EQ(font->Metrics(U'W', 40).advance, file->Metrics(U'W', 40).advance);
}

TEST(RichColor, ParsesHexAndNames) {
    Color c;
    EXPECT_TRUE(ParseColor("#336699", c));
    EXPECT_EQ(c, Color::Hex(0x336699));
    EXPECT_TRUE(ParseColor("Yellow", c));
    EXPECT_EQ(c, Color(1, 1, 0, 1));
    for (const char* bad : {"#12345", "#GG0000", "chartreuse", ""}) EXPECT_FALSE(ParseColor(bad, c)) << bad;
}

TEST_F(TextLayoutTest, AnOutlineRimsEveryLetterUnderItsFill) {
    auto video = Video::CreateHeadless({.width = 200, .height = 120});
    ASSERT_TRUE(video);
    style.size = 80;
    style.color = Color::Hex(0xF2B632);
    TextLayout l = LayoutText(font, "II", style);
    const Color wall = Color::Hex(0xF6E3C4), rim = Color::Hex(0x3D2619);
    auto draw = [&](float width) {
        Renderer& r = video->renderer();
        r.Clear(wall);
        DrawTextLayout(r, l, Affine2D::TRS({40, 110}, 0, {1, 1}), Color::White(), {}, {rim, width});
    };
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    };
    // Pixels of the bare letters, and of the wall beside them.
    draw(0);
    std::vector<std::pair<int, int>> fill, beside;
    for (int y = 0; y < 120; ++y) {
        for (int x = 1; x < 199; ++x) {
            const bool here = near(video->ReadPixel(x, y), style.color);
            if (here) fill.push_back({x, y});
            if (!here && near(video->ReadPixel(x, y), wall) && near(video->ReadPixel(x + 2, y), style.color)) {
                beside.push_back({x, y});
            }
        }
    }
    ASSERT_GT(fill.size(), 200u);
    ASSERT_GT(beside.size(), 40u);

    // Each rim is a picture of its own, made at the first frame and kept for the next.
    for (const char* frame : {"first frame", "second frame"}) {
        draw(4);
        int filled = 0, rimmed = 0;
        for (auto [x, y] : fill) filled += near(video->ReadPixel(x, y), style.color);
        for (auto [x, y] : beside) rimmed += near(video->ReadPixel(x, y), rim);
        EXPECT_EQ(filled, int(fill.size())) << frame << ": the fill stays on top of both letters' rims";
        EXPECT_EQ(rimmed, int(beside.size())) << frame << ": the wall beside each letter turns to the rim";
    }
}

TEST_F(TextLayoutTest, AMovingScaleDrawsFromAFewGlyphSizesAndKeepsTheRimOnScreen) {
    auto video = Video::CreateHeadless({.width = 400, .height = 300});
    ASSERT_TRUE(video);
    Renderer& r = video->renderer();
    style.size = 40;
    TextLayout l = LayoutText(font, "W", style);
    const Color rim = Color::Hex(0x3D2619);
    // The width of the ink (rim included) in the row through the letter's middle.
    auto inkWidth = [&](float scale, bool scaling) {
        r.Clear(Color::White());
        DrawTextLayout(r, l, Affine2D::TRS({20, 250}, 0, {scale, scale}), Color(0, 0, 0, 1), {}, {rim, 3}, scaling);
        int y = int(250 - 20 * scale), first = -1, last = -1;
        for (int x = 0; x < 400; ++x) {
            if (video->ReadPixel(x, y).r < 0.5f) (first < 0 ? first : last) = x, last = x;
        }
        return last - first;
    };
    // A title growing from 1x to 2x, a frame at every pixel size it passes.
    const std::size_t before = font->cachedPixelSizeCount();
    for (int px = 40; px <= 80; ++px) inkWidth(px / 40.0f, true);
    EXPECT_LE(font->cachedPixelSizeCount() - before, 7u) << "a sixth of an octave a size, not one a pixel";
    // Drawn from a bigger size scaled down, it is as wide as drawn at its own size.
    for (float scale : {1.1f, 1.3f, 1.7f}) {
        EXPECT_NEAR(inkWidth(scale, true), inkWidth(scale, false), 2) << scale;
    }
    EXPECT_EQ(SnapGlyphSize(40), 41);
    EXPECT_EQ(SnapGlyphSize(8), 8);
    for (float px : {3.5f, 9.f, 41.f, 45.f, 100.f, 511.f}) {
        EXPECT_GE(SnapGlyphSize(px), px);
        EXPECT_LE(SnapGlyphSize(px), std::ceil(px * 1.13f));
    }
}

TEST_F(TextLayoutTest, AScalingTitleKeepsTheGlyphCacheWithinItsBudget) {
    auto video = Video::CreateHeadless({.width = 400, .height = 300});
    ASSERT_TRUE(video);
    Renderer& r = video->renderer();
    const std::size_t budget = font->glyphBudget;
    font->glyphBudget = std::size_t(200) << 10;
    style.size = 10;
    TextLayout l = LayoutText(font, "Level", style);
    // A title growing from 10 to 200 px, a frame at each pixel size, over a steady label.
    TextLayout label = LayoutText(font, "Hint", style);
    std::size_t most = 0;
    for (int px = 10; px <= 200; ++px) {
        r.Clear(Color::White());
        DrawTextLayout(r, label, Affine2D::TRS({10, 20}, 0, {1, 1}), Color::White());
        DrawTextLayout(r, l, Affine2D::TRS({10, 250}, 0, {px / 10.0f, px / 10.0f}), Color::White());
        most = std::max(most, font->cachedGlyphBytes());
    }
    // Over the budget only by what the last two frames drew (a 200 px "Level" is under
    // 1 MB); kept, the sizes passed would be some 40 MB.
    EXPECT_LT(most, font->glyphBudget + (std::size_t(2) << 20));
    EXPECT_LT(font->cachedPixelSizeCount(), 40u) << "the sizes passed are let go";
    EXPECT_LE(font->openSizeCount(), font->cachedPixelSizeCount()) << "and their font handles closed";
    // The label, drawn every frame, keeps its glyphs: the same pictures frame after frame.
    const Glyph* h = font->GetGlyph(r, 'H', 10);
    r.Clear(Color::White());
    DrawTextLayout(r, label, Affine2D::TRS({10, 20}, 0, {1, 1}), Color::White());
    EXPECT_EQ(font->GetGlyph(r, 'H', 10), h);
    font->glyphBudget = budget;
}

// A text whose scale moves (a title waving, a letter flying) is drawn from a few
// glyph sizes while it moves, and at its own size again once it has settled.
TEST(TextScaleInMotion, DrawsFromAFewSizesWhileMovingAndItsOwnOnceSettled) {
    Resources resources{{CRUMBELLE_ASSETS_DIR}};
    Resources::SetCurrent(&resources);
    {
        auto video = Video::CreateHeadless({.width = 400, .height = 300});
        ASSERT_TRUE(video);
        Renderer& r = video->renderer();
        Clock clock;
        Scene scene(clock);
        RectTransform* rt = RectTransform::Create(scene, "title", nullptr);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 60);
        Text* text = rt->gameObject().AddBehaviour<Text>();
        text->SetFont("Fonts/Quicksand-Bold");
        text->fontSize = 40;
        text->SetText("Q");
        text->outline = {Color::Hex(0x3D2619), 3};
        auto font = Font::Load("Fonts/Quicksand-Bold");
        ASSERT_FALSE(font->missing());
        auto frame = [&](float scale) {
            r.Clear(Color::White());
            text->Draw(r, Affine2D::TRS({200, 150}, 0, {scale, scale}), 1);
        };
        frame(1);
        const std::size_t still = font->cachedPixelSizeCount();
        for (int px = 41; px <= 80; ++px) frame(px / 40.0f);
        const std::size_t moving = font->cachedPixelSizeCount() - still;
        EXPECT_LE(moving, 7u) << "not one size a frame";
        for (int k = 0; k < 6; ++k) frame(2);
        EXPECT_EQ(font->cachedPixelSizeCount(), still + moving + 1) << "settled: its exact 80 px";
        // Hidden a while and shown again at another size, it has not moved: its exact 60 px.
        for (int k = 0; k < 3; ++k) r.Clear(Color::White());
        frame(1.5f);
        frame(1.5f);
        EXPECT_EQ(font->cachedPixelSizeCount(), still + moving + 2);
    }
    Font::ClearCache();
    Resources::SetCurrent(nullptr);
}
