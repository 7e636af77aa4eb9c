#pragma once
// Draws a sprite in the world at its object's transform. `size` is in world
// units; zero means the sprite's natural size at 100 pixels per unit. The pivot
// is the centre unless set.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
public:
    static constexpr float kPixelsPerUnit = 100;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false, flipY = false;
    std::shared_ptr<Material> material;  // optional
    BlendMode blend = BlendMode::Alpha;

    // Resource path shortcut: Sprite::Load(path).
    void SetSprite(std::string_view resourcePath);
    // The drawn size in world units (before the transform's scale).
    Vec2 worldSize() const;
    // World-space rectangle corners (bl, tl, tr, br) through the transform.
    void WorldCorners(Vec2 out[4]) const;

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool CoversScreen(Renderer& renderer, const Camera& camera) override;
};

}  // namespace engine
