#include "engine/render/sdl/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

// Shares the device's alive flag, so a texture that outlives the device does not destroy an SDL
// texture that went with its renderer.
class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, uint32_t serial, std::shared_ptr<bool> alive)
        : Texture(w, h, serial), texture(t), id(++lastId), alive_(std::move(alive)) {}
    ~SdlTexture() override {
        if (*alive_) SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;
    uint64_t id;  // the layer cache tells textures apart by it: a pointer may be reused
    static inline uint64_t lastId = 0;

private:
    std::shared_ptr<bool> alive_;
};

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// Clamped before scaling so that out-of-range colours cannot wrap: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
Uint8 ToByte(float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : renderer_(renderer), alive_(std::make_shared<bool>(true)) {}

SdlRenderDevice::~SdlRenderDevice() {
    *alive_ = false;  // SDL_DestroyRenderer frees every texture it made
    // The device owns the SDL renderer it was given. Layer and spare textures are freed here too,
    // as they belong to it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Exact equality decides whether a cached layer may stand in for real draws. Textures are compared
// by id, and the texture size and area are left out because they follow from what is compared.
bool SdlRenderDevice::Command::operator==(const Command& o) const {
    if (isClip != o.isClip) return false;
    if (isClip) {
        if (clip.has_value() != o.clip.has_value()) return false;
        return !clip || (clip->x == o.clip->x && clip->y == o.clip->y && clip->w == o.clip->w && clip->h == o.clip->h);
    }
    // SDL_Vertex is floats and bytes without padding, so equal bytes are equal draws.
    return textureId == o.textureId && blend == o.blend && vertices.size() == o.vertices.size() &&
           indices == o.indices &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0;
}

// Draws held back are settled first, since Decide may still need to copy from a layer that is
// dropped here.
void SdlRenderDevice::SetLayerCache(bool on) {
    Flush();
    cacheOn_ = on;
    for (Layer& l : layers_) spare_.push_back(l.texture);
    layers_.clear();
}

// Starts a frame. If some layer has the same clear colour, even the clear is put off, because
// copying that layer would cover it.
void SdlRenderDevice::Clear(Color color) {
    FinishFrame();
    inFrame_ = true;
    clear_ = color;
    matching_ = false;
    for (Layer& l : layers_) {
        // `alive` means the layer still matches so far; `whole` means all its draws have been
        // matched.
        l.alive = cacheOn_ && l.clear == color;
        l.whole = false;
        matching_ = matching_ || l.alive;
    }
    if (!matching_) ClearNow(color);
}

void SdlRenderDevice::ClearNow(Color color) {
    SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba,
                                                        uint32_t rendererSerial) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    // Rows are taken as tightly packed, 4 bytes per pixel. With null pixels the texture is made
    // but not filled.
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, width, height, rendererSerial, alive_);
}

