// crumbelle: options, then the app (see app.h and README "Command line and script driver").

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"
#include "app/script.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __ANDROID__
#include <SDL_main.h>  // main becomes SDL_main, which SDL's Java activity calls in libmain.so
#endif

int main(int argc, char** argv) {
    using namespace Qorbin::App;
#ifdef __GLIBC__
    // One malloc arena: the game runs on one thread, and the first frame's raster workers
    // would each keep an arena of freed picture bands (megabytes) for the rest of the run.
    mallopt(M_ARENA_MAX, 1);
#endif
    ParseResult parsed = ParseOptions(argc, argv);
    // The script is read once, here: its "# options: ..." lines go before the command
    // line's own (so the command line has the last word), and a pipe cannot be read twice.
    std::string scriptText, scriptPath;
    if (parsed.ok() && !parsed.options.script.empty()) {
        scriptPath = parsed.options.script;
        std::string why;
        if (!ReadScriptFile(parsed.options.script, scriptText, why)) {
            std::cerr << "crumbelle: cannot read the script " << parsed.options.script << ": " << why << "\n";
            return 2;
        }
        std::vector<std::string> args = ScriptOptionWords(scriptText);
        // A script's own resource folder is named from where the script lies, wherever it is run from.
        const std::filesystem::path scriptDir = std::filesystem::path(scriptPath).parent_path();
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string* dir = nullptr;
            if (args[i] == "--resources" && i + 1 < args.size()) dir = &args[++i];
            std::string value;
            if (args[i].rfind("--resources=", 0) == 0) {
                value = args[i].substr(12);
                if (!value.empty() && std::filesystem::path(value).is_relative()) {
                    args[i] = "--resources=" + (scriptDir / value).string();
                }
            }
            if (dir && std::filesystem::path(*dir).is_relative()) *dir = (scriptDir / *dir).string();
        }
        if (!args.empty()) {
            args.insert(args.end(), argv + 1, argv + argc);
            parsed = ParseOptions(args);
        }
    }
    if (!parsed.ok()) {
        std::cerr << "crumbelle: " << parsed.error << " (see --help)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText();
        return 0;
    }
    App app(parsed.options, argc > 0 ? argv[0] : "crumbelle");
    if (!scriptPath.empty() && parsed.options.script == scriptPath) app.SetScriptText(std::move(scriptText));
    if (int code = app.Start(); code != 0) return code;
    return app.Run();
}
