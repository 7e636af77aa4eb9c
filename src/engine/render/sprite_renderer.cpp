/*
 * Places a sprite's rectangle in the world, hands it to the renderer as one quad, and tells
 * whether it hides the whole screen. Drawing, corner queries and the coverage test share one local
 * rectangle: worldSize() in extent, shifted by the pivot, then mapped by the object's world
 * matrix. The two screen-space methods put the camera's matrix in front of that.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view resourcePath) { sprite = Sprite::Load(resourcePath); }

// One nonzero component is enough for `size` to win whole, so {2, 0} stays {2, 0} and is not
// drawn. With {0, 0}, a natural size of 200 x 50 gives 2 x 0.5 units.
Vec2 SpriteRenderer::worldSize() const {
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite) return {0, 0};
    return sprite->naturalSize() / kPixelsPerUnit;
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    Vec2 s = worldSize();
    Affine2D m = transform().WorldMatrix();
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    out[0] = m.Apply({x0, y0});
    out[1] = m.Apply({x0, y0 + s.y});
    out[2] = m.Apply({x0 + s.x, y0 + s.y});
    out[3] = m.Apply({x0 + s.x, y0});
}

// True only when every test passes; a see-through tint, another blend mode or a material effect
// each rule it out.
bool SpriteRenderer::CoversScreen(Renderer& renderer, const Camera& camera) {
    if (!sprite || sprite->missing() || !(color.a >= 1.0f)) return false;
    if (blend != BlendMode::Alpha && blend != BlendMode::None) return false;
    if (material && material->hasEffect()) return false;
    Vec2 s = worldSize();
    if (s.x == 0 || s.y == 0) return false;
    const Affine2D m = camera.WorldToScreenMatrix() * transform().WorldMatrix();
    const float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    const Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x0, y0 + s.y}), m.Apply({x0 + s.x, y0 + s.y}), m.Apply({x0 + s.x, y0})};
    // Every screen corner inside the (convex) quad, whichever way round it turns.
    const Vec2 screen = renderer.screenSize();
    const Vec2 corners[4] = {{0, 0}, {0, screen.y}, {screen.x, screen.y}, {screen.x, 0}};
    // The cross product of the first two edges gives the winding, so a mirrored transform still
    // has its inside on the positive side.
    const float turn = (c[1].x - c[0].x) * (c[2].y - c[1].y) - (c[1].y - c[0].y) * (c[2].x - c[1].x) > 0 ? 1.0f : -1.0f;
    for (const Vec2& p : corners) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = c[i], b = c[(i + 1) % 4];
            const float length = (b - a).Length();
            if (!(length > 0)) return false;
            // Signed distance of the corner from the edge, inside positive; half a pixel outside still counts.
            const float side = turn * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
            if (side < -0.5f) return false;
        }
    }
    return sprite->Opaque();  // last: the first ask rasterizes a small probe
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || color.a <= 0) return;
    Vec2 s = worldSize();
    if (s.x == 0 || s.y == 0) return;
    Quad q;
    q.transform = camera.WorldToScreenMatrix() * transform().WorldMatrix();
    // The lower-left corner comes first: size 2 x 1 with a centred pivot gives {-1, -0.5, 2, 1}.
    q.rect = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    q.tint = color;
    q.flipX = flipX;
    q.flipY = flipY;
    q.blend = blend;
    q.material = material.get();
    // Wholly off the screen (the next area waiting beside this one): not even rasterized.
    if (!renderer.OnScreen(q)) return;
    renderer.DrawSprite(*sprite, q);
}

}  // namespace engine
