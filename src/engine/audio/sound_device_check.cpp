/*
 * Decides between a real sound device and silence. SoundEnvironmentFromSystem collects the facts
 * from environment variables, the ALSA cards file and the sound server sockets, and ChooseSound
 * weighs them without touching the system. A missing file or variable simply counts as nothing
 * found.
 */
#include "engine/audio/sound_device_check.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

bool CardsFileListsACard(const std::string& text) {
    // A card's line starts with its number: " 0 [PCH            ]: HDA-Intel - ...";
    // without one the file says " --- no soundcards ---".
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
}

SoundEnvironment SoundEnvironmentFromSystem() {
    SoundEnvironment env;
    env.audioDriver = Env("SDL_AUDIODRIVER");
    std::ifstream cards("/proc/asound/cards");
    std::stringstream text;
    text << cards.rdbuf();
    env.soundCard = CardsFileListsACard(text.str());
    std::error_code ec;
    std::string runtime = Env("XDG_RUNTIME_DIR");
    // The error_code form of exists returns false instead of throwing when a path cannot be
    // examined.
    env.soundServer = !Env("PULSE_SERVER").empty() ||
                      (!runtime.empty() && (std::filesystem::exists(runtime + "/pulse/native", ec) ||
                                            std::filesystem::exists(runtime + "/pipewire-0", ec)));
    return env;
}

SoundChoice ChooseSound(const SoundEnvironment& env, bool forceSilent) {
    if (forceSilent) return {false, "headless"};
    if (env.audioDriver == "dummy") return {false, "SDL_AUDIODRIVER is dummy"};
    // A named driver wins over the hardware checks below, so it is tried even with no card or
    // server found.
    if (!env.audioDriver.empty()) return {true, ""};
    if (env.soundCard || env.soundServer) return {true, ""};
    return {false, "no sound device"};
}

}  // namespace engine
