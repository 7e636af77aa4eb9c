/*
 * Supplies the shared parts of drawing and hit testing: the final colour, the rect test, and the
 * path from local vertices through an optional material effect to the renderer.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Graphic::GetMaterialFloat(std::string_view name, float fallback) const {
    return material_ ? material_->GetFloat(name, fallback) : fallback;
}

void Graphic::SetMaterialFloat(std::string_view name, float value) {
    if (!material_) material_ = std::make_shared<Material>();
    // The material is held by shared_ptr, so a change here shows on every graphic given the same
    // one.
    material_->SetFloat(name, value);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetBehaviour<RectTransform>(); }

bool Graphic::Raycast(Vec2 local) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

void Graphic::DrawMesh(Renderer& renderer, const Texture* texture, std::vector<Vertex> vertices,
                       const Affine2D& toScreen) const {
    // Without vertices the bounds below would stay inverted, from 1e30 to -1e30.
    if (vertices.empty()) return;
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (Vertex& v : vertices) {
        v.position = toScreen.Apply(v.position);
        mn = {std::min(mn.x, v.position.x), std::min(mn.y, v.position.y)};
        mx = {std::max(mx.x, v.position.x), std::max(mx.y, v.position.y)};
    }
    // Runs after the transform, so the effect gets positions and bounds in screen pixels.
    if (material_ && material_->hasEffect()) material_->Apply(vertices, RectFromMinMax(mn, mx));
    renderer.DrawTriangles(texture, vertices);
}

}  // namespace engine
