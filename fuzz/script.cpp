// The play script parser: every text parses to commands or to one error naming a line.
#include "app/script.h"
#include "fuzz/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World::Get();
    const std::string text = fuzz::Text(data, size);
    Qorbin::App::ScriptParse parse = Qorbin::App::ParseScript(text);
    if (!parse.ok()) fuzz::Check(parse.error.starts_with("line "), "a script error that names no line");
    for (const auto& c : parse.commands) {
        fuzz::Check(c.line >= 1, "a command without its line");
        fuzz::Check(c.frames >= 0 && c.frames <= Qorbin::App::kMaxScriptFrames, "a command beyond a day of frames");
    }
    Qorbin::App::ScriptOptionWords(text);
    return 0;
}
