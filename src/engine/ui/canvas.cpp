/*
 * Fits a UI tree to the screen: the root derives a scale factor from the screen size, PlaceRoot
 * writes it to the root's Transform, and ApplyLayout then syncs the RectTransforms below. Nested
 * canvases take the factor and the screen mapping from their root and are not placed themselves.
 * The screen size is shared by all canvases and comes from Video unless overridden.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/video.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Takes effect when both components are positive, so {800, 0} still falls back to Video.
Vec2 gScreenOverride{0, 0};

// Goes parent first, so a child syncs after its ancestors are up to date. Objects without a
// RectTransform are passed through and their children still visited.
void SyncTree(GameObject& object) {
    if (auto* rt = object.GetBehaviour<RectTransform>()) rt->Sync();
    for (std::size_t i = 0; i < object.childCount(); ++i) SyncTree(*object.child(i));
}
}  // namespace

Vec2 Canvas::screenSize() {
    return gScreenOverride.x > 0 && gScreenOverride.y > 0 ? gScreenOverride : Video::ScreenSize();
}
void Canvas::SetScreenSize(Vec2 pixels) { gScreenOverride = pixels; }

void Canvas::SetWorldCamera(Camera* camera) { camera_ = camera; }
Camera* Canvas::worldCamera() const { return camera_.Get(); }

float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // Keeps zero out of the divisions and the logarithms below.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float rw = screen.x / reference.x, rh = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        // For 1080x1920 on the default reference this gives 1, so only 1920 of the 2340 reference
        // units fit in height.
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blend in log space so that a 2x wider and 2x narrower screen are symmetric.
            float t = Clamp01(match);
            // With ratios 2 and 0.5 and t = 0.5 the logs 1 and -1 cancel to a factor of 1; a plain
            // average would give 1.25.
            return std::exp2(Lerp(std::log2(rw), std::log2(rh), t));
        }
    }
    return 1;
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !p->GetBehaviourInParent<Canvas>();
}

// Keeps climbing after a match, so the outermost canvas wins; without one above, the result is
// this canvas.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* c = o->GetBehaviour<Canvas>()) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    // A zero or negative setting counts as 1, since canvasSize divides by the result.
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    return ComputeScaleFactor(screenSize(), referenceResolution, screenMatchMode, matchWidthOrHeight);
}

Vec2 Canvas::canvasSize() const {
    if (!isRootCanvas()) {
        auto* rt = gameObject().GetBehaviour<RectTransform>();
        return rt ? rt->rect().size() : Vec2{};
    }
    return screenSize() / scaleFactor();
}

Affine2D Canvas::WorldToScreen() const {
    const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return {};
    Camera* cam = root->camera_.Get();
    // A lost camera gives the identity, which agrees with PlaceRoot: it then lays the canvas out
    // in pixels.
    return cam ? cam->WorldToScreenMatrix() : Affine2D{};
}

void Canvas::PlaceRoot() const {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    // Depth is carried over, so a z set elsewhere survives repeated placement.
    float z = t.position().z;
    float s = scaleFactor();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? camera_.Get() : nullptr;
    if (cam) {
        // The canvas's centre sits where the screen centre shows the world.
        Vec3 center = cam->ScreenToWorldPoint({screenSize().x * 0.5f, screenSize().y * 0.5f, 0});
        float unitsPerPixel = cam->pixelsPerUnit() > 0 ? 1 / cam->pixelsPerUnit() : 1;
        t.SetPosition({center.x, center.y, z});
        t.SetRotation(0);
        // A factor of 0.5 at 100 pixels per unit makes one canvas unit 0.005 world units. Setting
        // the lossy scale cancels any scale from a parent.
        t.SetLossyScale({s * unitsPerPixel, s * unitsPerPixel, 1});
    } else {
        Vec2 c = screenSize() * 0.5f;
        t.SetPosition({c.x, c.y, z});
        t.SetRotation(0);
        t.SetLossyScale({s, s, 1});
    }
}

Canvas* Canvas::Create(Scene& scene, std::string name, GameObject* parent) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    // Added before the Canvas, so Awake finds it and adds no second one.
    object->AddBehaviour<RectTransform>();
    return object->AddBehaviour<Canvas>();
}

void Canvas::Awake() {
    if (!gameObject().GetBehaviour<RectTransform>()) gameObject().AddBehaviour<RectTransform>();
    PlaceRoot();
}

void Canvas::ApplyLayout() {
    // The root must be placed before its children are synced against it. On a nested canvas this
    // does nothing and just the subtree is synced.
    PlaceRoot();
    SyncTree(gameObject());
}

}  // namespace engine
