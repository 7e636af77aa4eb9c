// Font on SDL_ttf: one reference-size face for layout metrics (unhinted, so
// they scale linearly) and one face per pixel size for the glyph pictures.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/glyph_rim.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/sdl/asset_rwops.h"

namespace engine {

namespace {

// Layout numbers are measured once at this size and scaled by size / 128, so an advance of 64 here
// becomes 64 * 24 / 128 = 12 at size 24.
constexpr int kReferenceSize = 128;
constexpr int kMaxPixelSize = 512;

// Keys start with "res:" or "file:", so a resource and a file of the same name stay separate
// entries. The map shares ownership: a font someone still holds outlives ClearCache.
std::unordered_map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}

// Starts SDL_ttf on first need. A failure is logged here, and Make then registers the font as
// missing instead of passing an error up.
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

// Includes the no-break space (0xA0) and the ideographic space (0x3000): these advance the pen but
// never get a picture.
bool IsSpace(char32_t ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == 0xA0 || ch == 0x3000; }

}  // namespace

// Owns the font's bytes and the faces opened on them. The destructor body closes the faces before
// the members go, so no open face is left reading freed data.
struct Font::Impl {
    std::vector<char> data;  // the file, kept for every face opened on it
    TTF_Font* reference = nullptr;
    std::unordered_map<int, TTF_Font*> faces;
    struct Advance {
        int advance;
        bool visible;
    };
    mutable std::unordered_map<char32_t, Advance> advances;  // at the reference size

    ~Impl() {
        CloseAll();
        if (reference) TTF_CloseFont(reference);
    }

    // Each face gets its own stream over the shared bytes. The argument 1 hands the stream to
    // SDL_ttf, which closes it together with the face, so it must not be closed here.
    TTF_Font* Open(int size) const {
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
        return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    }

    TTF_Font* Face(int size) {
        if (auto it = faces.find(size); it != faces.end()) return it->second;
        TTF_Font* f = Open(size);
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // A failed open is stored as null too, so the same size is not tried again until Close or
        // CloseAll removes the entry.
        faces[size] = f;
        return f;
    }

    // A face is some hundreds of KB of SDL_ttf's caches: it goes with its size's glyphs.
    void Close(int size) {
        if (auto it = faces.find(size); it != faces.end()) {
            if (it->second) TTF_CloseFont(it->second);
            faces.erase(it);
        }
    }
    void CloseAll() {
        for (auto& [size, face] : faces) {
            if (face) TTF_CloseFont(face);
        }
        faces.clear();
    }

    // Measures a character once at the reference size and remembers it. Line breaks take no width;
    // a character the font lacks borrows the advance of '?'.
    Advance AdvanceOf(char32_t ch) const {
        if (auto it = advances.find(ch); it != advances.end()) return it->second;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        // Stands only when both metric lookups below fail: 64 of 128, that is half the font size,
        // as wide as a visible character of a missing font.
        Advance a{kReferenceSize / 2, !IsSpace(ch)};
        if (ch == '\n' || ch == '\r') {
            a = {0, false};
        } else if (TTF_GlyphIsProvided32(reference, Uint32(ch)) &&
                   TTF_GlyphMetrics32(reference, Uint32(ch), &minx, &maxx, &miny, &maxy, &adv) == 0) {
            // A glyph whose box has no width counts as invisible even if it is not a known space,
            // so GetGlyph does not try to render it.
            a = {adv, !IsSpace(ch) && maxx > minx};
        } else if (TTF_GlyphMetrics32(reference, '?', &minx, &maxx, &miny, &maxy, &adv) == 0) {
            a = {adv, !IsSpace(ch)};  // drawn as the font's missing-glyph box
        }
        advances[ch] = a;
        return a;
    }
};

Font::Font() = default;
Font::~Font() = default;

// A lookup that finds nothing still goes to Make with an empty name, which caches a missing font
// under this key. Later calls return that one without searching again, until ClearCache.
std::shared_ptr<Font> Font::Load(std::string_view resourcePath) {
    std::string key = "res:" + std::string(resourcePath);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    auto file = Resources::Current().FindFile(resourcePath, {".ttf", ".otf", ""});
    return Make(key, file.value_or(""));
}

std::shared_ptr<Font> Font::LoadFile(const std::string& fileName) {
    std::string key = "file:" + fileName;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    return Make(key, fileName);
}

void Font::ClearCache() { Cache().clear(); }

// Pointers handed out by GetGlyph and GetRim are dead after this. Only fonts still in the cache
// are reached, not ones that outlived ClearCache in someone's hands.
void Font::DropAllGlyphs() {
    for (auto& [key, font] : Cache()) {
        font->glyphs_.clear();
        font->rims_.clear();
        font->glyphBytes_ = 0;
        font->rimBytes_ = 0;
    }
}

// Sums the glyph textures and their coverage; rims are counted apart in rimBytes_ and are not
// included.
std::size_t Font::AllGlyphBytes() {
    std::size_t bytes = 0;
    for (auto& [key, font] : Cache()) bytes += font->glyphBytes_;
    return bytes;
}

