#pragma once
// A sound source on a scene object: its own clip that Play/Stop control (one
// voice at a time, restarted by every Play), plus one-shots on top. Delayed and
// scheduled starts wait on the audio clock (Audio::dspTime, the engine Clock's
// real time) and fire in the first frame at or after their time. Disabling or
// destroying the source stops its own clip and drops a pending start.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::string clip;   // resource path of the source's own clip
    float volume = 1;   // 0..1, times the master volume
    bool loop = false;
    bool mute = false;  // the source's clip and one-shots stay silent (not even recorded)

    // Starts `clip` now, replacing what the source's own voice played or waited for.
    void Play();
    // Starts `clip` after `seconds` (<= 0: now), replacing any earlier start.
    void PlayDelayed(float seconds);
    // Starts `clip` when Audio::dspTime() reaches `time` (now if already past).
    void PlayScheduled(double time);
    // Stops the source's own clip and drops a pending start; one-shots play on.
    void Stop();
    // Plays `oneShot` once at volume x `volumeScale`, on top of the source's own clip.
    void PlayOneShot(std::string_view oneShot, float volumeScale = 1);

    // The own clip sounds or waits to start.
    bool isPlaying() const;
    bool pending() const { return pending_; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void StartNow();

    int voice_ = 0;
    bool pending_ = false;
    double startAt_ = 0;
};

}  // namespace engine
