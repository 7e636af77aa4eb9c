/*
 * Places a sprite's rectangle around its pivot in the object's own units and hands the renderer
 * one quad. Scale, rotation and position are left to the matrices, so Draw and WorldCorners work
 * from the same rectangle.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view resourcePath) { sprite = Sprite::Load(resourcePath); }

Vec2 SpriteRenderer::worldSize() const {
    // One non-zero component is enough to replace the natural size, so {2, 0} is kept and Draw
    // then skips it. With {0, 0}, a 200 x 100 picture gives 2 x 1 units.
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

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || color.a <= 0) return;
    Vec2 s = worldSize();
    if (s.x == 0 || s.y == 0) return;
    Quad q;
    q.transform = camera.WorldToScreenMatrix() * transform().WorldMatrix();
    q.rect = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    q.tint = color;
    q.flipX = flipX;
    q.flipY = flipY;
    q.blend = blend;
    q.material = material.get();
    renderer.DrawSprite(*sprite, q);
}

}  // namespace engine
