/*
 * Sends short sounds to one audio source on this object and the background music to the engine's
 * music stream. The object registers itself as it wakes, and callers reach it through the two
 * static lookups. Source() finds or adds the audio source on first use, so a sound asked for
 * before Start still has one to play on.
 */
#include "profile/sound_manager.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "profile/player_data.h"
#include "services/singleton.h"

namespace Qorbin {

SoundManager* SoundManager::instance() { return Util::FindInstance(inst_, ""); }
SoundManager* SoundManager::TryInstance() { return Util::TryFindInstance(inst_); }

void SoundManager::Awake() { inst_ = this; }

void SoundManager::Start() { Source(); }

void SoundManager::OnDestroy() {
    // When another instance has since woken and registered, destroying this one must neither clear
    // that registration nor stop the music.
    if (inst_.Get() != this) return;
    inst_.Reset();
    engine::Audio::Get().StopMusic();
}

void SoundManager::OnApplicationPause(bool paused) { engine::Audio::Get().SetPaused(paused); }

void SoundManager::ApplyMusicRate(float rate) {
    if (rate > 0)
        engine::Audio::Get().PlayMusic(backgroundMusic, rate);
    else
        engine::Audio::Get().StopMusic();
}

engine::AudioSource* SoundManager::Source() {
    if (!audioSource) {
        audioSource = gameObject().GetBehaviour<engine::AudioSource>();
        if (!audioSource) audioSource = gameObject().AddBehaviour<engine::AudioSource>();
    }
    return audioSource;
}

void SoundManager::PlayOnce(const std::string& clip) { Source()->PlayOneShot(clip); }

void SoundManager::Initialize() {
    if (PlayerData* profile = PlayerData::instance()) {
        // Writing a rate back unchanged is done for the setter's effect: SetSoundRate also applies
        // the rate to the master volume.
        profile->SetSoundRate(profile->GetSoundRate());
        profile->SetMusicRate(profile->GetMusicRate());
        ApplyMusicRate(profile->GetMusicRate());
    }
}

void SoundManager::PlayClickSound(int index) {
    if (clickList.empty()) return;
    // Index 3 plays clickList[2]; 0, 9 or an index past the end of a shorter list falls back to
    // clickList[0], which exists because an empty list has already returned.
    const bool inRange = index >= 1 && index <= int(clickList.size()) && index <= 8;
    PlayOnce(clickList[inRange ? index - 1 : 0]);
}

void SoundManager::PlayCorrectWordSound() { PlayOnce(correctWord); }
void SoundManager::PlayFalseWord() { PlayOnce(falseWord); }
void SoundManager::PlayButtonClick() { PlayOnce(buttonClick); }
void SoundManager::PlaySuccessSound() { PlayOnce(GameWinOrchestra); }

void SoundManager::PlayQuickRewardAppear() {
    engine::AudioSource* source = Source();
    source->clip = QuickReward_Appear2;
    source->Play();
}

void SoundManager::PlayQuickFly() {
    engine::AudioSource* source = Source();
    source->clip = QuickFly_Start;
    source->PlayDelayed(0.01f);
}

}  // namespace Qorbin
