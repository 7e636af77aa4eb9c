#include "engine/render/sdl/sdl_render_device.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, uint32_t serial, std::shared_ptr<bool> alive)
        : Texture(w, h, serial), texture(t), alive_(std::move(alive)) {}
    ~SdlTexture() override {
        if (*alive_) SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;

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

Uint8 ToByte(float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : renderer_(renderer), alive_(std::make_shared<bool>(true)) {}

SdlRenderDevice::~SdlRenderDevice() {
    *alive_ = false;  // SDL_DestroyRenderer frees every texture it made
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderDevice::Clear(Color color) {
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
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, width, height, rendererSerial, alive_);
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices, BlendMode blend) {
    vertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        vertices_[i] = {{v.position.x, v.position.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = texture ? static_cast<const SdlTexture*>(texture)->texture : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    SDL_RenderGeometry(renderer_, t, vertices_.data(), int(vertices_.size()), indices.data(), int(indices.size()));
}

void SdlRenderDevice::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
    int x1 = int(std::ceil(clip->xMax())), y1 = int(std::ceil(clip->yMax()));
    // SDL treats an empty clip rect as "no clip"; keep a 1px sliver off-screen instead.
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
