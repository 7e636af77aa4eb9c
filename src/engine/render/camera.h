#pragma once
// The orthographic 2D camera. It looks along +z from its transform's position;
// orthographicSize is half the view's height in world units, the aspect is the
// screen's width / height. Screen points are logical pixels, bottom-left origin;
// a screen point's z is the distance in front of the camera (world z - camera z).
// The camera's rotation and scale are not used (a 2D game camera never turns).

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Behaviour {
public:
    float orthographicSize = 5;              // half-height, world units
    Color backgroundColor = Color::Hex(0x2B1B14);

    // The first enabled camera on an active object (in the order they were enabled); null when none.
    static Camera* main();

    // Screen size used for the aspect: the current Video's, unless set here (tests).
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 size) { screenOverride_ = size; }
    float aspect() const;
    float pixelsPerUnit() const;  // screen px per world unit

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world -> screen px map (z ignored); what the world pass draws with.
    Affine2D WorldToScreenMatrix() const;
    // The visible world rectangle's half extents.
    Vec2 halfExtents() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 screenOverride_{0, 0};
};

}  // namespace engine
