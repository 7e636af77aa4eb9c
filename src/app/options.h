#pragma once
// The command line of crumbelle: what each option sets and how a bad one is
// reported. Parsing is pure (no files opened, no SDL) so tests drive it directly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace Qorbin::App {

struct Options {
    bool headless = false;
    int screenWidth = 1080, screenHeight = 2340;  // logical screen, pixels
    std::string storage;                          // empty: the platform's private directory
    std::vector<std::string> resources;           // searched before the shipped assets, in order
    std::optional<uint64_t> seed;                 // empty: the shared source keeps its default seed
    std::optional<engine::DateTime> now;          // empty: the system's local time
    std::string locale;                           // empty: the device culture
    std::string script;                           // empty: no script
    int benchFrames = 0;                          // > 0: time this many headless frames and exit
    bool noDraw = false;                          // --bench-frames: the scene's logic only, nothing drawn
    bool benchWindow = false;                     // --bench-frames: drawn in a window by SDL's renderer
    bool demo = false;                            // the engine demo scene instead of the game
    bool editor = false;                          // the level editor instead of the game
    bool generateLetters = false;                 // the letter-set simulator instead of the game
    bool letterGrid = false;                      // the falling-letter grid instead of the game
    bool packaged = false;                        // assets read as from an APK (always on Android)
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success; else one line naming the option
    bool ok() const { return error.empty(); }
};

// Reads argv[1..]. Options take their value as the next argument or after '='
// ("--seed 7", "--seed=7"). Unknown options, missing or malformed values give an error.
ParseResult ParseOptions(const std::vector<std::string>& args);
ParseResult ParseOptions(int argc, const char* const* argv);

// The --help text.
std::string UsageText();

// "WxH" with both parts positive integers up to 16384.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace Qorbin::App
