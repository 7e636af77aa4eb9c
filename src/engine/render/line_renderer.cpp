/*
 * Draws the line as one untextured quad: both ends are taken through world space to screen pixels
 * and only then widened, so an object's scale can move local points but not change the thickness.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

std::array<Vec3, 2> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    return {transform().TransformPoint(positions[0]), transform().TransformPoint(positions[1])};
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    auto p = WorldPositions();
    Affine2D m = camera.WorldToScreenMatrix();
    Vec2 a = m.Apply(p[0].xy()), b = m.Apply(p[1].xy());
    Vec2 d = b - a;
    float len = d.Length();
    // Coinciding ends have no direction to widen across, and the normal below divides by the
    // length.
    if (len <= 0) return;
    float ppu = camera.pixelsPerUnit();
    Vec2 n{-d.y / len, d.x / len};
    Vec2 na = n * (startWidth * ppu * 0.5f), nb = n * (endWidth * ppu * 0.5f);
    Vertex v[4] = {{a + na, startColor, {}}, {b + nb, endColor, {}}, {b - nb, endColor, {}}, {a - na, startColor, {}}};
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(nullptr, v, kIdx);
}

}  // namespace engine
