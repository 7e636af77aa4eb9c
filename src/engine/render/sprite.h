#pragma once
// A picture by resource path ("Sprites/coin" -> assets/Sprites/coin.svg or .png).
// SVGs are rasterized at the pixel size they are drawn at, rounded up to a size
// bucket (steps of about 19%), and each bucket is cached, so art stays sharp on
// every screen and nothing is re-rasterized every frame. PNGs have one texture at
// their own size. A missing picture logs one line ("Sprite not found: <path>")
// and draws a neutral grey placeholder; it never throws.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Renderer;
class Texture;
namespace image {
struct Pixels;
}

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // Shared per resource path: the same path gives the same Sprite.
    // Extensions tried: ".svg", ".png", then the path as given.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    // A picture from a file name (tests, tools); shared per file name.
    static std::shared_ptr<Sprite> LoadFile(const std::string& fileName);
    // Forgets every shared sprite (tests; the app on shutdown before SDL_Quit).
    static void ClearCache();
    // Lets go of every sprite's rasterized sizes (the system is short of memory);
    // the sprites stay and rasterize again when next drawn. Between frames only.
    static void DropAllTextures();

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& path() const { return path_; }  // resource path or file name
    const std::string& name() const { return name_; }  // last path component, no extension
    bool missing() const { return missing_; }
    bool isVector() const { return vector_; }
    // Size in pixels the picture was authored at (the placeholder: 100 x 100).
    Vec2 naturalSize() const { return naturalSize_; }
    float aspect() const { return naturalSize_.y > 0 ? naturalSize_.x / naturalSize_.y : 1.0f; }

    // The texture for drawing at `pixelSize` screen pixels on `renderer`
    // (rasterized on first use of the bucket). Null when missing or unreadable.
    const Texture* TextureFor(Renderer& renderer, Vec2 pixelSize);
    // A small picture of one colour all over (a backdrop's white square) is drawn as a
    // solid quad of that colour at any size: true with its colour (straight alpha).
    // Found by rasterizing it once at its own size.
    bool FlatColor(Color& color);
    // Opaque all over (but for the rasterizer's rounding at its very edge) at every
    // size rasterized so far, a small raster telling first: drawn at full alpha over
    // the whole screen it hides all under it.
    bool Opaque();
    // The pixel size (larger side) a request of `pixelSize` is rasterized at.
    static int BucketFor(Vec2 pixelSize);
    // How many rasterized sizes are cached right now.
    std::size_t cachedSizeCount() const { return textures_.size(); }

    // Between these, a TextureFor on a renderer that is gathering (Renderer::
    // SetGathering) that would rasterize only notes the picture and returns null;
    // FinishGathering rasterizes every noted picture on worker threads, makes the
    // textures on the calling thread and returns how many it made.
    static void BeginGathering();
    // Bytes of every sprite's rasterized sizes. Past the budget, the sizes unused
    // longest are let go when a frame begins (never one drawn in the frame running):
    // a picture scaled by a tween is rasterized at every bucket it passes.
    static std::size_t TextureBytes();
    static void SetTextureBudget(std::size_t bytes);
    static std::size_t TextureBudget();
    static std::size_t FinishGathering(Renderer& renderer);

private:
    Sprite() = default;
    static std::shared_ptr<Sprite> Make(const std::string& key, const std::string& fileName);

    std::string path_, name_, file_;
    bool missing_ = false;
    bool vector_ = false;
    bool failedLogged_ = false;
    enum class Flat { Unknown, Yes, No } flat_ = Flat::Unknown;
    enum class Opacity { Unknown, Yes, No } opaque_ = Opacity::Unknown;
    Color flatColor_;
    Vec2 naturalSize_{100, 100};
    uint32_t rendererSerial_ = 0;
    struct Raster {
        std::shared_ptr<Texture> texture;  // null: it could not be made (not retried)
        std::size_t bytes = 0;
        uint64_t lastFrame = 0;  // the renderer's frame it was last drawn in
    };
    void DropTextures();
    // At the first picture of a new frame: sizes over the budget go, oldest first.
    static void Trim(uint64_t frame);
    std::map<int, Raster> textures_;  // by bucket (PNG: one entry, key 0)
    // The key and the rasterizing size of a request of `pixelSize`.
    int KeyFor(Vec2 pixelSize, int& width, int& height) const;
    // The texture from decoded pixels (or the failure, logged once) under `key`.
    const Texture* Store(Renderer& renderer, int key, bool decoded, image::Pixels& pixels, const std::string& error);
};

}  // namespace engine
