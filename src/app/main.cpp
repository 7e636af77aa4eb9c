#include <iostream>

#include "app/options.h"

int main(int argc, char** argv) {
    auto parsed = Qorbin::App::ParseOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "crumbelle: " << parsed.error << "\n";
        return 2;
    }
    std::cout << Qorbin::App::UsageText();
    return 0;
}
