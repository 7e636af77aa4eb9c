#pragma once
// The popup that closes a bonus level: "BONUS LEVEL COMPLETE!" as a wave, the
// coins it pays (100, 85 or 50 by level) flying to the counter, then a
// continue button that takes the player home, the picture going with it.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "services/event.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

class TextWaveAnimation;

class PictureUnlockSuccessPopup : public engine::Behaviour {
public:
    static constexpr const char* kTitle = "BONUS LEVEL COMPLETE!";

    engine::Handle<TextWaveAnimation> animatedText;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::GameObject> bigRewardIcon;
    engine::Handle<engine::Button> continueButton;
    float nextRewardDelay = 0.3f;
    float iconInSeconds = 0.6f;

    int amount = 0;               // the coins of the reward it queued
    bool waitingForClick = false;  // the continue button is in

    // Registers the popup's template at `path`.
    static void RegisterTemplates(engine::Scene& scene, std::string_view path = "PictureUnlockSuccessPopup");
    // The popup now on screen, if any.
    static PictureUnlockSuccessPopup* Current();

    // The next queued reward 0.3 s later, or, with none left, the continue button.
    void NextStep();
    // A press anywhere: the continue button when it waits; the coins in flight land.
    void ClickToFastForward();
    // The continue button: the picture goes, the screen flow goes home, the popup goes.
    void Hide();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    Util::Event::Id rewardCompleteListener_ = 0;
    bool hidden_ = false;
    inline static engine::Handle<PictureUnlockSuccessPopup> current_;
};

}  // namespace Qorbin
