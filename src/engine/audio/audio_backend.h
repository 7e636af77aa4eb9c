#pragma once
// What the audio front needs from a sound output: start a clip file on a free
// voice, stop it, ask whether it still sounds, and the master gain. Two
// backends: SDL2_mixer (audio/sdl) and the silent one used without a device.

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts `file` at `volume` 0..1 (master gain applies on top); returns a voice id > 0,
    // or 0 when the clip cannot be played. `now` is the audio clock in seconds.
    virtual int Play(const std::string& file, float volume, bool loop, double now) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice, double now) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // 0..1, already 0 when muted.
    virtual void SetMasterGain(float gain) = 0;

    // The one music stream, looping until stopped: `file` at `volume` 0..1 (already 0 when
    // muted; the master gain does not apply). False when it cannot be played.
    virtual bool PlayMusic(const std::string& file, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicPaused(bool paused) = 0;
    // Holds every voice where it is (the app in the background) and lets them go on.
    virtual void SetVoicesPaused(bool paused) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// Plays nothing; a voice counts as playing for the length of its WAV clip (0 s when unknown).
std::unique_ptr<AudioBackend> CreateSilentAudioBackend();

// The SDL2_mixer output, or null (and `error` set) when no audio device opens.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error);

}  // namespace engine
