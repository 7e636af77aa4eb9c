/*
 * Turns quads, sprites, lines, rings and radial fills into triangles in logical pixels with a
 * bottom-left origin. The shapes all end in DrawTriangles, which drops what cannot show, flips y
 * into the device's top-left space and hands a copy to the RenderDevice. Clips form a stack whose
 * top is already cut by those below it, and each push or pop sends the new top to the device.
 * Clear starts a frame: it empties that stack, resets the draw-call count and advances the frame
 * number.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

// Each renderer takes the next value and stamps its textures with it, so DrawTriangles can tell
// whose texture it was given.
std::atomic<uint32_t> gNextSerial{1};

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The placeholder for a missing picture: a grey card with a lighter inner panel,
// visible on any background and never mistaken for real art.
void DrawPlaceholder(Renderer& r, const Quad& q) {
    Quad outer = q;
    outer.texture = nullptr;
    outer.material = nullptr;
    outer.tint = Color(0.55f, 0.55f, 0.55f, 0.9f * q.tint.a);
    r.DrawQuad(outer);
    Quad inner = outer;
    // 15% of the shorter side, so the border is equally wide all round: a 100 x 40 card gets 6 px
    // and an inner panel of 88 x 28.
    float inset = std::min(std::fabs(q.rect.width), std::fabs(q.rect.height)) * 0.15f;
    inner.rect = {q.rect.x + inset, q.rect.y + inset, q.rect.width - 2 * inset, q.rect.height - 2 * inset};
    inner.tint = Color(0.75f, 0.75f, 0.75f, 0.9f * q.tint.a);
    r.DrawQuad(inner);
}

}  // namespace

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that do not meet give a zero size, never a negative one: x 0..10 against 20..30 yields
    // x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Renderer::Renderer(RenderDevice& device, int logicalWidth, int logicalHeight)
    : device_(device), width_(logicalWidth), height_(logicalHeight), serial_(gNextSerial++) {}

Renderer::~Renderer() = default;

bool Renderer::drawsPixels() const { return device_.drawsPixels(); }

void Renderer::Clear(Color color) {
    clips_.clear();
    device_.SetClip(std::nullopt);
    device_.Clear(color);
    drawCalls_ = 0;
    ++frames_;
}

std::shared_ptr<Texture> Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    return device_.CreateTexture(width, height, rgba, serial_);
}

void Renderer::FillRect(const Rect& rect, Color color, BlendMode blend) {
    Quad q;
    q.rect = rect;
    q.tint = color;
    q.blend = blend;
    DrawQuad(q);
}

void Renderer::DrawQuad(const Quad& q) {
    // With BlendMode::None a fully transparent quad still goes through, since it is not blended
    // over what is there.
    if (q.tint.a <= 0 && q.blend != BlendMode::None) return;
    float u0 = q.uvRect.x, v0 = q.uvRect.y, u1 = q.uvRect.xMax(), v1 = q.uvRect.yMax();
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);
    const Rect& r = q.rect;
    // bl, tl, tr, br; uv has a top-left origin, the picture's top is at y max.
    Vertex v[4] = {
        {q.transform.Apply({r.x, r.y}), q.tint, {u0, v1}},
        {q.transform.Apply({r.x, r.yMax()}), q.tint, {u0, v0}},
        {q.transform.Apply({r.xMax(), r.yMax()}), q.tint, {u1, v0}},
        {q.transform.Apply({r.xMax(), r.y}), q.tint, {u1, v1}},
    };
    // The effect runs on corners already transformed, so it works in screen px; it may move them
    // or change their colours before they are drawn.
    if (q.material && q.material->hasEffect()) {
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (const Vertex& p : v) {
            x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
            y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
        }
        q.material->Apply(v, Rect{x0, y0, x1 - x0, y1 - y0});
    }
    DrawTriangles(q.texture, v, kQuadIndices, q.blend);
}

void Renderer::DrawTexture(const Texture* texture, Vec2 position, Vec2 size, float rotationDeg, Vec2 pivot,
                           Color tint) {
    Quad q;
    q.texture = texture;
    q.transform = Affine2D::TRS(position, rotationDeg, {1, 1});
    // Places the pivot at the local origin, which the transform rotates about and moves to
    // `position`: pivot (0.5, 0.5) with size 40 x 20 gives a rect from (-20, -10).
    q.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    q.tint = tint;
    DrawQuad(q);
}

// Tests the box around the transformed corners, so a rotated quad just outside a screen corner can
// still count as on screen. Material effects and the clip are not considered.
bool Renderer::OnScreen(const Quad& q) const {
    const Rect& r = q.rect;
    const Vec2 c[4] = {q.transform.Apply({r.x, r.y}), q.transform.Apply({r.x, r.yMax()}),
                       q.transform.Apply({r.xMax(), r.yMax()}), q.transform.Apply({r.xMax(), r.y})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // NaN corners fail every comparison and count as on screen: drawn as before.
    return !(x1 < 0 || y1 < 0 || x0 > float(width_) || y0 > float(height_));
}

void Renderer::DrawSprite(Sprite& sprite, Quad quad) {
    if (!drawsPixels()) return;
    if (sprite.missing()) {
        DrawPlaceholder(*this, quad);
        return;
    }
    if (Color flat; sprite.FlatColor(flat)) {  // the same look without a picture the draw's size
        quad.texture = nullptr;
        quad.tint = {quad.tint.r * flat.r, quad.tint.g * flat.g, quad.tint.b * flat.b, quad.tint.a * flat.a};
        DrawQuad(quad);
        return;
    }
    // The lengths of the transformed edges are the size on screen whatever the rotation: a 10 x 10
    // rect scaled by 3 asks for a 30 x 30 picture. While gathering, TextureFor is still reached
    // and only the draw after it is dropped, which is how the first frame's pictures get
    // requested.
    Vec2 px{quad.transform.ApplyVector({quad.rect.width, 0}).Length(),
            quad.transform.ApplyVector({0, quad.rect.height}).Length()};
    quad.texture = sprite.TextureFor(*this, px);
    if (!quad.texture) {
        DrawPlaceholder(*this, quad);
        return;
    }
    DrawQuad(quad);
}

void Renderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             BlendMode blend) {
    if (vertices.size() < 3 || gathering_) return;
    if (texture && texture->rendererSerial() != serial_) return;  // made by another renderer
    // Every corner transparent: blended over or added, it leaves the screen as it was
    // (a glow its material faded out still costs its whole area to rasterize).
    if (blend == BlendMode::Alpha || blend == BlendMode::Additive) {
        // DrawQuad's own check sees only the tint; this one also catches alpha an effect has taken
        // away. Written as !(a > 0), it counts NaN as transparent.
        if (std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return !(v.color.a > 0); })) return;
    }
    scratch_.assign(vertices.begin(), vertices.end());
    for (Vertex& v : scratch_) v.position.y = float(height_) - v.position.y;
    // Without indices each three vertices form a triangle, and leftovers are ignored: 8 vertices
    // give 6 indices.
    if (indices.empty()) {
        // 0, 1, 2, ... only ever grows, so the list is kept and a prefix handed out.
        std::size_t count = vertices.size() / 3 * 3;
        for (std::size_t i = sequential_.size(); i < count; ++i) sequential_.push_back(int(i));
        indices = std::span<const int>(sequential_.data(), count);
    }
    ++drawCalls_;
    device_.DrawGeometry(texture, scratch_, indices, blend);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float width, Color colorA, Color colorB) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0 || width <= 0) return;
    // Both offsets are half the width long, n across the line and e along it. From (0, 0) to (10,
    // 0) with width 4, n is (0, 2) and e is (2, 0), so the quad spans x -2..12 and y -2..2. The
    // length check above keeps the division from meeting zero.
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    Vec2 e = d * (width * 0.5f / len);  // square ends
    Vertex v[4] = {{a - e + n, colorA, {}}, {b + e + n, colorB, {}}, {b + e - n, colorB, {}}, {a - e - n, colorA, {}}};
    DrawTriangles(nullptr, v, kQuadIndices);
}

void Renderer::DrawRing(Vec2 center, float innerRadius, float outerRadius, Color color, int segments) {
    if (outerRadius <= 0 || outerRadius <= innerRadius) return;
    if (segments <= 0) segments = std::clamp(int(outerRadius * 0.5f), 16, 128);
    std::vector<Vertex>& v = shapeVertices_;
    std::vector<int>& idx = shapeIndices_;
    v.clear();
    idx.clear();
    innerRadius = std::max(0.0f, innerRadius);
    // One pair more than there are segments: the last repeats the first position, so the indices
    // need no wrap-around. Outer points have even indices, inner points odd ones.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        Vec2 dir{std::cos(a), std::sin(a)};
        v.push_back({center + dir * outerRadius, color, {}});
        v.push_back({center + dir * innerRadius, color, {}});
    }
    for (int i = 0; i < segments; ++i) {
        int o0 = 2 * i, i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
        idx.insert(idx.end(), {o0, o1, i0, i0, o1, i1});
    }
    DrawTriangles(nullptr, v, idx);
}

void Renderer::DrawRadialFill(const Texture* texture, const Rect& rect, float amount, float startDeg, bool clockwise,
                              Color tint, const Affine2D& transform) {
    amount = Clamp01(amount);
    if (amount <= 0) return;
    Vec2 c = rect.center();
    float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // A point on the rect's border in direction `deg` (0 = up, clockwise positive).
    auto border = [&](float deg) {
        float a = deg * kDeg2Rad;
        Vec2 dir{std::sin(a), std::cos(a)};
        // Distances along `dir` to the rect's vertical and horizontal sides; the nearer one is the
        // border. The huge value stands in when the direction runs parallel to a side.
        float sx = std::fabs(dir.x) > 1e-6f ? hw / std::fabs(dir.x) : 1e30f;
        float sy = std::fabs(dir.y) > 1e-6f ? hh / std::fabs(dir.y) : 1e30f;
        return c + dir * std::min(sx, sy);
    };
    auto vertexAt = [&](Vec2 p) {
        float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        float vv = rect.height != 0 ? 1 - (p.y - rect.y) / rect.height : 0;
        return Vertex{transform.Apply(p), tint, {u, vv}};
    };
    float sweep = amount * 360.0f * (clockwise ? 1.0f : -1.0f);
    // Break the sweep at every corner so the fan follows the rect's border.
    std::vector<float> angles{startDeg};
    float cornerAngles[4];
    // Angle from up to the top right corner; the others mirror it. A 200 x 100 rect gives about
    // 63.4, 116.6, 243.4 and 296.6 degrees.
    float ca = std::atan2(hw, hh) * kRad2Deg;
    cornerAngles[0] = ca, cornerAngles[1] = 180 - ca, cornerAngles[2] = 180 + ca, cornerAngles[3] = 360 - ca;
    std::vector<float> stops;
    float dirSign = clockwise ? 1.0f : -1.0f;
    for (float k : cornerAngles) {
        // Degrees from the start to the corner, measured in the fill's direction: start 90,
        // counter-clockwise, corner 45 gives 45. fmod keeps its argument's sign, so 720 is added
        // to keep start angles within one turn from going negative.
        float rel = std::fmod((k - startDeg) * dirSign + 720.0f, 360.0f);
        if (rel > 0 && rel < std::fabs(sweep)) stops.push_back(rel);
    }
    std::sort(stops.begin(), stops.end());
    for (float rel : stops) angles.push_back(startDeg + rel * dirSign);
    angles.push_back(startDeg + sweep);
    std::vector<Vertex> v{vertexAt(c)};
    for (float a : angles) v.push_back(vertexAt(border(a)));
    std::vector<int> idx;
    // A fan around the centre, vertex 0. A square filled by half, clockwise from 0, has border
    // points at 0, 45, 135 and 180 degrees, hence three triangles.
    for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    DrawTriangles(texture, v, idx);
}

void Renderer::PushClip(const Rect& rect) {
    // Storing the intersection means a nested clip can only shrink the area, and PopClip restores
    // the outer one without recomputing it.
    clips_.push_back(clips_.empty() ? rect : Rect::Intersect(clips_.back(), rect));
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

Rect Renderer::currentClip() const {
    return clips_.empty() ? Rect{0, 0, float(width_), float(height_)} : clips_.back();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        device_.SetClip(std::nullopt);
        return;
    }
    const Rect& c = clips_.back();
    // The rect's top edge becomes its y in device space: on a screen 720 high, y 100 with height
    // 50 turns into y 570.
    device_.SetClip(Rect{c.x, float(height_) - c.yMax(), c.width, c.height});
}

}  // namespace engine
