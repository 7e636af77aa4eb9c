#pragma once
// A picture on the canvas: a sprite by resource path (none: a solid rect in the
// colour), drawn simple, 9-sliced, or filled.
//
// Fill methods: Horizontal (from the left or the right), Vertical (from the
// bottom or the top) and Radial360 (a wedge swept about the centre, from the
// top and clockwise by default: a ring counter). The radial sweep is measured
// on the rect's normalised square, so 0.25 always ends at the middle of the
// right edge whatever the aspect.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Default: Left for Horizontal, Bottom for Vertical, Top for Radial360.
    enum class FillOrigin { Default, Left, Right, Bottom, Top };
    // Slice borders in sprite pixels.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Default;
    bool fillClockwise = true;      // Radial360 only
    bool preserveAspect = false;    // Simple and Filled: fit the sprite's aspect inside the rect
    bool fillCenter = true;         // Sliced: draw the middle cell
    Border border;                  // Sliced
    float pixelsPerUnit = 1;        // Sliced: sprite pixels per canvas unit for the borders

    // Resource path of the sprite ("" for none); loaded on first draw.
    const std::string& sprite() const { return spritePath_; }
    void SetSprite(std::string resourcePath);
    // The loaded sprite, or null without one.
    Sprite* spriteObject() const;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    // Makes the rect the sprite's authored size (in canvas units).
    void SetNativeSize();

    // The drawn geometry in the own local space: triangles (3 vertices each),
    // uv over the sprite (0,0 top-left), coloured with DrawColor(groupAlpha).
    std::vector<Vertex> BuildMesh(float groupAlpha = 1) const;
    // The part of the rect the picture occupies (smaller with preserveAspect).
    Rect DrawingRect() const;

    void Draw(Renderer& renderer, const Affine2D& toScreen, float groupAlpha) override;

private:
    std::string spritePath_;
    mutable std::shared_ptr<Sprite> sprite_;
    mutable bool spriteLoaded_ = false;
    float fillAmount_ = 1;
};

}  // namespace engine
