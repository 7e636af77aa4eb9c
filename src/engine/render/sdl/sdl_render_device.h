#pragma once
// The SDL renderer device: draws through an SDL_Renderer (window or offscreen
// surface). Owns the SDL_Renderer; textures it made stop drawing once it is gone.
//
// The static-layer cache: most of a frame's drawing starts the same way as the
// frame before (the kitchen background, the board between moves, the world
// behind a popup). The device records every frame's draws; the run of draws
// that two frames in a row began with is drawn once into a target texture, and
// while a frame begins with exactly those draws (same textures, vertices,
// colours, blend and clips) that texture is copied instead. The first draw that
// differs ends the match: what was held back is drawn for real, so a change
// anywhere in the layer redraws it. Two layers are kept, a shorter one that
// lasts (the background) under a longer one that changes more often (the
// board on it): a word landing on the board leaves the background's layer in use.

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
    void Flush() override;
    void SetLayerCache(bool on) override;
    int layerCacheHits() const override { return hits_; }


    // One draw or clip change as the device received it.
    struct Command {
        bool isClip = false;
        std::optional<SDL_Rect> clip;
        SDL_Texture* texture = nullptr;
        uint64_t textureId = 0;  // never reused, unlike the pointer
        int texW = 0, texH = 0;
        float area = 0;          // bounding box, px (what drawing it costs, roughly)
        BlendMode blend = BlendMode::Alpha;
        bool opaque = false;     // the texture's pixels all opaque
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool operator==(const Command& o) const;
    };

private:
    void ClearNow(Color color);
    void Execute(const Command& c);
    void DrawNow(SDL_Texture* t, int texW, int texH, std::span<const SDL_Vertex> v, std::span<const int> indices,
                 BlendMode blend, bool opaque);
    // Cuts a scaled copy to the part on the render target.
    void CropToTarget(SDL_Rect& src, SDL_FRect& dst, SDL_RendererFlip flip) const;
    // One axis-aligned textured quad as a plain copy; false when it is no such quad.
    // With snap, its edges go to whole pixels (a cell of a mesh, beside others).
    bool CopyQuad(SDL_Texture* t, int texW, int texH, std::span<const SDL_Vertex> v, std::span<const int> indices,
                  BlendMode blend, bool opaque, bool snap = false);
    void ApplyClip(const std::optional<SDL_Rect>& clip);
    void Take(Command&& c);
    // Ends the holding back: the longest layer that matched whole is copied (drawn
    // into its texture first when new), the rest held back is drawn for real.
    void Decide();
    void FinishFrame();

    struct Layer {
        std::vector<Command> draws;
        Color clear;
        std::optional<SDL_Rect> clipAfter;  // the clip its last draws leave
        SDL_Texture* texture = nullptr;
        std::size_t drawnUpTo = 0;  // the texture holds the picture of draws [0, drawnUpTo)
        int wholeFrames = 0;        // frames it matched to its end, in a row
        bool alive = false, whole = false;  // this frame: still matching / matched to its end
    };
    // A layer drawn from nothing is made only once it matched this many frames in a
    // row (a popup's growing world lives a frame or two); one that extends a layer
    // already drawn starts from that layer's picture and is made at once.
    static constexpr int kRepeatBeforeDrawing = 2;
    static std::optional<SDL_Rect> ClipAfter(const std::vector<Command>& draws, std::size_t count);
    bool UseLayer(Layer& layer);
    SDL_Renderer* renderer_;
    std::shared_ptr<bool> alive_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> split_;  // textured triangles after splitting

    bool cacheOn_ = true;
    bool inFrame_ = false;
    Color clear_;
    std::vector<Command> frame_, previous_;  // this frame's draws, the last frame's
    std::vector<Layer> layers_;            // shortest first, at most two
    std::vector<SDL_Texture*> spare_;      // textures of dropped layers, for the next ones
    bool matching_ = false;  // this frame's draws so far are held back (some layer may still match)
    int hits_ = 0;
};

SDL_Color ToSdlColor(Color c);

}  // namespace engine
