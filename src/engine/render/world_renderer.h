#pragma once
// Base of the behaviours the world pass draws (sprites, lines, particles).
// Enabled ones on active objects are registered; the pass sorts them by
// sortingOrder, then by z (farther first: larger z drawn earlier), then by
// hierarchy order (depth-first, parents before children).

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class Renderer;
class Camera;

class WorldRenderer : public Behaviour {
public:
    int sortingOrder = 0;

    // Draws with the camera's world -> screen map.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;
    // Sort depth: world z of the object.
    virtual float SortZ() const;
    // True when its drawing hides the whole screen (an opaque picture over all of
    // it): what is sorted before it is not drawn at all.
    virtual bool CoversScreen(Renderer& renderer, const Camera& camera) {
        (void)renderer, (void)camera;
        return false;
    }

    // Every registered renderer (enabled, on an active object), registration order.
    static const std::vector<WorldRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