namespace {

// SDL 2.26's software renderer crashes on large textured triangles (a full-screen
// quad with a texture of a few hundred pixels is enough), so textured triangles
// are split until no edge is longer than this many pixels.
constexpr float kMaxTexturedEdge = 160.0f;

constexpr int kQuadOrder[6] = {0, 1, 2, 0, 2, 3};

// Gives the same point whichever end comes first, so triangles that split a shared edge agree on
// it. Colours round up at a half: 10 and 13 give 12.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// Squared to spare a root; AppendSplit compares it with the squared limit, 25600.
float EdgeSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
    float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

// Appends the triangle, split into four at its edge midpoints while it is too big.
void AppendSplit(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
                 const SDL_Vertex& c, int depth) {
    constexpr float kLimit = kMaxTexturedEdge * kMaxTexturedEdge;
    float longest = std::max({EdgeSquared(a, b), EdgeSquared(b, c), EdgeSquared(c, a)});
    // Each split halves every edge: a longest edge of 640 reaches 160 after two rounds, making 16
    // triangles. The depth bound stops huge triangles from growing the list without end, at the
    // cost of longer edges.
    if (longest <= kLimit || depth >= 8) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AppendSplit(out, a, ab, ca, depth + 1);
    AppendSplit(out, ab, b, bc, depth + 1);
    AppendSplit(out, ca, bc, c, depth + 1);
    AppendSplit(out, ab, bc, ca, depth + 1);
}

// An axis-aligned textured quad with one colour, whose texture coordinates follow
// x and y: drawn as a plain copy, which the software renderer blits many times
// faster than two triangles (glyphs, sprites and backgrounds are all such quads).
bool AsPlainCopy(std::span<const SDL_Vertex> v, std::span<const int> indices, int texW, int texH,
                 SDL_Rect& src, SDL_FRect& dst, SDL_RendererFlip& flip) {
    if (v.size() != 4 || indices.size() != 6) return false;
    // With y down, the smallest x + y is the top-left corner of an upright rectangle and the
    // largest the bottom-right.
    const SDL_Vertex* lo = &v[0];
    const SDL_Vertex* hi = &v[0];
    for (const SDL_Vertex& p : v) {
        // A copy can carry only one colour, so a gradient goes to geometry.
        if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
            p.color.a != v[0].color.a)
            return false;
        if (p.position.x + p.position.y < lo->position.x + lo->position.y) lo = &p;
        if (p.position.x + p.position.y > hi->position.x + hi->position.y) hi = &p;
    }
    constexpr float kEps = 0.01f;
    // Every corner must sit on the rectangle spanned by lo and hi, with u following x and v following y.
    for (const SDL_Vertex& p : v) {
        bool xl = std::fabs(p.position.x - lo->position.x) < kEps, xh = std::fabs(p.position.x - hi->position.x) < kEps;
        bool yl = std::fabs(p.position.y - lo->position.y) < kEps, yh = std::fabs(p.position.y - hi->position.y) < kEps;
        if (!(xl || xh) || !(yl || yh)) return false;
        // A corner on the left must have lo's u, one at the top lo's v. A picture turned by 90
        // degrees fails this and is drawn as triangles.
        float u = xl ? lo->tex_coord.x : hi->tex_coord.x, w = yl ? lo->tex_coord.y : hi->tex_coord.y;
        if (std::fabs(p.tex_coord.x - u) > 1e-4f || std::fabs(p.tex_coord.y - w) > 1e-4f) return false;
    }
    float w = hi->position.x - lo->position.x, h = hi->position.y - lo->position.y;
    if (w <= kEps || h <= kEps) return false;
    float u0 = lo->tex_coord.x, u1 = hi->tex_coord.x, v0 = lo->tex_coord.y, v1 = hi->tex_coord.y;
    int flipBits = SDL_FLIP_NONE;
    // A source rect cannot run backwards, so a mirrored range is swapped and the flip puts it
    // back: u from 1 to 0 becomes 0 to 1 with a horizontal flip.
    if (u1 < u0) std::swap(u0, u1), flipBits |= SDL_FLIP_HORIZONTAL;
    if (v1 < v0) std::swap(v0, v1), flipBits |= SDL_FLIP_VERTICAL;
    if (u0 < -1e-4f || v0 < -1e-4f || u1 > 1.0001f || v1 > 1.0001f) return false;  // wrapping: leave to geometry
    // Rounded to whole texels: u from 0.25 to 0.5 of a 256-wide texture gives x 64 and width 64. A
    // part that rounds to nothing is left to geometry.
    src = {int(std::lround(u0 * texW)), int(std::lround(v0 * texH)), int(std::lround((u1 - u0) * texW)),
           int(std::lround((v1 - v0) * texH))};
    if (src.w <= 0 || src.h <= 0) return false;
    dst = {lo->position.x, lo->position.y, w, h};
    flip = SDL_RendererFlip(flipBits);
    return true;
}

}  // namespace

void SdlRenderDevice::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices, BlendMode blend) {
    Command c;
    c.vertices.resize(vertices.size());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        c.vertices[i] = {{v.position.x, v.position.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}};
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    c.area = vertices.empty() ? 0.0f : (x1 - x0) * (y1 - y0);
    c.indices.assign(indices.begin(), indices.end());
    c.blend = blend;
    if (const auto* tex = static_cast<const SdlTexture*>(texture)) {
        c.texture = tex->texture;
        c.textureId = tex->id;
        c.texW = tex->width();
        c.texH = tex->height();
        c.opaque = tex->opaque();
    }
    Take(std::move(c));
}

