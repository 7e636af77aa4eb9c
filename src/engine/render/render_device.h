#pragma once
// The backend under Renderer: SDL's renderer (window or offscreen surface) or the
// null twin. It works in device pixels with a TOP-LEFT origin, y down; Renderer
// does the conversion. Only Video backends and Renderer talk to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/renderer.h"

namespace engine {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual bool drawsPixels() const = 0;
    virtual void Clear(Color color) = 0;
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba,
                                                   uint32_t rendererSerial) = 0;
    // Vertices already in top-left device space; indices never empty.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices, BlendMode blend) = 0;
    // Clip in top-left pixel space; nullopt = none.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    // Draws whatever the device still holds back; called before the picture is
    // shown or read.
    virtual void Flush() {}
    // The static-layer cache (SDL device): on by default.
    virtual void SetLayerCache(bool on) { (void)on; }
    // Frames whose first draws came from the cached layer, since the device was made.
    virtual int layerCacheHits() const { return 0; }
};

// Draws nothing; textures keep their size only.
class NullRenderDevice : public RenderDevice {
public:
    bool drawsPixels() const override { return false; }
    void Clear(Color) override {}
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba,
                                           uint32_t rendererSerial) override;
    void DrawGeometry(const Texture*, std::span<const Vertex>, std::span<const int>, BlendMode) override {}
    void SetClip(std::optional<Rect>) override {}
};

}  // namespace engine
