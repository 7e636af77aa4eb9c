#pragma once
// The game's short sounds, through one audio source. One-shots (clicks, word
// chimes, button click, win) play on top of whatever sounds; the two reward
// sounds are the source's own clip, so each replaces the other and a cloud of
// flying items makes one sound. The player's sound switch mutes or restores
// everything through the master volume (PlayerData::SetSoundRate). Clips are
// resource paths; a missing clip is logged once by the engine and plays silently.
// The background music is the engine's music stream, on while the profile's
// musicRate is above 0 (the settings panel's music switch).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace Qorbin {

class SoundManager : public engine::Behaviour {
public:
    // ---- settings (resource paths of the clips) ----
    std::vector<std::string> clickList = {"Sounds/click1", "Sounds/click2", "Sounds/click3", "Sounds/click4",
                                          "Sounds/click5", "Sounds/click6", "Sounds/click7", "Sounds/click8"};
    std::string correctWord = "Sounds/correct_word";
    std::string falseWord = "Sounds/wrong_word";
    std::string buttonClick = "Sounds/button_click";
    std::string QuickReward_Appear2 = "Sounds/quick_reward_appear";
    std::string QuickFly_Start = "Sounds/quick_fly_start";
    std::string GameWinOrchestra = "Sounds/game_win";
    std::string backgroundMusic = "Sounds/music_loop";  // loops while the music switch is on

    engine::AudioSource* audioSource = nullptr;  // taken (or added) before the first frame

    // The registered instance (set when the object wakes); null, with a stack trace logged, when none.
    static SoundManager* instance();
    // The same without the log line (the settings panel works without sound).
    static SoundManager* TryInstance();

    // Start-up: applies the profile's sound and music rates again (the music starts when on).
    void Initialize();
    // The music switch's rate: above 0 the background music loops at that volume, 0 stops it.
    void ApplyMusicRate(float rate);
    // Click `index` 1..8 (the traced word's new length); any other index plays the first.
    void PlayClickSound(int index);
    void PlayCorrectWordSound();
    void PlayFalseWord();
    void PlayButtonClick();
    void PlaySuccessSound();
    // Makes QuickReward_Appear2 the source's own clip and starts it now.
    void PlayQuickRewardAppear();
    // Makes QuickFly_Start the source's own clip and starts it 0.01 s later.
    void PlayQuickFly();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The music holds while the app is in the background and goes on when it is back.
    void OnApplicationPause(bool paused) override;

private:
    engine::AudioSource* Source();
    void PlayOnce(const std::string& clip);

    inline static engine::Handle<SoundManager> inst_;
};

}  // namespace Qorbin
