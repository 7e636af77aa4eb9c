#pragma once
// Lays out a string: size, colour, alignment, explicit "\n" and word wrap, and the
// rich-text tags <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green,
// blue, white, black, yellow, orange, purple, grey) and <size=N>, each closed by
// </color> / </size> or left open to the end. Unknown tags are kept as text.
//
// Text space: x right, y up, the layout area is [0, width] x [0, height] with its
// lower-left corner at the origin. Horizontal alignment places each line in
// [0, width] (width 0 centres lines on x = 0, right-aligns them to end at 0);
// vertical alignment places the block in [0, height] the same way.
// chars has one entry per code point of the text with its tags removed,
// "\n" and spaces included (not visible), so chars[i] matches plainText[i].

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Font;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 36;              // font size in text units (px when drawn unscaled)
    Color color = Color::White();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float width = 0, height = 0;  // the layout area
    bool wrap = false;            // word wrap at `width` (needs width > 0)
    bool richText = true;         // parse the tags
    float lineSpacing = 1.0f;     // multiplies each line's height
};

struct CharInfo {
    char32_t ch = 0;
    int line = 0;           // 0-based line index
    int sourceIndex = 0;    // byte offset of the character in the original string
    bool visible = false;   // has ink (false for spaces and "\n")
    float size = 0;         // font size in effect
    Color color;            // colour in effect
    Rect box;               // cell: pen x .. + advance, descent .. ascent around the baseline
    float baseline = 0;     // y of the line's baseline
    Vec2 center() const { return box.center(); }
};

struct LineInfo {
    int firstChar = 0, charCount = 0;
    float width = 0;        // ink advance without trailing spaces
    float height = 0;       // line cell height (tallest size on it, times lineSpacing)
    float baseline = 0, top = 0;
};

struct TextLayout {
    std::u32string plainText;  // the text without tags
    std::vector<CharInfo> chars;
    std::vector<LineInfo> lines;
    Rect bounds;               // around every line cell
    // Width and height the text wants unwrapped-or-wrapped (max line width, sum of lines).
    Vec2 preferredSize;
    std::shared_ptr<Font> font;
};

// Per-character drawing changes (wave, wobble): all in text units.
struct CharOverride {
    Vec2 offset;                       // moves the whole character
    std::array<Vec2, 4> corners{};     // extra per corner: bottom-left, top-left, top-right, bottom-right
    float scale = 1;                   // about the box centre
    bool hasColor = false;
    Color color;                       // replaces the character's colour when hasColor
    bool hidden = false;
};

// Lays out `text` with `font` (null or missing: fallback metrics).
TextLayout LayoutText(std::shared_ptr<Font> font, std::string_view text, const TextStyle& style);

// A rim drawn behind every glyph, so a letter reads on light and dark ground alike.
struct TextOutline {
    Color color{0, 0, 0, 1};  // its alpha is multiplied by each character's
    float width = 0;               // text units; 0: none
};

// Draws a layout: `toScreen` maps text space to screen px; every character's
// colour is multiplied by `tint`; `overrides` (empty, or one per char) adjusts
// characters; `outline` rims them all before any is filled. Glyphs are
// rasterized at the size they appear on screen; with `scaling` (the text's scale
// is in motion), and for characters an override scales, at the next size of a
// few steps per octave (SnapGlyphSize) drawn scaled, so a tween does not make a
// glyph and a rim at every size it passes.
void DrawTextLayout(Renderer& renderer, const TextLayout& layout, const Affine2D& toScreen, Color tint = Color::White(),
                    std::span<const CharOverride> overrides = {}, const TextOutline& outline = {},
                    bool scaling = false);

// The glyph size a moving text of `pixels` px is rasterized at: the next of the
// steps of a sixth of an octave (8, 9, 10, 11, 13, 14, 16, ...), never smaller.
int SnapGlyphSize(float pixels);

// The four corners of a character's cell in text space (bl, tl, tr, br) after
// `ov` (scale about the centre, offset, corner offsets). Effect code reads the
// corners' x from these; DrawTextLayout applies the same changes to the glyph.
std::array<Vec2, 4> CharCorners(const CharInfo& info, const CharOverride* ov = nullptr);

// UTF-8 helpers shared with the UI.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Parses "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
bool ParseColor(std::string_view text, Color& out);

}  // namespace engine
