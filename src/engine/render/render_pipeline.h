#pragma once
// One frame of drawing: clear (the main camera's background), the world pass
// (every WorldRenderer through Camera::main()), then the overlay passes in
// ascending order (the UI canvas registers one), then present. The app calls
// RenderPipeline::Get().RenderFrame(video) once per frame after the scene's frame.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Renderer;
class Video;
class Camera;
class WorldRenderer;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(Renderer& renderer) = 0;
};

class RenderPipeline {
public:
    static RenderPipeline& Get();

    // Passes are not owned; a pass must be removed before it dies. Equal orders
    // draw in the order added.
    void AddPass(RenderPass* pass, int order = 0);
    void RemovePass(RenderPass* pass);

    // Clear colour when there is no main camera.
    Color clearColor = Color::Hex(0x2B1B14);

    // Clear, world pass, overlay passes (no present).
    void Render(Renderer& renderer);
    // Render(video.renderer()) then video.Present().
    void RenderFrame(Video& video);
    // Only the world pass, through `camera` (null: Camera::main()).
    void DrawWorld(Renderer& renderer, const Camera* camera = nullptr);
    // The world renderers in the order the world pass draws them.
    static std::vector<WorldRenderer*> SortedWorldRenderers();
    // The same into `out` (cleared first); with buffers kept between calls, so the world
    // pass sorts every frame without a heap allocation once they have grown.
    static void SortedWorldRenderers(std::vector<WorldRenderer*>& out);

private:
    // The world pass and the overlay passes, after the clear.
    void DrawPasses(Renderer& renderer, Camera* camera);
    struct Entry {
        RenderPass* pass;
        int order;
        int seq;
    };
    std::vector<Entry> passes_;
    std::vector<Entry> drawing_;             // the passes of the frame being drawn
    std::vector<WorldRenderer*> sorted_;     // the world renderers of the frame being drawn
    int seq_ = 0;
};

}  // namespace engine
