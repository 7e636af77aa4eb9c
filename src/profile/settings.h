#pragma once
// The settings panel of the home screen (UIPrefabs::settings): a sound switch,
// a music switch, the three comfort switches (ComfortSettings), the app version
// and a support button that opens the feedback mail. Not a Dialog: the HUD loads it and plays AppearAnim; CloseMenu takes it
// away. Both rates are copies of the profile's, written back through
// PlayerData::SetSoundRate / SetMusicRate when a switch has moved.
//
// A switch is a button holding its knob; the knob sits at the music knob's x as
// made ("on") or at its mirror ("off").

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "profile/comfort_settings.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class Settings : public engine::Behaviour {
public:
    static constexpr float kAppearSeconds = 0.3f;  // OutBack, from scale 0
    static constexpr float kCloseSeconds = 0.25f;  // to scale 0
    static constexpr float kKnobSeconds = 0.2f;    // a knob's move to the other side

    // ---- scene objects (set by the template) ----
    engine::Handle<engine::Text> txtVersion;
    engine::Handle<engine::GameObject> bg;           // the panel body that scales in and out
    engine::Handle<engine::GameObject> soundSwitch;  // the knob of the sound switch
    engine::Handle<engine::GameObject> musicSwitch;  // the knob of the music switch
    engine::Handle<engine::Image> soundIcon;         // shows sound_on / sound_off (optional)
    engine::Handle<engine::Image> musicIcon;         // shows music_on / music_off (optional)
    std::array<engine::Handle<engine::GameObject>, 3> comfortSwitches;  // knobs, in ComfortOption order

    // ---- state ----
    float musicRate = 1;  // read from the profile before the first frame
    float soundRate = 1;

    // The body grows from scale 0 to 1 over kAppearSeconds (OutBack).
    engine::Tween AppearAnim();
    // The sound switch (true) or the music switch (false): the knob moves to the
    // other side with its button disabled, then the rate flips and is stored.
    // Does nothing while that knob still moves.
    void SwitchSound(bool isSound);
    // A comfort switch: the knob moves as the sound's does, then the choice flips
    // and applies at once.
    void SwitchComfort(ComfortOption option);
    // The support button: opens the feedback mail.
    void SupportOnClick();
    void SendEmail();
    // Blocks clicks, shrinks the body to 0 over kCloseSeconds, then unblocks and
    // destroys the panel. Later calls while closing do nothing.
    void CloseMenu();

    // Registers the panel's template under UIPrefabs::settings.
    static void RegisterTemplate(engine::Scene& scene);

protected:
    // Version text, both rates from the profile, knobs placed.
    void Start() override;

private:
    // The button that holds `knob` (on the knob or its parent).
    static engine::Button* SwitchButton(engine::GameObject* knob);
    // Knobs by number: sound, music, then the comfort options in their order.
    static constexpr int kSoundKnob = 0, kMusicKnob = 1, kFirstComfortKnob = 2;
    engine::GameObject* KnobOf(int which) const;
    // Moves the knob to its other side with its button off; KnobArrived flips its choice.
    void MoveKnob(int which);
    void KnobArrived(int which);
    void PlaceKnobs();
    // Icons and switch tracks after the rates.
    void ShowIcons();

    float onX_ = 0;        // the music knob's local x as made
    float knobY_ = 0;      // the music knob's local y
    bool closing_ = false;
    engine::Tween closeMotion_;
};

}  // namespace Qorbin
