#pragma once
// A two-point line. In world space (the default) the points are world
// positions; otherwise they are local to the object's transform.

#include <array>

#include "engine/core/math.h"
#include "engine/render/world_renderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
public:
    std::array<Vec3, 2> positions{};
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;

    int positionCount() const { return 2; }
    void SetPosition(int index, Vec3 p) { if (index >= 0 && index < 2) positions[index] = p; }
    Vec3 GetPosition(int index) const { return positions[index < 0 || index > 1 ? 0 : index]; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    // The two points in world space.
    std::array<Vec3, 2> WorldPositions() const;

    void Draw(Renderer& renderer, const Camera& camera) override;
};

}  // namespace engine
