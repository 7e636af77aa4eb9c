#pragma once
// CameraFitter: sizes the main camera to the board and tells the letter wheel
// where it belongs on the screen. One per scene.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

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