// Never returns null. impl_ is set only once the reference face is open, and the metric methods
// take a null impl_ as the sign to use fixed proportions.
std::shared_ptr<Font> Font::Make(const std::string& key, const std::string& fileName) {
    std::shared_ptr<Font> f(new Font());
    // Cuts at the first colon only, so "file:C:/a.ttf" gives "C:/a.ttf".
    f->path_ = key.substr(key.find(':') + 1);
    f->file_ = fileName;
    auto impl = std::make_unique<Impl>();
    bool ok = false;
    if (!fileName.empty() && EnsureTtf()) {
        // Read once through SDL_RWops (an APK's fonts have no file name stdio could open);
        // the bytes stay with the font, as every face's memory RWops reads them while it is open.
        if (auto bytes = ReadAllAndClose(OpenAsset(fileName))) impl->data.assign(bytes->begin(), bytes->end());
        if (!impl->data.empty()) {
            impl->reference = impl->Open(kReferenceSize);
            if (impl->reference) {
                TTF_SetFontHinting(impl->reference, TTF_HINTING_NONE);
                ok = true;
            }
        }
    }
    if (ok) {
        f->impl_ = std::move(impl);
    } else {
        f->missing_ = true;
        Log::Warning("Font not found: " + f->path_ + (fileName.empty() ? "" : " (unreadable file " + fileName + ")"));
    }
    Cache()[key] = f;
    return f;
}

float Font::Ascent(float size) const {
    if (!impl_) return size * 0.8f;
    return float(TTF_FontAscent(impl_->reference)) * size / kReferenceSize;
}

// Negative, as it lies below the baseline; LineHeight relies on that sign when it subtracts it.
float Font::Descent(float size) const {
    if (!impl_) return -size * 0.2f;
    return float(TTF_FontDescent(impl_->reference)) * size / kReferenceSize;
}

// Takes the larger of the font's own line skip and its full height, so a tight skip cannot make
// lines overlap. Ascent 120, descent -30 and skip 140 give 150, which is 75 at size 64.
float Font::LineHeight(float size) const {
    if (!impl_) return size * 1.2f;
    float skip = float(TTF_FontLineSkip(impl_->reference));
    return std::max(skip, float(TTF_FontAscent(impl_->reference) - TTF_FontDescent(impl_->reference))) * size /
           kReferenceSize;
}

GlyphMetrics Font::Metrics(char32_t ch, float size) const {
    if (!impl_) {
        if (ch == '\n' || ch == '\r') return {0, false};
        return {size * (IsSpace(ch) ? 0.3f : 0.5f), !IsSpace(ch)};
    }
    Impl::Advance a = impl_->AdvanceOf(ch);
    return {float(a.advance) * size / kReferenceSize, a.visible};
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!impl_ || left == '\n' || right == '\n') return 0;
    return float(TTF_GetFontKerningSizeGlyphs32(impl_->reference, Uint32(left), Uint32(right))) * size /
           kReferenceSize;
}

std::size_t Font::openSizeCount() const { return impl_ ? impl_->faces.size() : 0; }