void SdlRenderDevice::CropToTarget(SDL_Rect& src, SDL_FRect& dst, SDL_RendererFlip flip) const {
    // A scaled copy reaching past the target's edge (a background cropped to cover the
    // screen) is scaled by the software renderer into a temporary picture of its whole
    // size first: the part on the target is copied instead, its source cut to match.
    if (flip != SDL_FLIP_NONE || (src.w == int(dst.w) && src.h == int(dst.h))) return;
    int w = 0, h = 0;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target ? SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0 : SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
        return;
    const float sx = float(src.w) / dst.w, sy = float(src.h) / dst.h;
    auto cut = [](int& s0, int& sw, float& d0, float& dw, float scale, int limit) {
        float lo = std::max(0.0f, -d0), hi = std::max(0.0f, d0 + dw - float(limit));
        if (lo <= 0 && hi <= 0) return;
        // Whole source pixels only: the cut goes to the nearest one, the screen edge stays covered.
        int sLo = int(std::floor(lo * scale)), sHi = int(std::floor(hi * scale));
        if (sLo + sHi >= sw) return;
        s0 += sLo;
        sw -= sLo + sHi;
        d0 += float(sLo) / scale;
        dw -= float(sLo + sHi) / scale;
    };
    cut(src.x, src.w, dst.x, dst.w, sx, w);
    cut(src.y, src.h, dst.y, dst.h, sy, h);
}

bool SdlRenderDevice::CopyQuad(SDL_Texture* t, int texW, int texH, std::span<const SDL_Vertex> v,
                               std::span<const int> indices, BlendMode blend, bool opaque, bool snap) {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_RendererFlip flip;
    if (!AsPlainCopy(v, indices, texW, texH, src, dst, flip)) return false;
    if (snap) {
        // The cells of one mesh meet edge to edge: each edge goes to the nearest pixel
        // line, the same for both cells that share it (a copy's own rounding of its
        // place and size apart leaves a pixel gap between them).
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        const float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    CropToTarget(src, dst, flip);
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return true;  // nothing of it on the target
    const SDL_Color c = v[0].color;
    // An opaque picture at full alpha replaces what is under it: a plain copy, which the
    // software renderer scales straight into the target instead of through a blended copy.
    const bool replaces = opaque && c.a == 255 && blend == BlendMode::Alpha;
    SDL_SetTextureBlendMode(t, replaces ? SDL_BLENDMODE_NONE : ToSdl(blend));
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0.0, nullptr, flip);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void SdlRenderDevice::DrawNow(SDL_Texture* t, int texW, int texH, std::span<const SDL_Vertex> v,
                              std::span<const int> indices, BlendMode blend, bool opaque) {
    if (!t) {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
        SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), indices.data(), int(indices.size()));
        return;
    }
    if (CopyQuad(t, texW, texH, v, indices, blend, opaque)) return;
    // A mesh of axis-aligned quads (a nine-slice panel, a bar's three cells) is as many
    // copies: each two triangles (a, b, c) (a, c, d) of one quad.
    if (indices.size() > 6 && indices.size() % 6 == 0) {
        bool quads = true;
        for (std::size_t i = 0; i < indices.size() && quads; i += 6) {
            const int* q = &indices[i];
            auto same = [&](int x, int y) {
                return x == y || std::memcmp(&v[std::size_t(x)], &v[std::size_t(y)], sizeof(SDL_Vertex)) == 0;
            };
            quads = same(q[3], q[0]) && same(q[4], q[2]);
            if (quads) {
                const SDL_Vertex corners[4] = {v[std::size_t(q[0])], v[std::size_t(q[1])], v[std::size_t(q[2])],
                                               v[std::size_t(q[5])]};
                SDL_Rect src;
                SDL_FRect dst;
                SDL_RendererFlip flip;
                quads = AsPlainCopy(corners, kQuadOrder, texW, texH, src, dst, flip);
            }
        }
        if (quads) {
            for (std::size_t i = 0; i < indices.size(); i += 6) {
                const int* q = &indices[i];
                const SDL_Vertex corners[4] = {v[std::size_t(q[0])], v[std::size_t(q[1])], v[std::size_t(q[2])],
                                               v[std::size_t(q[5])]};
                CopyQuad(t, texW, texH, corners, kQuadOrder, blend, opaque, true);
            }
            return;
        }
    }
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    split_.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        AppendSplit(split_, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], 0);
    }
    SDL_RenderGeometry(renderer_, t, split_.data(), int(split_.size()), nullptr, 0);
}

