/*
 * Works out world placement on demand by walking the parent chain, with nothing cached, so a
 * parent's move shows in the next query. Each setter turns its world value into a local one
 * against the parent's current placement, which means parents must be placed before children.
 * Depth stays outside the 2D matrix and simply adds up along the chain.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies on the left, so a point passes through the object's own matrix
    // first and the root's last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Affine2D m = WorldMatrix();
    float z = localPosition_.z;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    // With a parent at 30 degrees, a world rotation of 90 stores 60; angles are not wrapped.
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetLossyScale(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        localScale_ = world;
        return;
    }
    Vec3 ps = p->lossyScale();
    // A parent axis scaled to zero gives local 0 instead of a division by zero; otherwise world 6
    // under parent 2 stores 3.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = {div(world.x, ps.x), div(world.y, ps.y), div(world.z, ps.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = WorldMatrix().Apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = WorldMatrix().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}

}  // namespace engine
