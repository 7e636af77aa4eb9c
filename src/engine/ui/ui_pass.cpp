/*
 * Draws a scene's UI from the flat back-to-front list that UiTree::Collect fills, calling Draw on
 * the live graphics of each node. The constructor joins the render pipeline and the destructor
 * leaves it. Masks are already intersected into each node's clip, so one pushed clip at a time is
 * enough.
 */
#include "engine/ui/ui_pass.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

// Only a reference is kept, so the scene has to outlive the pass.
UiPass::UiPass(Scene& scene, int order) : scene_(scene) { RenderPipeline::Get().AddPass(this, order); }

UiPass::~UiPass() { RenderPipeline::Get().RemovePass(this); }

void UiPass::Draw(Renderer& renderer) { DrawScene(scene_, renderer); }

void UiPass::DrawScene(const Scene& scene, Renderer& renderer) {
    // The nodes' buffer is kept from frame to frame (a nested call gets its own).
    static std::vector<UiNode> kept;
    // Set while an outer call walks `kept`; clearing that list under its loop would break the
    // iteration.
    static bool busy = false;
    std::vector<UiNode> own;
    std::vector<UiNode>& nodes = busy ? own : kept;
    const bool mine = !busy;
    busy = true;
    UiTree::Collect(scene, nodes);
    bool clipping = false;
    Rect clip;
    for (const UiNode& node : nodes) {
        if (node.alpha <= 0) continue;
        GameObject& o = *node.object;
        bool drawn = false;
        for (std::size_t i = 0; i < o.behaviourCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.behaviour(i));
            if (!g || g->destroyed() || !g->isActiveAndEnabled()) continue;
            if (!drawn) {
                // Settled at a node's first live graphic, so nodes without one cause no clip
                // changes.
                drawn = true;
                // Switch the clip only when it changes between neighbours.
                if (clipping && (!node.clipped || !(node.clip == clip))) {
                    renderer.PopClip();
                    clipping = false;
                }
                if (node.clipped && !clipping) {
                    renderer.PushClip(node.clip);
                    clipping = true;
                    clip = node.clip;
                }
            }
            g->Draw(renderer, node.rect->LocalToScreen(), node.alpha);
        }
    }
    if (clipping) renderer.PopClip();
    if (mine) busy = false;
}

}  // namespace engine
