/*
 * Keeps the list of enabled cameras and converts points between world and screen. Position,
 * orthographic size and screen size are read afresh on each call, so a resize leaves nothing
 * stale.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/video.h"

namespace engine {

namespace {
// Holds raw pointers, so a camera must leave through OnDisable before it is freed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        if (!c->destroyed()) return c;
    }
    return nullptr;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

Vec2 Camera::screenSize() const {
    if (screenOverride_.x > 0 && screenOverride_.y > 0) return screenOverride_;
    return Video::ScreenSize();
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::pixelsPerUnit() const {
    return orthographicSize > 0 ? screenSize().y / (2 * orthographicSize) : 1.0f;
}

Vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 s = screenSize();
    Vec3 cam = transform().position();
    Vec2 half = halfExtents();
    // At half the screen width the bracket is 0, giving cam.x; at full width it is 1, giving the
    // right edge.
    return {cam.x + (screen.x / s.x * 2 - 1) * half.x, cam.y + (screen.y / s.y * 2 - 1) * half.y, cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = screenSize();
    Vec3 cam = transform().position();
    Vec2 half = halfExtents();
    return {((world.x - cam.x) / half.x + 1) * 0.5f * s.x, ((world.y - cam.y) / half.y + 1) * 0.5f * s.y,
            world.z - cam.z};
}

Affine2D Camera::WorldToScreenMatrix() const {
    Vec2 s = screenSize();
    Vec3 cam = transform().position();
    float ppu = pixelsPerUnit();
    // Agrees with WorldToScreenPoint: with orthographicSize 5 and a height of 2340, ppu is 234, so
    // 5 units above the camera lands at 1170 + 1170 = 2340.
    return {ppu, 0, 0, ppu, s.x * 0.5f - cam.x * ppu, s.y * 0.5f - cam.y * ppu};
}

}  // namespace engine
