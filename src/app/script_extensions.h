#pragma once
// Play-script commands that the game adds to the driver's own (trace WORD,
// tile X Y), registered by name when the scene is built, the way dump sections
// are. The parser asks the registry for any name it does not know, so a typo
// in a game command still stops the script before the first frame; the driver
// runs the command through a ScriptRunner, which feeds frames the same way the
// driver's own commands do (nothing runs while the app is paused).
//
//   ScriptExtensions::Register("tile", {
//       "tile X Y",
//       [](const auto& args) { return args.size() == 2 ? "" : "tile needs X Y"; },
//       [](const auto& args, ScriptRunner& run) { ...; run.RunFrames(2); return ExtensionResult{}; }});

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Qorbin::App {

// What a registered command may ask of the driver while it runs.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    // Runs `count` fixed-step frames (while paused only the device clock moves).
    virtual void RunFrames(int count) = 0;
    // The logical screen height in pixels (to turn engine points into script points).
    virtual float ScreenHeight() const = 0;
    // The state dump, as `dump` prints it (null where the runner has none).
    virtual nlohmann::json Dump() { return nullptr; }
    // Parses and runs one script line, a driver command or a game one, as if it stood
    // in the script (a command that plays by itself, like the bot, is made of these).
    // False, with `error` saying why, for a bad line or a failed command.
    virtual bool RunLine(std::string_view line, std::string& error) {
        error = std::string("cannot run '") + std::string(line) + "' here";
        return false;
    }
};

struct ExtensionResult {
    bool ok = true;
    int exitCode = 1;     // the run's exit code when !ok
    std::string message;  // printed as "SCRIPT:LINE: message" when !ok

    static ExtensionResult Fail(std::string message, int exitCode = 1) { return {false, exitCode, std::move(message)}; }
};

struct ScriptExtension {
    using Args = std::vector<std::string>;
    std::string usage;  // "trace WORD", for messages and the README
    // Parse time: "" when the arguments are acceptable, else the error text.
    std::function<std::string(const Args& args)> check;
    // Run time: sends input and runs frames through `runner`.
    std::function<ExtensionResult(const Args& args, ScriptRunner& runner)> run;
};

class ScriptExtensions {
public:
    // Registering a name again replaces its command; the driver's own commands
    // are matched first, so their names cannot be taken over.
    static void Register(std::string name, ScriptExtension command);
    static void Unregister(std::string_view name);
    static void Clear();
    // The command registered under `name`, or null.
    static const ScriptExtension* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace Qorbin::App
