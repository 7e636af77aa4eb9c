/*
 * Sets the main camera's orthographic half-height from the board's extent and turns the current
 * value into ratios and a world position for whatever must follow it. Awake records the size the
 * scene starts with; ResetToStartSize and GetChangeRatio both work from that record. The camera is
 * looked up on each call. Without one the setters change nothing, the ratios read 1 and the wheel
 * position is the origin.
 */
#include "ui/camera_fitter.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "progression/area_manager.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"

namespace Qorbin {

namespace {
// Where the wheel goes without a marker: the middle of the screen, a fifth up from the bottom.
constexpr float kDefaultWheelHeight = 0.2f;
}  // namespace

CameraFitter* CameraFitter::instance() { return Util::FindInstance(inst_, ""); }

engine::Camera* CameraFitter::MainCamera() { return engine::Camera::main(); }

void CameraFitter::Awake() {
    inst_ = this;
    if (engine::Camera* cam = MainCamera()) startOrtSize = cam->orthographicSize;
    changeRatioSinceStart = 1;
}

void CameraFitter::Start() {
    if (GameManager* gm = GameManager::instance()) gm->ResetLetterballParentScale();
}

void CameraFitter::OnDestroy() {
    // Awake overwrites the slot without asking, so a newer fitter may hold it by now; that one
    // must stay registered.
    if (inst_.Get() == this) inst_.Reset();
}

void CameraFitter::SetSize(float xDis, float yDis) {
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    engine::Vec2 screen = cam->screenSize();
    float heightPerWidth = screen.x > 0 ? screen.y / screen.x : 1;
    // Half of the larger extent would just fit, so 0.52 leaves about 4% spare. On a 1080 x 1920
    // screen with xDis 6 and yDis 6 the width needs 6 x 1.78 + 3 = 13.67 and the height 11; the
    // width wins and the half-height becomes 7.11.
    cam->orthographicSize = 0.52f * std::max(xDis * heightPerWidth + 3, yDis + 5);
}

void CameraFitter::SetDeadSize(float xDis, float yDis) {
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    engine::Vec2 screen = cam->screenSize();
    float heightPerWidth = screen.x > 0 ? screen.y / screen.x : 1;
    cam->orthographicSize = 0.52f * std::max(xDis * heightPerWidth, yDis);
}

void CameraFitter::SetSizeDirect(float size) {
    if (engine::Camera* cam = MainCamera()) cam->orthographicSize = size;
}

void CameraFitter::ResetToStartSize() {
    SetSizeDirect(startOrtSize);
    if (GameManager* gm = GameManager::instance()) gm->ResetLetterballParentScale();
    if (AreaManager* am = AreaManager::instance()) am->ResetAreaScales();
}

float CameraFitter::GetChangeRatio() {
    engine::Camera* cam = MainCamera();
    if (!cam || startOrtSize <= 0) return 1;
    float r = cam->orthographicSize / startOrtSize;
    // Asking has a side effect. With a start size of 5 and a current one of 10, two calls both
    // return 2 and leave the product at 4.
    changeRatioSinceStart *= r;
    return r;
}

float CameraFitter::GetChangeRatioSinceStart() const {
    engine::Camera* cam = MainCamera();
    // Measured against a fixed 5, not startOrtSize, and inverted compared with GetChangeRatio: a
    // half-height of 10 gives 0.5.
    return cam && cam->orthographicSize > 0 ? 5 / cam->orthographicSize : 1;
}

engine::Vec3 CameraFitter::GetLetterWheelPosition() const {
    engine::Camera* cam = MainCamera();
    if (!cam) return {0, 0, 0};
    engine::Vec2 screen = cam->screenSize();
    engine::Vec2 point{screen.x / 2, screen.y * kDefaultWheelHeight};
    if (engine::RectTransform* marker = letterWheelPosition.Get()) point = marker->GetScreenRect().center();
    // Screen z = the distance in front of the camera, so the point lands on world z 0.
    engine::Vec3 world = cam->ScreenToWorldPoint({point.x, point.y, -cam->transform().position().z});
    return {world.x, world.y, 0};
}

}  // namespace Qorbin
