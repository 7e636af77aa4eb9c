/*
 * Stands between the game and a replaceable output backend, turning clip paths into files and
 * clamping volumes before they reach it. Volume and mute changes are stored here and pushed down
 * by ApplyGain, which also brings a newly installed backend up to date. One-shots and source clips
 * both go through StartClip, which records them. Music has its own path and state, kept apart from
 * the voices.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sound_device_check.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"

namespace engine {

Audio& Audio::Get() {
    static Audio instance;
    return instance;
}

// Starting with the silent backend keeps backend_ non-null, so the methods call it without a check
// even before Init.
Audio::Audio() : backend_(CreateSilentAudioBackend()) {}

void Audio::Init(bool forceSilent) {
    SoundChoice choice = ChooseSound(SoundEnvironmentFromSystem(), forceSilent);
    std::unique_ptr<AudioBackend> chosen;
    if (choice.openDevice) {
        std::string error;
        chosen = CreateMixerAudioBackend(&error);
        if (!chosen) Log::Warning("Audio device unavailable, sound is silent: " + error);
    } else if (choice.silentReason == "no sound device") {
        Log::Info("No sound device found; the game plays silently");
    }
    // Read before the move below, which leaves `chosen` empty.
    silent_ = !chosen;
    music_ = {};  // the old backend's stream goes with it
    backend_ = chosen ? std::move(chosen) : CreateSilentAudioBackend();
    paused_ = false;
    // The new backend has not been told the stored volume or mute yet.
    ApplyGain();
}

void Audio::Shutdown() {
    backend_->StopMusic();
    music_ = {};
    backend_ = CreateSilentAudioBackend();
    silent_ = true;
    paused_ = false;
    ApplyGain();
}

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
    ApplyGain();
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    ApplyGain();
}

// Master volume and music volume stay separate: with 0.5 and 0.8 the backend gets gain 0.5 and
// music 0.8, not 0.4. Mute sends 0 for both but leaves the stored values for unmuting.
void Audio::ApplyGain() {
    backend_->SetMasterGain(muted_ ? 0.0f : masterVolume_);
    if (music_.playing) backend_->SetMusicVolume(muted_ ? 0.0f : music_.volume);
}

void Audio::PlayMusic(std::string_view clipPath, float volume) {
    volume = Clamp01(volume);
    if (music_.playing && music_.clip == clipPath) {
        music_.volume = volume;
        ApplyGain();
        return;
    }
    StopMusic();
    music_.clip = std::string(clipPath);
    music_.volume = volume;
    auto file = Resources::Current().FindFile(clipPath, {".wav", ".ogg", ""});
    music_.found = file.has_value();
    if (!file) {
        if (reportedMissing_.insert(music_.clip).second) Log::Warning("Music clip not found: " + music_.clip);
        return;
    }
    music_.playing = backend_->PlayMusic(*file, muted_ ? 0.0f : volume);
    if (music_.playing && music_.paused) backend_->SetMusicPaused(true);
}

// Leaves music_.paused as it is, so a track started while the app is in the background is held by
// PlayMusic as soon as it begins.
void Audio::StopMusic() {
    if (music_.playing) backend_->StopMusic();
    music_.clip.clear();
    music_.playing = false;
    music_.found = true;
}

void Audio::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    backend_->SetVoicesPaused(paused);
    SetMusicPaused(paused);
}

void Audio::SetMusicPaused(bool paused) {
    if (music_.paused == paused) return;
    music_.paused = paused;
    if (music_.playing) backend_->SetMusicPaused(paused);
}

double Audio::dspTime() const {
    Scene* scene = Scene::Current();
    return scene ? scene->clock().realtimeSinceStartup() : 0.0;
}

int Audio::PlayOneShot(std::string_view clipPath, float volume) {
    return StartClip(clipPath, volume, false);
}

// A clip that is not found still enters the history, with found = false and voice 0. A muted clip
// is started all the same, at zero gain, so unmuting midway lets the rest be heard.
int Audio::StartClip(std::string_view clipPath, float volume, bool loop) {
    PlayedSound played{std::string(clipPath), Clamp01(volume), loop, !muted_ && masterVolume_ > 0};
    if (Scene* scene = Scene::Current()) {
        played.time = scene->clock().time();
        played.frame = scene->clock().frameCount();
    }
    auto file = Resources::Current().FindFile(clipPath, {".wav", ".ogg", ""});
    played.found = file.has_value();
    int voice = 0;
    if (file) {
        voice = backend_->Play(*file, played.volume, loop, dspTime());
        if (voice && paused_) backend_->SetVoicesPaused(true);  // a fresh voice would sound in the background
    } else if (reportedMissing_.insert(played.clip).second) {
        Log::Warning("Audio clip not found: " + played.clip);
    }
    history_.push_back(std::move(played));
    while (history_.size() > kHistorySize) history_.pop_front();
    return voice;
}

void Audio::StopVoice(int voice) {
    // Voice 0 means nothing was started, so callers may pass it on unchecked.
    if (voice > 0) backend_->Stop(voice);
}

bool Audio::IsPlaying(int voice) const { return voice > 0 && backend_->IsPlaying(voice, dspTime()); }

void Audio::SetVoiceVolume(int voice, float volume) {
    if (voice > 0) backend_->SetVolume(voice, Clamp01(volume));
}

}  // namespace engine
