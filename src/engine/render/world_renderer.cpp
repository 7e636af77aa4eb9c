/*
 * Keeps the enabled renderers as plain pointers in registration order. OnEnable appends and
 * OnDisable erases, so a renderer disabled and enabled again moves to the end.
 */
#include "engine/render/world_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
std::vector<WorldRenderer*>& Registry() {
    static std::vector<WorldRenderer*> all;
    return all;
}
}  // namespace

const std::vector<WorldRenderer*>& WorldRenderer::All() { return Registry(); }

float WorldRenderer::SortZ() const { return transform().position().z; }

void WorldRenderer::OnEnable() { Registry().push_back(this); }

void WorldRenderer::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
