/*
 * Runs a source's own clip as one voice of the shared Audio front. Each way of starting it ends in
 * StartNow, at once or later from Update when the audio clock has reached startAt_. voice_ and
 * pending_ are never both set, because a wait stops the old voice first and a start clears the
 * wait.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"

namespace engine {

namespace {
// Float steps of 1/60 s add up a hair short of round delays; do not lose a frame to that.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void AudioSource::StartNow() {
    Audio& audio = Audio::Get();
    audio.StopVoice(voice_);
    voice_ = 0;
    pending_ = false;
    if (mute || clip.empty()) return;
    // The fields are read only here, so changes made while a start was pending still count.
    voice_ = audio.StartClip(clip, volume, loop);
}

void AudioSource::Play() { StartNow(); }

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        StartNow();
        return;
    }
    PlayScheduled(Audio::Get().dspTime() + seconds);
}

void AudioSource::PlayScheduled(double time) {
    Audio& audio = Audio::Get();
    if (time <= audio.dspTime() + kTimeSlack) {
        StartNow();
        return;
    }
    audio.StopVoice(voice_);
    voice_ = 0;
    pending_ = true;
    startAt_ = time;
}

void AudioSource::Stop() {
    Audio::Get().StopVoice(voice_);
    voice_ = 0;
    pending_ = false;
}

void AudioSource::PlayOneShot(std::string_view oneShot, float volumeScale) {
    if (mute || oneShot.empty()) return;
    Audio::Get().StartClip(oneShot, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const { return pending_ || Audio::Get().IsPlaying(voice_); }

void AudioSource::Update() {
    if (pending_ && Audio::Get().dspTime() + kTimeSlack >= startAt_) StartNow();
}

}  // namespace engine