void SdlRenderDevice::Execute(const Command& c) {
    if (c.isClip)
        ApplyClip(c.clip);
    else
        DrawNow(c.texture, c.texW, c.texH, c.vertices, c.indices, c.blend, c.opaque);
}

// Draws the command, or holds it back while the frame may still equal a layer. With layers of 3
// and 5 draws and a fourth draw that differs, the first is whole and the second drops out, so
// Decide copies 3 draws and executes only the fourth.
void SdlRenderDevice::Take(Command&& c) {
    if (!matching_) {
        Execute(c);
        // Recorded after it is executed, because the move empties it.
        if (inFrame_ && cacheOn_) frame_.push_back(std::move(c));
        return;
    }
    const std::size_t at = frame_.size();
    frame_.push_back(std::move(c));
    bool open = false;
    for (Layer& l : layers_) {
        if (!l.alive) continue;
        if (at < l.draws.size() && frame_[at] == l.draws[at]) {
            // Fully matched, so it has nothing more to compare; a longer layer may still go on
            // matching.
            if (at + 1 == l.draws.size()) l.alive = false, l.whole = true;
        } else {
            l.alive = false;
        }
        open = open || l.alive;
    }
    if (!open) Decide();
}

void SdlRenderDevice::Decide() {
    matching_ = false;
    for (Layer& l : layers_)
        if (l.whole) ++l.wholeFrames;
    std::size_t from = 0;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (it->whole && UseLayer(*it)) {
            ++hits_;
            from = it->draws.size();
            break;
        }
    }
    if (from == 0) ClearNow(clear_);
    // This frame's own draws: those a layer covered are equal to its, and their textures alive.
    for (std::size_t i = from; i < frame_.size(); ++i) Execute(frame_[i]);
}

void SdlRenderDevice::Flush() {
    if (matching_) Decide();
}

std::optional<SDL_Rect> SdlRenderDevice::ClipAfter(const std::vector<Command>& draws, std::size_t count) {
    std::optional<SDL_Rect> clip;
    for (std::size_t i = 0; i < count && i < draws.size(); ++i)
        if (draws[i].isClip) clip = draws[i].clip;
    return clip;
}

bool SdlRenderDevice::UseLayer(Layer& layer) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    int w = 0, h = 0;
    if (target ? SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0
               : SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
        return false;
    auto fits = [&](SDL_Texture* t) {
        int tw = 0, th = 0;
        return t && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h;
    };
    if (layer.texture && !fits(layer.texture)) {
        SDL_DestroyTexture(layer.texture);
        layer.texture = nullptr;
        layer.drawnUpTo = 0;
    }
    // The longest other layer drawn and matched whole this frame begins the same way.
    const Layer* base = nullptr;
    if (layer.drawnUpTo == 0) {
        for (const Layer& l : layers_) {
            if (&l != &layer && l.whole && l.drawnUpTo == l.draws.size() && l.draws.size() < layer.draws.size() &&
                fits(l.texture) && (!base || l.draws.size() > base->draws.size()))
                base = &l;
        }
        if (!base && layer.wholeFrames < kRepeatBeforeDrawing) return false;
    }
    if (!layer.texture) {
        layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer.texture) {
            Log::Warning(std::string("The static-layer cache is off: no target texture (") + SDL_GetError() + ")");
            cacheOn_ = false;
            return false;
        }
        SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
        layer.drawnUpTo = 0;
    }
    if (layer.drawnUpTo < layer.draws.size()) {
        SDL_SetRenderTarget(renderer_, layer.texture);
        ApplyClip(std::nullopt);
        if (layer.drawnUpTo == 0 && base) {
            SDL_RenderCopy(renderer_, base->texture, nullptr, nullptr);
            layer.drawnUpTo = base->draws.size();
        } else if (layer.drawnUpTo == 0) {
            ClearNow(layer.clear);
        }
        // Only what was added since: the texture already holds the picture of the rest.
        ApplyClip(ClipAfter(layer.draws, layer.drawnUpTo));
        for (std::size_t i = layer.drawnUpTo; i < layer.draws.size(); ++i) Execute(frame_[i]);
        SDL_SetRenderTarget(renderer_, target);
        layer.drawnUpTo = layer.draws.size();
    }
    ApplyClip(std::nullopt);
    SDL_RenderCopy(renderer_, layer.texture, nullptr, nullptr);
    ApplyClip(layer.clipAfter);
    return true;
}

