#pragma once
// The SDL renderer device: draws through an SDL_Renderer (window or offscreen
// surface). Owns the SDL_Renderer; textures it made stop drawing once it is gone.

#include <SDL.h>

#include <memory>

#include "engine/render/render_device.h"

namespace engine {

class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);  // takes ownership
    ~SdlRenderDevice() override;

    SDL_Renderer* sdl() const { return renderer_; }

    bool drawsPixels() const override { return true; }
    void Clear(Color color) override;
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba,
                                           uint32_t rendererSerial) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      BlendMode blend) override;
    void SetClip(std::optional<Rect> clip) override;

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<bool> alive_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> split_;  // textured triangles after splitting
};

SDL_Color ToSdlColor(Color c);

}  // namespace engine
