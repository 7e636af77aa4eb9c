#pragma once
// Base of everything the canvas draws (Image, Text): colour, the raycast-target
// flag, a press tint from a Selectable, and material parameters.
//
// The drawn colour is color * tint, its alpha further multiplied by the
// CanvasGroup alphas above. An object with alpha 0 still takes touches when it
// is a raycast target (a transparent click blocker works).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // Multiplier set by a Selectable for its normal / pressed / disabled look.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // The material (null: plain drawing). Its effect, if any, reshapes the drawn
    // mesh; its float parameters ("_SquishFade") are what tweens animate.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    // Parameter shortcuts; setting one creates a plain material when there is none.
    float GetMaterialFloat(std::string_view name, float fallback = 0) const;
    void SetMaterialFloat(std::string_view name, float value);

    RectTransform* rectTransform() const;

    // Whether a point of the own local space (the rect's space) hits this graphic.
    virtual bool Raycast(Vec2 local) const;
    // Draws with `toScreen` (local -> screen px) and the group alpha above.
    virtual void Draw(Renderer& renderer, const Affine2D& toScreen, float groupAlpha) = 0;

    // The colour a vertex is drawn with.
    Color DrawColor(float groupAlpha) const;

protected:
    Graphic() = default;

    // Maps local-space vertices to screen, lets the material's effect reshape
    // them, and draws them as triangles.
    void DrawMesh(Renderer& renderer, const Texture* texture, std::vector<Vertex> vertices,
                  const Affine2D& toScreen) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    std::shared_ptr<Material> material_;
};

}  // namespace engine
