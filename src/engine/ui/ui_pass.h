#pragma once
// The overlay pass that draws the scene's canvases after the world: every
// enabled Graphic of the UI tree in draw order (UiTree), clipped by the
// RectMasks above it, faded by the CanvasGroups above it.

#include "engine/render/render_pipeline.h"

namespace engine {

class Scene;

class UiPass : public RenderPass {
public:
    static constexpr int kDefaultOrder = 100;

    // Registers itself with RenderPipeline::Get() at `order`; unregisters when destroyed.
    explicit UiPass(Scene& scene, int order = kDefaultOrder);
    ~UiPass() override;
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(Renderer& renderer) override;
    // Draws the UI of `scene` on `renderer` (the pass does this every frame).
    static void DrawScene(const Scene& scene, Renderer& renderer);

private:
    Scene& scene_;
};

}  // namespace engine
