#pragma once
// The root of a UI tree: maps canvas units to the logical screen and is the
// unit of draw order between UI trees.
//
// Scaling (ScaleWithScreenSize, the default): the canvas is laid out in units
// of the 1080x2340 reference. With screenMatchMode Expand (the default) the
// scale factor is min(screenW / 1080, screenH / 2340): the whole reference area
// is always visible, and the spare room goes to the other axis, where
// edge-anchored elements follow the screen edges:
//   1080x2340 -> factor 1.000, canvas 1080 x 2340 units
//   1080x1920 -> factor 0.821, canvas 1316 x 2340 units (wider, same height)
//   1536x2048 -> factor 0.875, canvas 1755 x 2340 units
// MatchWidthOrHeight blends the two ratios logarithmically by
// matchWidthOrHeight (0 width, 1 height); Shrink takes the larger ratio.
//
// Placement: a root overlay canvas puts its Transform at the screen centre with
// the scale factor as its scale, so the world position of any UI object is its
// screen position in pixels (bottom-left origin). A camera canvas instead covers
// the view of a world camera, so UI world positions are world units
// (SetWorldCamera).
//
// Order: canvases draw after the world, ascending sortingOrder, ties in
// hierarchy order; inside a canvas, hierarchy order draws back to front. A
// nested canvas with overrideSorting draws its subtree as a canvas of its own.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;
class Scene;

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 2340};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;    // MatchWidthOrHeight only
    float constantScaleFactor = 1;   // ConstantPixelSize only
    int sortingOrder = 0;
    bool overrideSorting = false;    // nested canvases: draw as a canvas of its own

    // A new object with a RectTransform and a Canvas (a root when `parent` is null).
    static Canvas* Create(Scene& scene, std::string name, GameObject* parent = nullptr);

    // The logical screen in pixels: the current Video's (the --screen size)
    // unless set here (tests; zero size clears the override).
    static Vec2 screenSize();
    static void SetScreenSize(Vec2 pixels);
    static float ComputeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);

    // Screen pixels per canvas unit (of the root canvas for a nested one).
    float scaleFactor() const;
    // Size of the canvas in canvas units (screen / scaleFactor at a root).
    Vec2 canvasSize() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Camera mode: the canvas covers the view of `camera` (null: back to the
    // screen in pixels), so its UI world positions are that camera's world units.
    void SetWorldCamera(Camera* camera);
    Camera* worldCamera() const;

    // World space of this canvas -> screen pixels (identity for an overlay canvas).
    Affine2D WorldToScreen() const;
    Affine2D ScreenToWorld() const { return WorldToScreen().Inverse(); }

    // Puts a root canvas's Transform where its mode wants it (idempotent).
    void PlaceRoot() const;
    // Places the canvas and writes every RectTransform below it into its Transform.
    void ApplyLayout();

protected:
    void Awake() override;
    void LateUpdate() override { ApplyLayout(); }

private:
    Handle<Camera> camera_;
};

}  // namespace engine
