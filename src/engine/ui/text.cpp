/*
 * Lays out a string inside the object's rect and draws it, reusing the layout until something it
 * depends on changes. The size, plain text and character queries and Draw go through layout(), so
 * they agree on the current state. Layout coordinates start at the rect's lower-left corner, and
 * Origin shifts them into local space. Alpha and character overrides stay out of the cached layout
 * and are applied on top. The default font path and the reading scale are shared by all texts.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::string& DefaultFontPath() {
    // Built on first use, so code running during static initialisation can already call it.
    static std::string path = "Fonts/Quicksand-Bold";
    return path;
}
float gReadingScale = 1;
}  // namespace

float Text::readingScale() { return gReadingScale; }
// Zero, negative and NaN all fall back to 1. The scale is part of the key, so existing texts lay
// themselves out again when next queried.
void Text::SetReadingScale(float scale) { gReadingScale = scale > 0 ? scale : 1; }

const std::string& Text::defaultFont() { return DefaultFontPath(); }
void Text::SetDefaultFont(std::string resourcePath) { DefaultFontPath() = std::move(resourcePath); }

Vec2 Text::Origin() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect().min() : Vec2{};
}

// Holds the layout inputs apart from the string and the font path, which are compared separately.
// Alpha is left out so that a fade does not force a new layout.
Text::Key Text::CurrentKey() const {
    RectTransform* rt = rectTransform();
    Vec2 size = rt ? rt->rect().size() : Vec2{};
    Color c = color();
    return {fontSize, minSize, maxSize, lineSpacing,
            size.x, size.y, c.r, c.g, c.b, gReadingScale, hAlign, vAlign, wrap, richText, autoSize};
}

// The returned reference is to the cache, so its contents change when a later call finds different
// inputs.
const TextLayout& Text::layout() const {
    Key key = CurrentKey();
    const std::string& fontPath = FontPath();
    if (laidOut_ && key == key_ && text_ == laidText_ && fontPath == laidFont_) return layout_;
    key_ = key;
    laidText_ = text_;
    laidFont_ = fontPath;
    laidOut_ = true;
    std::shared_ptr<Font> font = Font::Load(fontPath);
    TextStyle style;
    style.color = {key.r, key.g, key.b, 1};  // alpha comes at draw time
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.width = key.width;
    style.height = key.height;
    // Without a RectTransform the width is 0, so the text stays unwrapped.
    style.wrap = wrap && key.width > 0;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    auto layoutAt = [&](float size) {
        style.size = size;
        return LayoutText(font, text_, style);
    };
    const bool boxed = key.width > 0 && key.height > 0;
    auto fits = [&](const TextLayout& l) {
        return l.preferredSize.x <= key.width + 0.01f && l.preferredSize.y <= key.height + 0.01f;
    };
    // Largest size in [lo, hi] whose layout fits, to a tenth of a unit (lo when none does).
    auto largestFitting = [&](float lo, float hi) {
        // Halves the range, so 10..40 takes nine steps to get below 0.1. `lo` moves only to sizes
        // that fit, but its starting value is not tested here.
        for (int i = 0; i < 12 && hi - lo > 0.1f; ++i) {
            float mid = (lo + hi) * 0.5f;
            if (fits(layoutAt(mid))) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        return lo;
    };
    // A positive maxSize replaces fontSize even with autoSize off.
    const float asMade = maxSize > 0 ? maxSize : fontSize;
    float hi = asMade * key.reading;
    resolvedSize_ = hi;
    layout_ = layoutAt(hi);
    if (!boxed || fits(layout_)) return layout_;
    if (autoSize) {
        // If minSize exceeds `hi`, both ends become `hi` and the search returns it unchanged.
        resolvedSize_ = largestFitting(std::min(minSize, hi), hi);
    } else if (key.reading > 1) {
        // Larger reading text never makes a text spill that fitted as made.
        resolvedSize_ = fits(layoutAt(asMade)) ? largestFitting(asMade, hi) : asMade;
    } else {
        // No shrinking was asked for, so the text may spill over its box at full size.
        return layout_;
    }
    // The search measured temporary layouts, so the chosen size has to be laid out once more.
    layout_ = layoutAt(resolvedSize_);
    return layout_;
}

float Text::resolvedFontSize() const {
    layout();
    return resolvedSize_;
}

std::string Text::shownText() const { return EncodeUtf8(layout().plainText); }

CharInfo Text::character(int index) const {
    const TextLayout& l = layout();
    if (index < 0 || index >= int(l.chars.size())) return {};
    CharInfo c = l.chars[std::size_t(index)];
    Vec2 o = Origin();
    c.box.x += o.x;
    c.box.y += o.y;
    c.baseline += o.y;
    return c;
}

std::array<Vec2, 4> Text::CharacterCorners(int index) const {
    const TextLayout& l = layout();
    if (index < 0 || index >= int(l.chars.size())) return {};
    const CharOverride* ov = std::size_t(index) < overrides_.size() ? &overrides_[std::size_t(index)] : nullptr;
    auto corners = CharCorners(l.chars[std::size_t(index)], ov);
    Vec2 o = Origin();
    for (Vec2& p : corners) p += o;
    return corners;
}

// Gaps below `index` are filled with default overrides. An index past the current text is
// accepted, but is dropped at the next draw that reaches the resize.
void Text::SetCharOverride(int index, const CharOverride& change) {
    if (index < 0) return;
    if (std::size_t(index) >= overrides_.size()) overrides_.resize(std::size_t(index) + 1);
    overrides_[std::size_t(index)] = change;
}

CharOverride Text::charOverride(int index) const {
    return index >= 0 && std::size_t(index) < overrides_.size() ? overrides_[std::size_t(index)] : CharOverride{};
}

void Text::Draw(Renderer& renderer, const Affine2D& toScreen, float groupAlpha) {
    Color t = tint();
    // The layout carries only the colour's red, green and blue, so its alpha joins here.
    Color tintColor{t.r, t.g, t.b, t.a * color().a * groupAlpha};
    if (tintColor.a <= 0 || text_.empty()) return;
    const TextLayout& l = layout();
    Vec2 o = Origin();
    Affine2D m = toScreen * Affine2D::TRS(o, 0, {1, 1});
    // The square root of the area factor gives one scale for uneven stretching too: 4 by 1 counts
    // as 2.
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    const uint64_t frame = renderer.frameNumber();
    // Moved since the frame before (a text shown again at another size has not moved).
    if (drawnScale_ > 0 && frame <= drawnFrame_ + 1 && std::fabs(scale - drawnScale_) > 1e-4f * drawnScale_) {
        scaleMoved_ = true;
        scaleMovedFrame_ = frame;
    }
    drawnScale_ = scale;
    drawnFrame_ = frame;
    // Settled for a few frames, it is drawn at its exact size again.
    constexpr uint64_t kSettleFrames = 3;
    // (A frame number below the last move's: another renderer, counting from 0.)
    if (scaleMoved_ && (frame > scaleMovedFrame_ + kSettleFrames || frame < scaleMovedFrame_)) scaleMoved_ = false;
    if (overrides_.empty()) {
        DrawTextLayout(renderer, l, m, tintColor, {}, outline, scaleMoved_);
        return;
    }
    // Matches the overrides to the characters now laid out, so those past the end of a shortened
    // text do not return when it grows again.
    overrides_.resize(l.chars.size());
    DrawTextLayout(renderer, l, m, tintColor, overrides_, outline, scaleMoved_);
}

}  // namespace engine
