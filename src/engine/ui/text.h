#pragma once
// A text on the canvas, laid out in its rect by the render layout: font by
// resource path, size, colour, alignment, explicit line breaks and word wrap,
// the rich tags <color=...> and <size=N>, optional auto-size.
//
// Character boxes are given in the own local space (the space of the rect),
// with the line of each character, so effects can follow letters; per-character
// overrides (offset, corner offsets, scale, colour) drive waves and wobbles.
// The layout is redone only when something it depends on changes; a change of
// alpha alone (a fade) reuses it.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    // The font used when none is set ("Fonts/Quicksand-Bold" until changed).
    static const std::string& defaultFont();
    static void SetDefaultFont(std::string resourcePath);
    // Every text's size times this (the player's larger-text choice, 1 when off),
    // where its rect leaves room: a text that would spill grows only as far as it fits.
    static float readingScale();
    static void SetReadingScale(float scale);

    float fontSize = 36;           // canvas units
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;              // word wrap at the rect's width
    bool richText = true;
    float lineSpacing = 1;
    bool autoSize = false;         // shrink (down to minSize) until the text fits the rect
    float minSize = 10;
    float maxSize = 0;             // 0: fontSize
    TextOutline outline;           // a rim around the letters (width in canvas units; 0: none)

    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Resource path of the font ("" for the default).
    const std::string& font() const { return font_; }
    void SetFont(std::string resourcePath) { font_ = std::move(resourcePath); }

    // The layout in text space: the rect's lower-left corner is the origin.
    const TextLayout& layout() const;
    // The size the text was laid out at (fontSize, or smaller with autoSize).
    float resolvedFontSize() const;
    // The text as shown: tags removed, UTF-8.
    std::string shownText() const;
    Vec2 preferredSize() const { return layout().preferredSize; }

    // Characters of shownText (code points, spaces and "\n" included).
    int characterCount() const { return int(layout().chars.size()); }
    // One character with its box and baseline in the own local space.
    CharInfo character(int index) const;
    int lineCount() const { return int(layout().lines.size()); }
    // The four drawn corners of a character in the own local space, with its override.
    std::array<Vec2, 4> CharacterCorners(int index) const;

    // Per-character changes for effects, kept until cleared; text units.
    void SetCharOverride(int index, const CharOverride& change);
    CharOverride charOverride(int index) const;
    void ClearCharOverrides() { overrides_.clear(); }

    void Draw(Renderer& renderer, const Affine2D& toScreen, float groupAlpha) override;

private:
    // Everything but the two strings, which are compared in place so that an
    // unchanged text costs no copies per frame.
    struct Key {
        float size, minSize, maxSize, lineSpacing, width, height, r, g, b, reading;
        HAlign h;
        VAlign v;
        bool wrap, rich, autoSize;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    const std::string& FontPath() const { return font_.empty() ? defaultFont() : font_; }
    Vec2 Origin() const;  // the rect's lower-left corner in local space

    std::string text_, font_;
    mutable Key key_{};
    mutable std::string laidText_, laidFont_;  // what layout_ was made from
    mutable bool laidOut_ = false;
    mutable TextLayout layout_;
    mutable float resolvedSize_ = 0;
    std::vector<CharOverride> overrides_;
    // The scale drawn at last, and the frame it last changed in: a text whose scale
    // moved in the last few frames is drawn from a few glyph sizes, not one a frame.
    float drawnScale_ = 0;
    uint64_t drawnFrame_ = 0, scaleMovedFrame_ = 0;
    bool scaleMoved_ = false;
};

}  // namespace engine
