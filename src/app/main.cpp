// crumbelle: options, then the app (see app.h and README "Command line and script driver").

#include <iostream>

#include "app/app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    using namespace Qorbin::App;
    ParseResult parsed = ParseOptions(argc, argv);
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
