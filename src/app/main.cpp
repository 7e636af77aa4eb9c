// crumbelle: options, then the app (see app.h and README "Command line and script driver").

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"

namespace {

// Options a script asks for in "# options: ..." lines (its scene, say --demo).
// They go before the command line's own, so the command line has the last word.
std::vector<std::string> ScriptOptions(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream in(path);
    const std::string prefix = "# options: ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream split(line.substr(prefix.size()));
        for (std::string word; split >> word;) words.push_back(word);
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Qorbin::App;
    ParseResult parsed = ParseOptions(argc, argv);
    if (parsed.ok() && !parsed.options.script.empty()) {
        std::vector<std::string> args = ScriptOptions(parsed.options.script);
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
    if (int code = app.Start(); code != 0) return code;
    return app.Run();
}
