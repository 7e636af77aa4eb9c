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

// Sibling indices from the root down, appended to `path`: depth-first order compares
// lexicographically.
void AppendHierarchyPath(GameObject& object, std::vector<int>& path) {
    if (GameObject* p = object.parent()) AppendHierarchyPath(*p, path);
    path.push_back(object.GetSiblingIndex());
}

}  // namespace

RenderPipeline& RenderPipeline::Get() {
    static RenderPipeline pipeline;
    return pipeline;
}

void RenderPipeline::AddPass(RenderPass* pass, int order) {
    if (!pass) return;
    // Adding a registered pass again moves it: the old entry goes, and the new seq puts it last
    // among passes of equal order.
    RemovePass(pass);
    passes_.push_back({pass, order, seq_++});
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Entry& a, const Entry& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
}

void RenderPipeline::RemovePass(RenderPass* pass) {
    std::erase_if(passes_, [pass](const Entry& e) { return e.pass == pass; });
}

std::vector<WorldRenderer*> RenderPipeline::SortedWorldRenderers() {
    std::vector<WorldRenderer*> out;
    SortedWorldRenderers(out);
    return out;
}

void RenderPipeline::SortedWorldRenderers(std::vector<WorldRenderer*>& out) {
    struct Item {
        WorldRenderer* r;
        float z;
        std::size_t path, length;  // the hierarchy path, in `paths`
        std::size_t seen;          // the place in WorldRenderer::All()
    };
    // Kept between calls (main thread only); the sort itself allocates nothing more.
    static std::vector<Item> items;
    static std::vector<int> paths;
    items.clear();
    paths.clear();
    for (WorldRenderer* r : WorldRenderer::All()) {
        if (r->destroyed() || !r->isActiveAndEnabled()) continue;
        const std::size_t start = paths.size();
        AppendHierarchyPath(r->gameObject(), paths);
        items.push_back({r, r->SortZ(), start, paths.size() - start, items.size()});
    }
    const int* base = paths.data();
    // std::sort with the place as the last key: a stable sort takes a buffer from the heap.
    std::sort(items.begin(), items.end(), [base](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
        const int *pa = base + a.path, *pb = base + b.path;
        if (!std::equal(pa, pa + a.length, pb, pb + b.length)) {
            return std::lexicographical_compare(pa, pa + a.length, pb, pb + b.length);
        }
        return a.seen < b.seen;  // renderers of one object: in the order they came
    });
    out.clear();
    for (const Item& i : items) out.push_back(i.r);
}

void RenderPipeline::DrawWorld(Renderer& renderer, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return;
    SortedWorldRenderers(sorted_);
    // What an opaque full-screen picture hides is neither drawn nor rasterized.
    std::size_t from = sorted_.size();
    while (from > 0 && !sorted_[from - 1]->CoversScreen(renderer, *camera)) --from;
    if (from > 0) --from;
    for (std::size_t i = from; i < sorted_.size(); ++i) sorted_[i]->Draw(renderer, *camera);
}

void RenderPipeline::Render(Renderer& renderer) {
    Camera* camera = Camera::main();
    // Clear raises the frame count, so this holds only before the first Clear. The passes run
    // twice in that frame, so a pass's Draw must bear being called again before anything is shown.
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
    // A copy, so a pass may add or remove passes while drawing (kept: no heap each frame).
    drawing_.assign(passes_.begin(), passes_.end());
    for (const Entry& e : drawing_) {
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

