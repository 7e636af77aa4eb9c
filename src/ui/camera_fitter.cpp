#include "ui/camera_fitter.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "progression/area.h"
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

engine::Rect CameraFitter::ClearRoom(engine::Vec2 board, engine::Vec2 screen, float top, float bottom, float side,
                                     const std::vector<engine::Rect>& obstacles, float gap) {
    const float middle = screen.x / 2;
    engine::Rect best{side, top, std::max(0.0f, screen.x - 2 * side), std::max(0.0f, bottom - top)};
    float bestScale = -1;
    // The room's top is the bar or just under one of the obstacles; from there down
    // to `bottom`, the obstacles in that band narrow the run around the middle.
    std::vector<float> tops{top};
    for (const engine::Rect& o : obstacles) tops.push_back(o.yMax() + gap);
    for (float y0 : tops) {
        if (y0 < top || y0 >= bottom) continue;
        float left = side, right = screen.x - side;
        bool blocked = false;
        for (const engine::Rect& o : obstacles) {
            const float oTop = o.y - gap, oBottom = o.yMax() + gap;
            if (oBottom <= y0 || oTop >= bottom) continue;  // not in this band
            const float oLeft = o.x - gap, oRight = o.xMax() + gap;
            if (oRight <= left || oLeft >= right) continue;
            if (oLeft <= middle && oRight >= middle) {
                blocked = true;  // across the middle: no run here
                break;
            }
            if (oRight < middle) left = std::max(left, oRight);
            else right = std::min(right, oLeft);
        }
        if (blocked || right <= left) continue;
        // Centred on the screen: the narrower side decides.
        const float half = std::min(middle - left, right - middle);
        const engine::Rect r{middle - half, y0, 2 * half, bottom - y0};
        const float scale = FitScale(board, r, 1e30f);
        if (scale > bestScale) {
            bestScale = scale;
            best = r;
        }
    }
    return best;
}

float CameraFitter::FitScale(engine::Vec2 board, engine::Rect room, float maxPixelsPerUnit) {
    float scale = maxPixelsPerUnit;
    if (board.x > 0) scale = std::min(scale, room.width / board.x);
    if (board.y > 0) scale = std::min(scale, room.height / board.y);
    return std::max(scale, 0.0f);
}

void CameraFitter::FitBoard(engine::Rect board, float step) {
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    const engine::Vec2 screen = cam->screenSize();
    if (screen.x <= 0 || screen.y <= 0 || startOrtSize <= 0) return;
    const float unit = screen.x / 1080;  // pixels per unit of a 1080-wide screen
    // The wheel keeps its screen size whatever the camera: its plate's top in screen pixels.
    float wheelY = screen.y * (1 - kDefaultWheelHeight);
    if (engine::RectTransform* marker = letterWheelPosition.Get()) wheelY = screen.y - marker->GetScreenRect().center().y;
    const float startPixelsPerUnit = screen.y / (2 * startOrtSize);
    const float plateRadius = wheelPlateRadius * wheelScale * startPixelsPerUnit;
    const float top = room.top * unit;
    const float bottom = std::max(top + 1, wheelY - plateRadius * (1 + room.aboveWheel) - room.aboveWord * unit);
    // The current area's decorations, where they are on the screen at the start size.
    std::vector<engine::Rect> obstacles;
    if (AreaManager* areas = AreaManager::instance()) {
        if (Area* area = areas->currentArea.Get()) obstacles = area->DecorationScreenRects(screen);
    }
    const engine::Vec2 size{board.width, board.height};
    const engine::Rect r = ClearRoom(size, screen, top, bottom, room.side * unit, obstacles, room.gap * unit);
    const float maxScale = step > 0 ? room.maxTile * unit / step : 1e30f;
    float scale = FitScale(size, r, maxScale);
    if (!(scale > 0)) scale = startPixelsPerUnit;
    cam->orthographicSize = screen.y / (2 * scale);
    // The board's middle on the room's middle.
    const engine::Vec2 target = r.center();
    const engine::Vec2 middle = board.center();
    const float camX = middle.x - (target.x - screen.x / 2) / scale;
    const float camY = middle.y + (target.y - screen.y / 2) / scale;
    cam->transform().SetPosition({camX, camY, cam->transform().position().z});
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
