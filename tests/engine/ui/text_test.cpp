/*
 * Checks how a text behaviour lays out, wraps and sizes its characters inside a rect, and what the
 * UI query reports for it. The tests build a text with MakeText, change its public fields directly
 * and read the layout back through its getters. No frame is stepped in between, so each getter has
 * to answer for the fields as they stand at that moment. The reading scale is set through static
 * calls and outlives a single text, so the test that changes it also puts it back.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class TextFixture : public UiFixture {
protected:
    // The rect is centred on the canvas, so in its own space a size of {400, 300} runs from -200
    // to 200 across and from -150 to 150 up. The expected numbers below rest on that.
    Text* MakeText(const std::string& name, Vec2 size, const std::string& s) {
        RectTransform* rt = RectTransform::Create(*scene, name, root());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Text* t = rt->gameObject().AddBehaviour<Text>();
        t->SetText(s);
        return t;
    }
};

TEST_F(TextFixture, CharactersAreBoxedInTheRectsSpaceWithTheirLines) {
    Text* t = MakeText("title", {400, 300}, "ab<color=red>c</color>\nde");
    EXPECT_EQ(t->shownText(), "abc\nde");
    ASSERT_EQ(t->characterCount(), 6);
    EXPECT_EQ(t->lineCount(), 2);

    // The line break takes an index of its own: a, b, c are 0 to 2, "\n" is 3, and d is 4.
    CharInfo a = t->character(0), c = t->character(2), d = t->character(4);
    EXPECT_NEAR(a.box.x, -200, 1e-3f);  // left aligned at the rect's left edge
    EXPECT_LE(a.box.yMax(), 150 + 1e-3f);
    EXPECT_GT(a.box.yMax(), 150 - t->fontSize * 1.5f);  // top aligned
    EXPECT_EQ(c.color, Color(1, 0, 0, 1));
    EXPECT_EQ(d.line, 1);
    EXPECT_LT(d.box.y, a.box.y);
    EXPECT_NEAR(d.box.x, -200, 1e-3f);

    t->hAlign = HAlign::Right;
    EXPECT_NEAR(t->character(3).box.x, -200 + 400 - t->character(3).box.width, 0.5f);  // the "\n" ends line 0
}

TEST_F(TextFixture, WrapsInTheRectAndAutoSizesToFit) {
    Text* t = MakeText("message", {300, 80}, "a few words that will not fit on one line");
    t->fontSize = 40;
    EXPECT_GT(t->lineCount(), 1);
    EXPECT_LE(t->preferredSize().x, 300 + 0.01f);
    int line = 0;
    for (int i = 0; i < t->characterCount(); ++i) {
        EXPECT_GE(t->character(i).line, line);  // lines only go down
        line = t->character(i).line;
    }

    // With auto-size on, the font size of 40 set above becomes the upper bound and minSize the
    // lower one.
    t->autoSize = true;
    EXPECT_LT(t->resolvedFontSize(), 40);
    EXPECT_GE(t->resolvedFontSize(), t->minSize);
    EXPECT_LE(t->preferredSize().y, 80 + 0.01f);

    t->SetText("ok");
    EXPECT_FLOAT_EQ(t->resolvedFontSize(), 40);  // fits at full size again
}

// The larger-text choice grows a text by its factor where the rect has room, only
// as far as it fits where it has not, and never makes spill a text that fitted.
TEST_F(TextFixture, ReadingScaleGrowsTextsOnlyAsFarAsTheirRectAllows) {
    struct Case {
        const char* what;
        Vec2 box;
        const char* text;
        bool autoSize;
        float lowest, highest;  // the resolved size, for a font size of 40 at a reading scale of 1.3
    } cases[] = {
        {"room to spare", {600, 200}, "ok", false, 52, 52},
        {"room for a little", {600, 58}, "one line", false, 40.5f, 51.9f},
        {"spilling as made", {60, 30}, "far too long for this", false, 40, 40},
        {"auto-size with room", {600, 200}, "ok", true, 52, 52},
        {"auto-size that must shrink", {120, 40}, "far too long for this", true, 0, 39.9f},
        {"no rect to keep to", {0, 0}, "free", false, 52, 52},
    };
    // Restores the scale however the test is left, so that later tests do not inherit 1.3.
    struct ScaleBack {
        ~ScaleBack() { Text::SetReadingScale(1); }
    } back;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text* t = MakeText(c.what, c.box, c.text);
        t->fontSize = 40;
        // Without wrapping a long text spills sideways, which lets a box be too narrow as well as
        // too low.
        t->wrap = false;
        t->autoSize = c.autoSize;
        Text::SetReadingScale(1);
        const float asMade = t->resolvedFontSize();
        // A box of zero width counts as fitting here, but the check after scaling leaves it out,
        // having no edge to compare with.
        const bool fittedAsMade = c.box.x <= 0 || (t->preferredSize().x <= c.box.x + 0.01f &&
                                                  t->preferredSize().y <= c.box.y + 0.01f);
        Text::SetReadingScale(1.3f);
        EXPECT_GE(t->resolvedFontSize(), c.lowest);
        EXPECT_LE(t->resolvedFontSize(), c.highest);
        EXPECT_GE(t->resolvedFontSize(), c.autoSize ? 0 : asMade);
        if (fittedAsMade && c.box.x > 0) {
            EXPECT_LE(t->preferredSize().x, c.box.x + 0.01f);
            EXPECT_LE(t->preferredSize().y, c.box.y + 0.01f);
        }
        Text::SetReadingScale(1);
        EXPECT_FLOAT_EQ(t->resolvedFontSize(), asMade) << "back to its size as made";
    }
}

TEST_F(TextFixture, DumpShowsTheTextWithoutTags) {
    MakeText("coinCounter", {200, 80}, "<size=50>1</size>250");
    auto list = UiQuery::Describe(*scene);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].hasText);
    EXPECT_EQ(list[1].text, "1250");
    EXPECT_EQ(list[1].kind, "Text");
    EXPECT_FALSE(UiQuery::BlocksPoint(*scene, {540, 1170}));  // texts let touches through by default
}

}  // namespace
}  // namespace engine::testing
