#pragma once
// Sound for the whole game: one-shot clips, the master (listener) volume and
// mute, and a record of the last sounds played for tests and the state dump.
//
// Clips are resource paths ("Sounds/click1") resolved through Resources::Current()
// with ".wav", then ".ogg", then the path as given. The audio clock is the engine
// Clock's real time (realtimeSinceStartup) of Scene::Current(): time scale does
// not slow sound, and delays advance on the fixed step like everything else.
//
// Backend: Init() opens SDL2_mixer, or falls back to the silent backend when
// SDL_AUDIODRIVER is "dummy", the machine has no sound card nor sound server
// (sound_device_check.h; one log line) or the device does not open. Before Init() (unit
// tests) the silent backend is in place. Both record what was played.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace engine {

struct PlayedSound {
    std::string clip;      // resource path as asked
    float volume = 1;      // clip x source volume, before the master volume
    bool loop = false;
    bool audible = true;   // master volume above 0 and not muted at the time
    bool found = true;     // the clip resolved to a file
    double time = 0;       // frame time (Clock::time) when it started
    int64_t frame = 0;     // Clock::frameCount when it started
};

// The music stream as the game set it (the same on every backend, for tests and the dump).
struct MusicState {
    std::string clip;     // resource path; empty when no music was started or it was stopped
    float volume = 1;     // 0..1
    bool playing = false; // started and not stopped (it may be held by a pause)
    bool paused = false;  // held while the app is in the background
    bool found = true;    // the clip resolved to a file
};

class Audio {
public:
    static constexpr std::size_t kHistorySize = 32;

    static Audio& Get();  // process-wide instance

    // Opens the device (or the silent backend, see above). `forceSilent` for headless runs.
    void Init(bool forceSilent = false);
    // Stops everything (the music too) and goes back to the silent backend.
    void Shutdown();
    const char* backendName() const { return backend_->name(); }
    bool silent() const { return silent_; }

    // Plays `clipPath` once at `volume` 0..1 on top of whatever plays; returns the voice (0: none).
    int PlayOneShot(std::string_view clipPath, float volume = 1);

    // The listener volume 0..1 (clamped); applies to sounds already playing.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool muted() const { return muted_; }
    void SetMuted(bool muted);

    // Music: one looping stream beside the voices. The sound switch's master volume does not
    // apply (the music has its own switch); mute does. Starting the clip that already plays
    // only sets its volume, so the loop never restarts from the top.
    void PlayMusic(std::string_view clipPath, float volume = 1);
    void StopMusic();
    // Holds the music (the app in the background) and lets it go on where it was.
    void SetMusicPaused(bool paused);
    const MusicState& music() const { return music_; }
    // The app in the background: every voice and the music hold where they are, and
    // a voice started meanwhile waits too; back, all go on.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Seconds on the audio clock (see above); 0 without a scene.
    double dspTime() const;

    // The last kHistorySize sounds started, oldest first.
    const std::deque<PlayedSound>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // Used by AudioSource: starts a clip, records it, returns the voice (0: none).
    int StartClip(std::string_view clipPath, float volume, bool loop);
    void StopVoice(int voice);
    bool IsPlaying(int voice) const;
    void SetVoiceVolume(int voice, float volume);

private:
    Audio();
    void ApplyGain();

    std::unique_ptr<AudioBackend> backend_;
    bool silent_ = true;
    float masterVolume_ = 1;
    bool muted_ = false;
    bool paused_ = false;
    std::deque<PlayedSound> history_;
    MusicState music_;
    std::set<std::string, std::less<>> reportedMissing_;  // log a missing clip once
};

}  // namespace engine