// GetGlyph runs this once when it sees a new frame number. It throws out whole pixel sizes, least
// recently used first, until the glyphs fit the budget.
void Font::Trim(uint64_t frame) {
    frame_ = frame;
    while (glyphBytes_ > glyphBudget) {
        auto oldest = glyphs_.end();
        // In frame 10 a size last used in frame 9 stays and one from frame 8 may go. Adding 1 on
        // the left avoids the unsigned wrap that frame - 1 would have at frame 0.
        for (auto it = glyphs_.begin(); it != glyphs_.end(); ++it) {
            // Drawn in this frame or the last one, it stays (text drawn every frame is never made again).
            if (it->second.lastFrame + 1 < frame && (oldest == glyphs_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        }
        // Everything left is in current use, so the total may stay above the budget.
        if (oldest == glyphs_.end()) break;
        glyphBytes_ -= oldest->second.bytes;
        // Its rims go with it (they are made from its coverage).
        std::erase_if(rims_, [&](const auto& r) {
            if (std::get<0>(r.first) != oldest->first) return false;
            if (r.second.texture) rimBytes_ -= std::size_t(r.second.texture->width()) * r.second.texture->height() * 4;
            return true;
        });
        // Close needs the size held in the entry, so it has to come before the erase.
        impl_->Close(oldest->first);
        glyphs_.erase(oldest);
    }
    // A scaling title makes a rim at every size it passes through: past the bound
    // they are all let go, and the ones still drawn are made again.
    constexpr std::size_t kMaxRimBytes = std::size_t(6) << 20;
    if (rimBytes_ > kMaxRimBytes) {
        rims_.clear();
        rimBytes_ = 0;
    }
}

// Null means there is nothing to draw: no face, a null or gathering renderer, an invisible
// character, or a failed render. The pointer leads into the cache and dies when its size is
// trimmed, the glyphs are dropped or another renderer is used.
const Glyph* Font::GetGlyph(Renderer& renderer, char32_t ch, int pixelSize) {
    if (!impl_ || !renderer.drawsPixels() || renderer.gathering()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Textures belong to the renderer that made them, so a different serial empties both caches
    // and resets their byte counts with them.
    if (rendererSerial_ != renderer.serial()) {
        glyphs_.clear();
        impl_->CloseAll();
        rims_.clear();
        rimBytes_ = 0;
        glyphBytes_ = 0;
        rendererSerial_ = renderer.serial();
    }
    // Must run before the reference into glyphs_ is taken below, or trimming could destroy the
    // entry being filled. It also sets frame_, which stamps that entry.
    if (renderer.frameNumber() != frame_) Trim(renderer.frameNumber());
    SizeCache& cache = glyphs_[pixelSize];
    cache.lastFrame = frame_;
    auto& bySize = cache.glyphs;
    // An entry without a texture records that this character has no picture here, which saves
    // another attempt.
    if (auto it = bySize.find(ch); it != bySize.end()) return it->second.texture ? &it->second : nullptr;
    Glyph g;
    g.pixelSize = pixelSize;
    TTF_Font* face = impl_->Face(pixelSize);
    if (face && impl_->AdvanceOf(ch).visible) {
        // Rendered in white, because drawing multiplies the texture by the vertex colour and so
        // one picture serves every text colour.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(face, Uint32(ch), SDL_Color{255, 255, 255, 255});
        if (s) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (rgba) {
                std::vector<uint8_t> px(std::size_t(rgba->w) * rgba->h * 4);
                SDL_LockSurface(rgba);
                // Copied row by row because the surface's pitch may be wider than its pixels,
                // while CreateTexture takes packed rows.
                for (int y = 0; y < rgba->h; ++y) {
                    std::memcpy(px.data() + std::size_t(y) * rgba->w * 4,
                                static_cast<const uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                                std::size_t(rgba->w) * 4);
                }
                SDL_UnlockSurface(rgba);
                g.texture = renderer.CreateTexture(rgba->w, rgba->h, px.data());
                g.coverage.resize(std::size_t(rgba->w) * rgba->h);
                // Keeps the alpha byte of each pixel on the CPU side, as GetRim grows its outline
                // from it.
                for (std::size_t i = 0; i < g.coverage.size(); ++i) g.coverage[i] = px[i * 4 + 3];
                cache.bytes += std::size_t(rgba->w) * rgba->h * 5;  // the texture and the coverage
                glyphBytes_ += std::size_t(rgba->w) * rgba->h * 5;
                g.width = float(rgba->w);
                g.height = float(rgba->h);
                SDL_FreeSurface(rgba);
            }
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(face, Uint32(ch), &minx, &maxx, &miny, &maxy, &adv) == 0) {
            // A minx of -3 shifts the picture 3 px left of the pen; a minx of 4 gives 0, the gap
            // being part of the picture.
            g.offsetX = float(std::min(0, minx));  // the picture starts left of the pen for overhangs
        }
        g.ascent = float(TTF_FontAscent(face));
    }
    auto [it, inserted] = bySize.emplace(ch, std::move(g));
    (void)inserted;
    return it->second.texture ? &it->second : nullptr;
}

// The glyph has to come from this font's current cache; one made for another renderer's serial is
// refused. The rim is a larger white picture whose alpha is the grown coverage.
const GlyphRim* Font::GetRim(Renderer& renderer, char32_t ch, const Glyph& glyph, float radius) {
    if (!glyph.texture || glyph.coverage.empty() || rendererSerial_ != renderer.serial()) return nullptr;
    // Radii are rounded to quarter pixels so that near-equal ones share a rim: 1.3 gives 5
    // quarters, or 1.25 px. Anything smaller still gets one quarter.
    const int quarters = std::max(1, int(std::lround(radius * 4)));
    // The pixel size stands first in the key; Trim matches on that element to drop a size's rims.
    auto key = std::make_tuple(glyph.pixelSize, ch, quarters);
    if (auto it = rims_.find(key); it != rims_.end()) return it->second.texture ? &it->second : nullptr;
    GlyphRim rim;
    const float r = float(quarters) / 4.0f;
    const int w = int(glyph.width), h = int(glyph.height);
    rim.pad = RimPad(r);
    std::vector<uint8_t> cover = GrownRim(glyph.coverage, w, h, r, rim.pad);
    // The pad is added on both sides: a 20 x 30 glyph with pad 2 makes a 24 x 34 picture, and the
    // coverage must have exactly that many entries.
    const int rw = w + 2 * rim.pad, rh = h + 2 * rim.pad;
    std::vector<uint8_t> px(cover.size() * 4, 255);
    for (std::size_t i = 0; i < cover.size(); ++i) px[i * 4 + 3] = cover[i];
    rim.texture = renderer.CreateTexture(rw, rh, px.data());
    rimBytes_ += px.size();
    auto [it, inserted] = rims_.emplace(key, std::move(rim));
    (void)inserted;
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace engine
