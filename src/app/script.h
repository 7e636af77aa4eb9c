#pragma once
// The play script: one command a line, parsed whole before anything runs so a
// typo stops the run before the first frame. Coordinates are screen pixels from
// the TOP-LEFT corner, as a person reading a screenshot gives them; the driver
// converts them to the engine's bottom-left origin.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace Qorbin::App {

enum class CommandKind {
    Wait,        // frames = seconds x 60, rounded
    Frames,      // frames
    Down,        // points[0]
    Move,        // points[0]
    Up,
    Tap,         // points[0]
    Drag,        // points, two or more
    Key,         // key
    Type,        // text
    Press,       // text = UI object name
    Pause,
    Resume,
    Quit,
    Now,         // date
    Dump,        // text = file, empty for stdout
    Screenshot,  // text = file
    Expect,      // text = path, op, value
    KillAt,      // frames = the script's frame count to stop at, text = dump file
    DumpAt,      // frames = the script's frame count to dump at, text = dump file
    KillWrite,   // frames = saves from here, text = dump file
    Extension,   // text = name, args: a command registered by the game (script_extensions.h)
};

enum class ExpectOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Contains };

struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;           // 1-based line in the script
    std::string source;     // the line as written, trimmed
    int frames = 0;
    std::vector<engine::Vec2> points;  // top-left screen pixels
    engine::Key key = engine::Key::Unknown;
    std::string text;
    engine::DateTime date;
    ExpectOp op = ExpectOp::Equal;
    nlohmann::json value;
    std::vector<std::string> args;  // Extension: the words after the name
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first bad line; empty when all parsed
    bool ok() const { return error.empty(); }
};

// Bounds on what one script may ask for: its file size, and one simulated day for a
// single wait or frames command (a typo must not keep the machine busy for hours).
inline constexpr std::size_t kMaxScriptBytes = std::size_t(16) << 20;
inline constexpr double kMaxWaitSeconds = 86400;
inline constexpr int kMaxScriptFrames = 5184000;  // kMaxWaitSeconds at 60 frames a second

// Parses a whole script. Blank lines and lines starting with '#' are skipped.
ScriptParse ParseScript(std::string_view text);

// Reads the script at `path` whole into `text`. False, with `error` saying why ("it is a
// directory", "it is larger than 16 MB", ...), for anything that is not a readable file of
// at most kMaxScriptBytes; a pipe or a device is read up to that bound, never further.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

// The words of the script's "# options: ..." lines, in order.
std::vector<std::string> ScriptOptionWords(std::string_view text);

// The key a script names: A-Z, F1, Backspace, Space, Return (Enter), Escape (Back),
// any case. Unknown names give Key::Unknown.
engine::Key KeyFromName(std::string_view name);

// "==", "!=", "<", ">", "<=", ">=", "contains".
std::optional<ExpectOp> ExpectOpFromText(std::string_view text);
const char* ToString(ExpectOp op);

}  // namespace Qorbin::App
