#pragma once
// The drawing API every pass uses. Coordinates are logical screen pixels with the
// ORIGIN AT THE BOTTOM-LEFT and y UP; the device behind it (SDL or null) converts
// to its own top-left space. A Renderer is made by a Video backend and lives as
// long as it does.
//
// Everything is drawn as triangles: a quad is two, a line is a thin quad, a ring
// or a radial fill is a fan. Textures are straight-alpha RGBA and are multiplied
// by the tint / vertex colour.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Sprite;
class RenderDevice;
class Material;

// Axis-aligned rectangle; (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
    // Zero-size rect at the overlap's corner when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);
};

enum class BlendMode { Alpha, Additive, Multiply, None };

// A picture in the device's memory. Made by Renderer::CreateTexture; safe to keep
// after the renderer is gone (it just stops drawing).
class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // Which renderer made it (Renderer::serial()).
    uint32_t rendererSerial() const { return serial_; }
    // Every pixel fully opaque: drawn untinted it replaces what is under it, so
    // the device may copy it without blending.
    bool opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }

protected:
    Texture(int w, int h, uint32_t serial) : width_(w), height_(h), serial_(serial) {}

private:
    int width_, height_;
    uint32_t serial_;
    bool opaque_ = false;
};

// One corner of a triangle: screen position, colour, texture coordinate
// (0,0 top-left of the picture .. 1,1 bottom-right, as the picture is stored).
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// A textured or solid quad: `rect` in the local space that `transform` maps to
// screen pixels. uvRect picks part of the texture (0..1, top-left origin).
struct Quad {
    const Texture* texture = nullptr;  // null: solid colour
    Affine2D transform;                // local -> screen px (identity: rect is in screen px)
    Rect rect;
    Rect uvRect{0, 0, 1, 1};
    Color tint = Color::White();
    bool flipX = false, flipY = false;
    BlendMode blend = BlendMode::Alpha;
    const Material* material = nullptr;  // optional vertex effect (not owned)
};

class Renderer {
public:
    // `device` is the backend (SDL or null), owned by the caller (the Video).
    Renderer(RenderDevice& device, int logicalWidth, int logicalHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Logical screen size in pixels (the --screen size).
    Vec2 screenSize() const { return {float(width_), float(height_)}; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Unique per renderer made in this process; textures remember it.
    uint32_t serial() const { return serial_; }
    // False for the null twin (draws nothing, rasterizes nothing).
    bool drawsPixels() const;

    // Starts a frame: drops any clip and fills the screen.
    void Clear(Color color);

    // Straight-alpha RGBA pixels, row by row from the top, 4 bytes per pixel (R,G,B,A).
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba);

    // --- Shapes (screen px) ---
    void FillRect(const Rect& rect, Color color, BlendMode blend = BlendMode::Alpha);
    void DrawQuad(const Quad& quad);
    // A picture centred on `position` rotated by `rotationDeg` (counter-clockwise)
    // about the pivot (0..1 of the size; 0.5,0.5 = centre, which then sits at `position`).
    void DrawTexture(const Texture* texture, Vec2 position, Vec2 size, float rotationDeg = 0,
                     Vec2 pivot = {0.5f, 0.5f}, Color tint = Color::White());
    // A sprite at the size it is drawn on screen (rasterized for that size); a
    // missing sprite draws the placeholder. Same layout rules as DrawQuad.
    void DrawSprite(Sprite& sprite, Quad quad);
    // False when the quad lies wholly off the screen.
    bool OnScreen(const Quad& quad) const;
    // Raw triangles; `indices` may be empty (then every 3 vertices make one).
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices = {}, BlendMode blend = BlendMode::Alpha);
    // A segment of `width` px with square ends; colours interpolate from a to b.
    void DrawLine(Vec2 a, Vec2 b, float width, Color colorA, Color colorB);
    void DrawLine(Vec2 a, Vec2 b, float width, Color color) { DrawLine(a, b, width, color, color); }
    // Annulus between the two radii (inner 0: a disc); `segments` 0 picks by size.
    void DrawRing(Vec2 center, float innerRadius, float outerRadius, Color color, int segments = 0);
    // Part of `rect` swept from `startDeg` (0 = up / 12 o'clock) by amount*360,
    // clockwise or not, textured with `texture`'s uv over the rect (null: solid).
    void DrawRadialFill(const Texture* texture, const Rect& rect, float amount, float startDeg,
                        bool clockwise, Color tint, const Affine2D& transform = {});

    // --- Clip (screen px, axis-aligned). Push intersects with the current clip. ---
    void PushClip(const Rect& rect);
    void PopClip();
    bool hasClip() const { return !clips_.empty(); }
    Rect currentClip() const;

    // Draw calls since the last Clear (a cheap counter for benchmarks and tests).
    int drawCalls() const { return drawCalls_; }
    // Frames begun (Clear calls): a cache may let textures go when its first use in
    // a frame sees a new number, as no draw of this frame can hold them yet.
    uint64_t frameNumber() const { return frames_; }
    // While gathering, nothing reaches the screen: a pass drawn so only asks for
    // the pictures it needs (Sprite::FinishGathering rasterizes them at once).
    void SetGathering(bool on) { gathering_ = on; }
    bool gathering() const { return gathering_; }

    RenderDevice& device() { return device_; }

private:
    void ApplyClip();

    RenderDevice& device_;
    int width_, height_;
    uint32_t serial_;
    std::vector<Rect> clips_;
    std::vector<Vertex> scratch_;
    std::vector<int> sequential_;  // 0, 1, 2, ... for triangle lists drawn without indices
    std::vector<Vertex> shapeVertices_;  // kept between rings (particles draw many a frame)
    std::vector<int> shapeIndices_;
    int drawCalls_ = 0;
    uint64_t frames_ = 0;
    bool gathering_ = false;
};

}  // namespace engine
