/*
 * Turns tagged UTF-8 text into positioned characters and draws them as textured quads. Parse
 * strips the tags into one Run per character; LayoutText measures the runs, chooses line starts,
 * then sizes and places the lines, keeping one index for a character in every array.
 * DrawTextLayout takes that result, picks a glyph size from the on-screen scale and emits the rims
 * before the fills. CharCorners repeats the same per-character changes for code that needs the
 * cells and not the pixels.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/render/font.h"

namespace engine {

namespace {

// One decoded character with the size and colour in effect there; `source` is the offset of its
// first byte in the tagged text.
struct Run {
    char32_t ch;
    int source;
    float size;
    Color color;
};

// Works byte by byte; the unsigned cast matters because std::tolower must not be given a negative
// char value.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one matching pair only. The length test keeps a lone quote mark from serving as both
// ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// "40", "40px", "150%", "+10", "-10" relative to `base` (the size outside the tag).
bool ParseSize(std::string_view v, float base, float& out) {
    v = Unquote(v);
    if (v.empty()) return false;
    bool relative = v.front() == '+' || v.front() == '-';
    bool percent = v.back() == '%';
    if (percent) v.remove_suffix(1);
    if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    std::string s(v.front() == '+' ? v.substr(1) : v);
    char* end = nullptr;
    float n = std::strtof(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(n)) return false;
    // Percent is tested first, so it wins over a sign. With base 40, "150%" gives 60, "+10" gives
    // 50 and "-10" gives 30; the clamp below turns "-50" into 0.
    out = percent ? base * n / 100.0f : relative ? base + n : n;
    out = std::max(out, 0.0f);
    return true;
}

// Decodes one UTF-8 sequence at `i`; bad bytes give U+FFFD and advance by one.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length; a stray continuation byte gives 0. For C3 A9 the
    // length is 2, the lead leaves 3, and (3 << 6) | 0x29 makes U+00E9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            // Step past the lead byte only, so the byte that broke the sequence is decoded afresh
            // and a good character there is not lost.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// Keeps separate stacks for colour and size, so the two kinds of tag may overlap without nesting.
// The style's own values sit at the bottom and are never popped, which keeps back() valid.
std::vector<Run> Parse(std::string_view text, const TextStyle& style) {
    std::vector<Run> runs;
    std::vector<Color> colors{style.color};
    std::vector<float> sizes{style.size};
    std::size_t i = 0;
    while (i < text.size()) {
        if (style.richText && text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                std::string lower = Lower(tag);
                bool handled = false;
                if (lower.rfind("color=", 0) == 0) {
                    Color c;
                    if (ParseColor(Unquote(tag.substr(6)), c)) colors.push_back(c), handled = true;
                } else if (lower.rfind("size=", 0) == 0) {
                    float s = 0;
                    if (ParseSize(tag.substr(5), sizes.back(), s)) sizes.push_back(s), handled = true;
                } else if (lower == "/color") {
                    // A closing tag with nothing open changes nothing but still counts as handled,
                    // so it does not show up as text.
                    if (colors.size() > 1) colors.pop_back();
                    handled = true;
                } else if (lower == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                    handled = true;
                }
                // When the tag was not handled, `i` still points at '<', which is decoded below as
                // a plain character; the rest of the tag follows it as text.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        int source = int(i);
        char32_t ch = DecodeAt(text, i);
        // Dropped so that "\r\n" makes a single break. Source offsets still count it, so they can
        // skip a byte here.
        if (ch == '\r') continue;
        runs.push_back({ch, source, sizes.back(), colors.back()});
    }
    return runs;
}

// Spaces a line may break after. U+3000 is the ideographic space; a no-break space is not in the
// list, so it holds words together.
bool IsBreakSpace(char32_t ch) { return ch == ' ' || ch == '\t' || ch == 0x3000; }

}  // namespace

// Writes `out` only on success, so a caller's colour survives a failed parse.
bool ParseColor(std::string_view text, Color& out) {
    text = Unquote(text);
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Both checks are needed: from_chars stops quietly at the first non-hex character, so
        // "#12G456" would otherwise pass as 0x12.
        if (ec != std::errc() || p != hex.data() + hex.size()) return false;
        if (hex.size() == 6) {
            out = Color::Hex(value);
        } else {
            // The low byte is alpha: #FF000080 gives red FF0000 with alpha 128 / 255, about 0.5.
            out = Color::Hex(value >> 8, float(value & 0xFF) / 255.0f);
        }
        return true;
    }
    // Names must be in lower case here, since the text is lowered before it is compared.
    static const std::pair<const char*, unsigned> kNames[] = {
        {"red", 0xFF0000},    {"green", 0x00FF00},  {"blue", 0x0000FF},   {"white", 0xFFFFFF},
        {"black", 0x000000},  {"yellow", 0xFFFF00}, {"orange", 0xFF8000}, {"purple", 0xA020F0},
        {"grey", 0x808080},   {"gray", 0x808080},
    };
    std::string lower = Lower(text);
    for (const auto& [name, rgb] : kNames) {
        if (lower == name) {
            out = Color::Hex(rgb);
            return true;
        }
    }
    return false;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) out.push_back(DecodeAt(text, i));
    return out;
}

// The inverse of DecodeUtf8 for valid text: U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3
// A9.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Works in passes because each needs the whole result of the one before: advances, then line
// starts, then line sizes, and only then positions, as vertical alignment needs the full block
// height.
TextLayout LayoutText(std::shared_ptr<Font> font, std::string_view text, const TextStyle& style) {
    TextLayout out;
    out.font = font;
    std::vector<Run> runs = Parse(text, style);
    const int n = int(runs.size());
    // Stand-in metrics when there is no font at all (same as a missing font's).
    auto metrics = [&](char32_t ch, float size) {
        if (font) return font->Metrics(ch, size);
        bool space = ch == ' ' || ch == '\t' || ch == '\n';
        // At size 40 a letter advances 20, a space or tab 12 and a newline 0.
        return GlyphMetrics{ch == '\n' ? 0 : size * (space ? 0.3f : 0.5f), !space};
    };
    auto ascent = [&](float s) { return font ? font->Ascent(s) : s * 0.8f; };
    // Descent is negative, measured up from the baseline, so a cell's height is ascent minus
    // descent.
    auto descent = [&](float s) { return font ? font->Descent(s) : -s * 0.2f; };
    auto lineHeight = [&](float s) { return font ? font->LineHeight(s) : s * 1.2f; };

    std::vector<float> advance(n);
    std::vector<bool> visible(n);
    for (int i = 0; i < n; ++i) {
        GlyphMetrics m = metrics(runs[i].ch, runs[i].size);
        advance[i] = m.advance;
        visible[i] = m.visible;
        // Kerning goes into the left character's advance, so wrapping, widths and cells all
        // include it. Pairs of different sizes get none.
        if (font && i + 1 < n && runs[i + 1].size == runs[i].size) {
            advance[i] += font->Kerning(runs[i].ch, runs[i + 1].ch, runs[i].size);
        }
    }

    // Line starts: explicit breaks, then greedy word wrap at the area's width.
    std::vector<int> starts{0};
    const bool wrap = style.wrap && style.width > 0;
    float x = 0;
    int lastSpace = -1;
    for (int i = 0; i < n; ++i) {
        char32_t ch = runs[i].ch;
        if (ch == '\n') {
            // The newline stays as the last character of the line it ends. Text that ends in one
            // therefore gets an empty last line.
            starts.push_back(i + 1);
            x = 0;
            lastSpace = -1;
            continue;
        }
        int lineStart = starts.back();
        // Spaces never force a break; they hang past the edge. The small tolerance absorbs
        // rounding, and i > lineStart leaves at least one character on each line, even in an area
        // narrower than a glyph.
        if (wrap && !IsBreakSpace(ch) && x + advance[i] > style.width + 1e-3f && i > lineStart) {
            // Break after the last space, or inside the word if the line has none. With advances
            // of 10 and width 45, "ab cde" overflows at 'd' (40 + 10), breaks at index 3, and 'c'
            // is carried over as x = 10.
            int breakAt = lastSpace >= lineStart ? lastSpace + 1 : i;
            starts.push_back(breakAt);
            x = 0;
            for (int k = breakAt; k < i; ++k) x += advance[k];
            lastSpace = -1;
        }
        if (IsBreakSpace(ch)) lastSpace = i;
        x += advance[i];
    }

    out.plainText.reserve(n);
    out.chars.resize(n);
    const int lineCount = int(starts.size());
    out.lines.resize(lineCount);
    float blockHeight = 0;
    for (int l = 0; l < lineCount; ++l) {
        LineInfo& line = out.lines[l];
        line.firstChar = starts[l];
        line.charCount = (l + 1 < lineCount ? starts[l + 1] : n) - starts[l];
        float maxAscent = 0, maxHeight = 0, pen = 0, ink = 0;
        for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            maxAscent = std::max(maxAscent, ascent(runs[i].size));
            maxHeight = std::max(maxHeight, lineHeight(runs[i].size));
            pen += advance[i];
            // Ink stops at the last character that is not a space, so trailing spaces do not shift
            // centred or right-aligned lines.
            if (runs[i].ch != '\n' && !IsBreakSpace(runs[i].ch)) ink = pen;
        }
        if (line.charCount == 0) {  // empty last line: the size in effect at the end
            // Empty text has no run to ask, so the style's size gives its single line a height.
            float s = n > 0 ? runs[n - 1].size : style.size;
            maxAscent = ascent(s);
            maxHeight = lineHeight(s);
        }
        line.width = ink;
        line.height = maxHeight * style.lineSpacing;
        line.baseline = maxAscent;  // relative to the line's top for now
        blockHeight += line.height;
        out.preferredSize.x = std::max(out.preferredSize.x, ink);
    }
    out.preferredSize.y = blockHeight;

    // `top` is the block's upper edge, as y points up. For height 100 and a block of 40 it is 100,
    // 70 or 40 for top, middle and bottom.
    float top = style.vAlign == VAlign::Top      ? style.height
                : style.vAlign == VAlign::Middle ? (style.height + blockHeight) * 0.5f
                                                 : blockHeight;
    float minX = 0, maxX = 0;
    for (int l = 0; l < lineCount; ++l) {
        LineInfo& line = out.lines[l];
        line.top = top;
        line.baseline = top - line.baseline;
        float startX = style.hAlign == HAlign::Left     ? 0
                       : style.hAlign == HAlign::Center ? (style.width - line.width) * 0.5f
                                                        : style.width - line.width;
        // The first line seeds both extremes; starting from 0 would stretch the bounds to x = 0
        // when no line reaches it.
        if (l == 0) minX = startX, maxX = startX + line.width;
        minX = std::min(minX, startX);
        maxX = std::max(maxX, startX + line.width);
        float pen = startX;
        for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            CharInfo& c = out.chars[i];
            c.ch = runs[i].ch;
            c.line = l;
            c.sourceIndex = runs[i].source;
            c.visible = visible[i];
            c.size = runs[i].size;
            c.color = runs[i].color;
            c.baseline = line.baseline;
            float d = descent(c.size);
            // Invisible characters get a cell too, so the boxes on a line join end to end.
            c.box = {pen, line.baseline + d, advance[i], ascent(c.size) - d};
            pen += advance[i];
        }
        top -= line.height;
    }
    for (const Run& r : runs) out.plainText.push_back(r.ch);
    // After the last line `top` has moved down to the block's lower edge, which is the rectangle's
    // y.
    out.bounds = {minX, top, maxX - minX, blockHeight};
    return out;
}

// Scales about the cell's centre, then adds the offsets unscaled. A cell from x = 0 to 10 at scale
// 2 spans -5 to 15, and an x offset of 3 moves it to -2 to 18.
std::array<Vec2, 4> CharCorners(const CharInfo& info, const CharOverride* ov) {
    const Rect& b = info.box;
    std::array<Vec2, 4> p{Vec2{b.x, b.y}, Vec2{b.x, b.yMax()}, Vec2{b.xMax(), b.yMax()}, Vec2{b.xMax(), b.y}};
    if (!ov) return p;
    Vec2 c = b.center();
    for (int k = 0; k < 4; ++k) p[k] = c + (p[k] - c) * ov->scale + ov->offset + ov->corners[k];
    return p;
}

int SnapGlyphSize(float pixels) {
    constexpr float kSmallest = 8;
    // Written as a negated test so that NaN lands here too and gives 1, as do zero and negative
    // sizes. Small sizes just round up: 5.2 gives 6.
    if (!(pixels > kSmallest)) return std::max(1, int(std::ceil(std::isnan(pixels) ? 1.0f : pixels)));
    // Sixth-octave steps from 8 px: every step at most 12 % above the size drawn.
    pixels = std::min(pixels, 65536.0f);
    // For 10 px, 6 * log2(1.25) is about 1.93, so k is 2 and 8 * 2^(2/6), about 10.08, rounds up
    // to 11. The tiny subtractions keep an exact step where it is: 16 stays 16.
    int k = int(std::ceil(6.0 * std::log2(double(pixels) / kSmallest) - 1e-9));
    return int(std::ceil(kSmallest * std::pow(2.0, k / 6.0) - 1e-6));
}

void DrawTextLayout(Renderer& renderer, const TextLayout& layout, const Affine2D& toScreen, Color tint,
                    std::span<const CharOverride> overrides, const TextOutline& outline, bool scaling) {
    if (!layout.font || layout.font->missing() || !renderer.drawsPixels()) return;
    // Overrides are matched to characters by index, so a list of the wrong length is ignored
    // whole.
    if (!overrides.empty() && overrides.size() != layout.chars.size()) overrides = {};
    // The square root of the area scale stands for one even scale: 2 across and 8 up gives 4. A
    // flattened transform gives 0 and draws nothing.
    const float screenScale = std::sqrt(std::fabs(toScreen.Determinant()));
    if (screenScale <= 0) return;
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The rim is the glyph grown by the outline's radius, in screen px, made once per
    // glyph into its own picture (glyph_rim.h).
    const float rimPx = std::max(0.0f, outline.width) * screenScale;
    // Run once for the rims and once for the fills, so that no rim covers a neighbour's filled
    // glyph.
    auto drawChars = [&](bool rim) {
        for (std::size_t i = 0; i < layout.chars.size(); ++i) {
            const CharInfo& c = layout.chars[i];
            const CharOverride* ov = overrides.empty() ? nullptr : &overrides[i];
            if (!c.visible || c.size <= 0 || (ov && ov->hidden)) continue;
            float scale = ov ? ov->scale : 1.0f;
            const float onScreen = c.size * screenScale * std::fabs(scale);  // px of the size drawn
            const bool snap = scaling || scale != 1.0f;
            int pixelSize = snap ? SnapGlyphSize(onScreen) : std::max(1, int(std::lround(onScreen)));
            const Glyph* g = layout.font->GetGlyph(renderer, c.ch, pixelSize);
            if (!g) continue;
            // Divides by the glyph's own pixel size, so a snapped glyph keeps its size in the
            // text: size 36 from a 41 px glyph gives about 0.88. An override's scale is left out
            // here and applied to the corners below.
            float k = c.size / float(g->pixelSize);  // glyph pixels -> text units
            const Texture* texture = g->texture.get();
            float pad = 0;  // glyph pixels the rim picture reaches beyond the glyph
            int stampSteps = 0;  // no rim picture: the glyph stamped around the circle
            if (rim) {
                // The rim's radius in this glyph's pixels: the same on screen whatever size it was made at.
                const float rimGlyphPx = rimPx * float(g->pixelSize) / std::max(1e-6f, onScreen);
                const GlyphRim* r = layout.font->GetRim(renderer, c.ch, *g, rimGlyphPx);
                if (r) {
                    texture = r->texture.get();
                    pad = float(r->pad);
                } else {
                    // More stamps for a wider rim, to keep its edge round: 4.1 gives 11, and the
                    // count stays within 8 to 32.
                    stampSteps = std::clamp(int(std::ceil(rimGlyphPx * 2.5f)), 8, 32);
                }
            }
            float left = c.box.x + (g->offsetX - pad) * k, topY = c.baseline + (g->ascent + pad) * k;
            float right = left + (g->width + 2 * pad) * k, bottom = topY - (g->height + 2 * pad) * k;
            std::array<Vec2, 4> p{Vec2{left, bottom}, Vec2{left, topY}, Vec2{right, topY}, Vec2{right, bottom}};
            if (ov) {
                // The centre is the cell's, not the glyph's, so the glyph moves just as
                // CharCorners reports.
                Vec2 center = c.box.center();
                for (int q = 0; q < 4; ++q) p[q] = center + (p[q] - center) * scale + ov->offset + ov->corners[q];
            }
            Color col = ov && ov->hasColor ? ov->color : c.color;
            // The character's alpha carries over, so a letter that fades out takes its rim along.
            if (rim) col = outline.color.WithAlpha(outline.color.a * col.a);
            col = {col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a};
            if (col.a <= 0) continue;
            std::array<Vec2, 4> s;
            for (int q = 0; q < 4; ++q) s[q] = toScreen.Apply(p[q]);
            for (int step = 0; step < std::max(1, stampSteps); ++step) {
                Vec2 d;
                if (stampSteps > 0) {
                    const float a = 6.2831853f * float(step) / float(stampSteps);
                    // Added after the mapping to the screen, so the rim has the same width on all
                    // sides even when the text is turned or stretched.
                    d = {rimPx * std::cos(a), rimPx * std::sin(a)};
                }
                // Corners run bottom-left, top-left, top-right, bottom-right; v is 0 at the top
                // edge, and kIndices splits the quad along the diagonal from 0 to 2.
                Vertex v[4] = {{s[0] + d, col, {0, 1}}, {s[1] + d, col, {0, 0}}, {s[2] + d, col, {1, 0}},
                               {s[3] + d, col, {1, 1}}};
                renderer.DrawTriangles(texture, v, kIndices);
            }
        }
    };
    if (rimPx > 0) drawChars(true);
    drawChars(false);
}

}  // namespace engine
