#pragma once
// Whether to open a sound device or play silently, decided before SDL opens one:
// on a machine without a sound card, SDL's ALSA attempt floods stderr with library
// errors. Pure, so tests give it any environment.

#include <string>

namespace engine {

struct SoundEnvironment {
    std::string audioDriver;   // $SDL_AUDIODRIVER, when the user names one
    bool soundCard = false;    // /proc/asound/cards lists a card
    bool soundServer = false;  // a PulseAudio or PipeWire server to talk to
};

// Reads /proc/asound/cards, $PULSE_SERVER and the server sockets in $XDG_RUNTIME_DIR.
SoundEnvironment SoundEnvironmentFromSystem();

// True when the cards file (/proc/asound/cards) lists at least one card.
bool CardsFileListsACard(const std::string& text);

struct SoundChoice {
    bool openDevice = false;
    std::string silentReason;  // when not: "headless", "SDL_AUDIODRIVER is dummy", "no sound device"
};

// Headless runs and the dummy driver are silent; a driver the user names is tried;
// otherwise a device is opened only when there is a card or a sound server.
SoundChoice ChooseSound(const SoundEnvironment& env, bool forceSilent);

}  // namespace engine
