#include "engine/render/render_pipeline.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/video.h"
#include "engine/render/world_renderer.h"

namespace engine {

namespace {

// Sibling indices from the root down: depth-first order compares lexicographically.
std::vector<int> HierarchyPath(GameObject& object) {
    std::vector<int> path;
    for (GameObject* o = &object; o; o = o->parent()) path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

RenderPipeline& RenderPipeline::Get() {
    static RenderPipeline pipeline;
    return pipeline;
}

void RenderPipeline::AddPass(RenderPass* pass, int order) {
    if (!pass) return;
    RemovePass(pass);
    passes_.push_back({pass, order, seq_++});
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Entry& a, const Entry& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
}

void RenderPipeline::RemovePass(RenderPass* pass) {
    std::erase_if(passes_, [pass](const Entry& e) { return e.pass == pass; });
}

std::vector<WorldRenderer*> RenderPipeline::SortedWorldRenderers() {
    struct Item {
        WorldRenderer* r;
        float z;
        std::vector<int> path;
    };
    std::vector<Item> items;
    for (WorldRenderer* r : WorldRenderer::All()) {
        if (r->destroyed() || !r->isActiveAndEnabled()) continue;
        items.push_back({r, r->SortZ(), HierarchyPath(r->gameObject())});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
        return a.path < b.path;
    });
    std::vector<WorldRenderer*> out;
    out.reserve(items.size());
    for (const Item& i : items) out.push_back(i.r);
    return out;
}

void RenderPipeline::DrawWorld(Renderer& renderer, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return;
    std::vector<WorldRenderer*> sorted = SortedWorldRenderers();
    // What an opaque full-screen picture hides is neither drawn nor rasterized.
    std::size_t from = sorted.size();
    while (from > 0 && !sorted[from - 1]->CoversScreen(renderer, *camera)) --from;
    if (from > 0) --from;
    for (std::size_t i = from; i < sorted.size(); ++i) sorted[i]->Draw(renderer, *camera);
}

void RenderPipeline::Render(Renderer& renderer) {
    Camera* camera = Camera::main();
    if (renderer.frameNumber() == 0 && renderer.drawsPixels()) {
        // The first frame rasterizes most of the art: asked for first, then made in
        // parallel, instead of one picture after another as the draws reach them.
        renderer.SetGathering(true);
        Sprite::BeginGathering();
        DrawPasses(renderer, camera);
        renderer.SetGathering(false);
        Sprite::FinishGathering(renderer);
    }
    renderer.Clear(camera ? camera->backgroundColor : clearColor);
    DrawPasses(renderer, camera);
}

void RenderPipeline::DrawPasses(Renderer& renderer, Camera* camera) {
    DrawWorld(renderer, camera);
    // A copy, so a pass may add or remove passes while drawing.
    std::vector<Entry> passes = passes_;
    for (const Entry& e : passes) {
        bool stillThere = std::any_of(passes_.begin(), passes_.end(), [&](const Entry& x) { return x.pass == e.pass; });
        if (!stillThere) continue;
        e.pass->Draw(renderer);
        while (renderer.hasClip()) renderer.PopClip();  // a pass never leaks its clip
    }
}

void RenderPipeline::RenderFrame(Video& video) {
    Render(video.renderer());
    video.Present();
}

}  // namespace engine

