#pragma once
// A TrueType font by resource path ("Fonts/Quicksand-Bold" -> .ttf / .otf).
// Layout metrics come from one reference size scaled linearly, so a layout does
// not depend on the screen; glyph pictures are rasterized per whole pixel size
// and cached per (font, pixel size). A missing font logs "Font not found: <path>"
// once and lays out with plain fallback metrics (boxes still advance) and draws
// nothing.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Renderer;
class Texture;

// Metrics of one character at a given size, in the caller's units (size = px).
struct GlyphMetrics {
    float advance = 0;  // pen movement
    bool visible = false;  // has ink (not a space or control character)
};

// A rasterized glyph at `pixelSize`: the texture's left edge sits at pen x +
// offsetX and its top edge at baseline + ascent (all in pixels of that size).
struct Glyph {
    std::shared_ptr<Texture> texture;  // null: nothing to draw (no ink)
    int pixelSize = 0;
    float width = 0, height = 0;       // texture size in pixels
    float offsetX = 0, ascent = 0;
    std::vector<uint8_t> coverage;     // width x height alpha, kept for outline rims
};

// A glyph's outline rim (glyph_rim.h): white with the rim's coverage, `pad`
// pixels larger than the glyph on every side.
struct GlyphRim {
    std::shared_ptr<Texture> texture;
    int pad = 0;
};

class Font {
public:
    // Shared per resource path; extensions tried: ".ttf", ".otf", then as given.
    static std::shared_ptr<Font> Load(std::string_view resourcePath);
    // A font from a file name (tests, tools); shared per file name.
    static std::shared_ptr<Font> LoadFile(const std::string& fileName);
    // Forgets every shared font (tests; the app before shutting SDL down).
    static void ClearCache();
    // Lets go of every shared font's glyph pictures and rims (the system is short of
    // memory); they are made again when next drawn. Between frames only.
    static void DropAllGlyphs();
    // Bytes of glyph pictures kept by every shared font.
    static std::size_t AllGlyphBytes();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    bool missing() const { return missing_; }

    // All for a font `size` px high (em size); descent is negative.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;  // ascent - descent + line gap
    GlyphMetrics Metrics(char32_t ch, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    // The glyph picture at a whole pixel size on `renderer`; null when the font is
    // missing or the character has no ink.
    const Glyph* GetGlyph(Renderer& renderer, char32_t ch, int pixelSize);
    // The rim of `radius` glyph pixels around `glyph` (one of this font's, from
    // GetGlyph), made on first use; the rims kept are bounded (a few MB). Null when
    // it cannot be made: the caller stamps the glyph itself.
    const GlyphRim* GetRim(Renderer& renderer, char32_t ch, const Glyph& glyph, float radius);
    // Sizes with a glyph cache right now (tests).
    std::size_t cachedPixelSizeCount() const { return glyphs_.size(); }
    // Sizes with a rasterizer open right now (tests): never more than have glyphs.
    std::size_t openSizeCount() const;
    // Bytes of glyph pictures kept. A title scaling through its tween makes glyphs
    // at every size it passes: past `glyphBudget` the sizes unused longest are let
    // go when a frame begins (never one drawn in the frame running).
    std::size_t cachedGlyphBytes() const { return glyphBytes_; }
    std::size_t glyphBudget = std::size_t(4) << 20;

    struct Impl;  // the SDL_ttf side

private:
    Font();
    static std::shared_ptr<Font> Make(const std::string& key, const std::string& fileName);

    std::string path_, file_;
    bool missing_ = false;
    std::unique_ptr<Impl> impl_;
    uint32_t rendererSerial_ = 0;
    struct SizeCache {
        std::unordered_map<char32_t, Glyph> glyphs;
        std::size_t bytes = 0;
        uint64_t lastFrame = 0;  // the renderer's frame it was last drawn in
    };
    // At the first glyph of a new frame: sizes (and rims) over the budgets go.
    void Trim(uint64_t frame);
    std::map<int, SizeCache> glyphs_;  // pixel size -> glyphs
    std::size_t glyphBytes_ = 0;
    uint64_t frame_ = 0;
    // (pixel size, character, radius in quarter pixels) -> rim
    std::map<std::tuple<int, char32_t, int>, GlyphRim> rims_;
    std::size_t rimBytes_ = 0;
};

}  // namespace engine