void SdlRenderDevice::FinishFrame() {
    if (!inFrame_) return;
    Flush();
    inFrame_ = false;
    // Layers that did not match this frame are stale.
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->whole) {
            ++it;
        } else {
            if (it->texture) spare_.push_back(it->texture);
            it = layers_.erase(it);
        }
    }
    // The draws this frame began with, as the last one did, become a layer when
    // copying it is cheaper than drawing them: at least a screen's worth of pixels.
    std::size_t same = 0;
    while (same < frame_.size() && same < previous_.size() && frame_[same] == previous_[same]) ++same;
    // A clip change at the end may be the next frame's reset (Renderer::Clear drops
    // the clip before it clears): a layer ending with it would never be whole.
    while (same > 0 && frame_[same - 1].isClip) --same;
    bool known = std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.draws.size() == same; });
    if (cacheOn_ && same > 0 && !known) {
        int w = 0, h = 0;
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        if (target)
            SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        else
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        float area = 0;
        for (std::size_t i = 0; i < same; ++i) area += frame_[i].area;
        if (area >= float(w) * float(h)) {
            Layer l;
            l.draws.assign(frame_.begin(), frame_.begin() + std::ptrdiff_t(same));
            l.clear = clear_;
            for (const Command& c : l.draws)
                if (c.isClip) l.clipAfter = c.clip;
            // Kept: the shortest layer that lasts and the newest; one between them goes.
            if (layers_.size() >= 2) {
                auto longer = std::max_element(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
                    return a.draws.size() < b.draws.size();
                });
                if (longer->draws.size() < same && longer->drawnUpTo == longer->draws.size() && longer->texture) {
                    // The new layer extends it (it matched whole, so its draws begin this frame):
                    // its picture is the new one's start, and only what was added is drawn.
                    l.texture = longer->texture;
                    l.drawnUpTo = longer->drawnUpTo;
                } else if (longer->texture) {
                    spare_.push_back(longer->texture);
                }
                layers_.erase(longer);
            }
            if (!l.texture && !spare_.empty()) l.texture = spare_.back(), spare_.pop_back();
            layers_.push_back(std::move(l));
            std::sort(layers_.begin(), layers_.end(),
                      [](const Layer& a, const Layer& b) { return a.draws.size() < b.draws.size(); });
        }
    }
    // One spare target is kept for the next layer; more are let go (10 MB each on a phone screen).
    while (spare_.size() > 1 || (layers_.size() + spare_.size() > 2 && !spare_.empty())) {
        SDL_DestroyTexture(spare_.back());
        spare_.pop_back();
    }
    previous_ = std::move(frame_);
    frame_.clear();
}

// Goes through Take like a draw, so a clip change keeps its place among draws that are held back.
void SdlRenderDevice::SetClip(std::optional<Rect> clip) {
    Command c;
    c.isClip = true;
    if (clip) {
        // Rounded outwards so that partly covered pixels stay visible: x from 10.3 to 20.2 becomes
        // 10 to 21, a width of 11.
        int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
        int x1 = int(std::ceil(clip->xMax())), y1 = int(std::ceil(clip->yMax()));
        // SDL treats an empty clip rect as "no clip"; keep a 1px sliver off-screen instead.
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
        c.clip = r;
    }
    Take(std::move(c));
}

// Null turns clipping off in SDL.
void SdlRenderDevice::ApplyClip(const std::optional<SDL_Rect>& clip) {
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

}  // namespace engine
