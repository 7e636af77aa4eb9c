#pragma once
// Placement of a scene object: local position, scale and z rotation relative to
// its parent, and the world placement derived through every parent.

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s, s}; }
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;  // product of the scales up the chain
    void SetLossyScale(Vec3 world);

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformVector(Vec2 local) const { return WorldMatrix().ApplyVector(local); }
    // A world displacement (a drag, say) in this object's local axes and units.
    Vec2 InverseTransformVector(Vec2 world) const { return WorldMatrix().Inverse().ApplyVector(world); }

private:
    GameObject& owner_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::One();
    float localRotation_ = 0;
};

}  // namespace engine
