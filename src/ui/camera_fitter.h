#pragma once
// CameraFitter: sizes the main camera to the board and tells the letter wheel
// where it belongs on the screen. One per scene.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Qorbin {

class CameraFitter : public engine::Behaviour {
public:
    // The registered fitter, else the scene's; null (logged) when there is none.
    static CameraFitter* instance();

    float startOrtSize = 5;             // the main camera's half-height when the scene started
    float changeRatioSinceStart = 1;    // product of every GetChangeRatio() answer
    // The UI marker where the letter wheel belongs; unset: mid-screen, a fifth up from the bottom.
    engine::Handle<engine::RectTransform> letterWheelPosition;

    // The wheel plate's radius at scale 1, world units (the wheel's own size).
    float wheelPlateRadius = 2.3f;
    // The wheel's scale at the start size (the game's DonutBallDefaultScale).
    float wheelScale = 0.706f;

    // The board's room on a screen, in units of a 1080-wide screen (scaled by width / 1080).
    struct BoardRoom {
        float top = 210;           // below the HUD's top bar
        float side = 36;           // kept clear at the screen's left and right edges
        float aboveWheel = 0.35f;  // of the plate's radius, kept over the plate: the traced word's bubble
        float aboveWord = 40;      // kept clear over that bubble
        float gap = 24;            // kept clear around a decoration
        float maxTile = 200;       // the biggest tile step a board is drawn at
    };
    BoardRoom room;

    // Where a board of `board` size (world units, tile edges included) may go on a
    // `screen` (pixels): the tallest-scaled rectangle, in screen pixels from the
    // top-left, between `top` and `bottom` and the side margins that no obstacle
    // (screen rectangles, top-left origin) reaches into, grown by `gap` around each.
    // The rectangle's x range is the free run around the screen's middle.
    static engine::Rect ClearRoom(engine::Vec2 board, engine::Vec2 screen, float top, float bottom, float side,
                                  const std::vector<engine::Rect>& obstacles, float gap);
    // The pixels per world unit that show `board` as big as fits in `room` (screen
    // pixels), but no bigger than `maxPixelsPerUnit`.
    static float FitScale(engine::Vec2 board, engine::Rect room, float maxPixelsPerUnit);

    // Frames a normal board: `board` is its world rectangle (tile edges included),
    // `step` the world distance between neighbouring tiles. The camera is sized and
    // placed so the board lies whole in its room: under the top bar, over the wheel,
    // clear of the current area's decorations, centred in what is left.
    void FitBoard(engine::Rect board, float step);

    // Normal levels: half-height = 0.52 x max(xDis x screen h / w + 3, yDis + 5).
    void SetSize(float xDis, float yDis);
    // Picture-unlock levels: half-height = 0.52 x max(xDis x screen h / w, yDis).
    void SetDeadSize(float xDis, float yDis);
    void SetSizeDirect(float size);
    // Back to the start size; the wheel's and the area backgrounds' scales are reset.
    void ResetToStartSize();
    // Current half-height / startOrtSize; also multiplies changeRatioSinceStart by it.
    float GetChangeRatio();
    // 5 / the current half-height.
    float GetChangeRatioSinceStart() const;
    // The world point (z 0) under the marker's screen position.
    engine::Vec3 GetLetterWheelPosition() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Camera* MainCamera();
    inline static engine::Handle<CameraFitter> inst_;
};

}  // namespace Qorbin
