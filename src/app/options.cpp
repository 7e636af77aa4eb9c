/*
 * Turns command-line words into an Options record, or into one error message. ParseOptions walks
 * the words once, with small local helpers that fetch values and record failures, and then checks
 * the combinations that no single option can judge. The argc/argv overload only repackages its
 * input for the vector one, which main also calls directly with a script's option words placed
 * before the command line's. Nothing is printed here: the caller shows the error or the usage
 * text.
 */
#include "app/options.h"

#include <charconv>

namespace Qorbin::App {
namespace {

// Succeeds only if the whole text is one number that fits T. from_chars skips no spaces and takes
// no leading plus, and it accepts a minus only for signed types, so "-1" fails for the uint64_t
// seed. On failure the caller must not rely on out.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check rejects trailing characters: "12a" parses as 12 but stops before the "a". An
    // overflowing number is reported through ec.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Width and height are written only on success, so a bad size leaves the caller's values as they
// were.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // The split is at the first x, so "1080x2340" gives 1080 and 2340, while "1x2x3" fails because
    // "2x3" is not a whole number.
    if (!ParseInteger(text.substr(0, x), w) || !ParseInteger(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // The first error ends the loop, so later words are not looked at. The index also moves inside
    // value(), when an option takes the next word.
    for (std::size_t i = 0; i < args.size() && r.ok(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--storage=a=b" gives the value "a=b". Words without a
        // leading "--" stay whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto fail = [&](const std::string& why) { r.error = "option " + name + ": " + why; };
        // The option's value: after '=' or the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            // The next word is taken whatever it looks like, even if it starts with "--".
            if (i + 1 < args.size()) return args[++i];
            fail("needs a value");
            return std::nullopt;
        };
        auto flag = [&]() {
            if (inlineValue) fail("takes no value");
        };
        // A value that must not be empty; `need` says what it names.
        auto text = [&](const char* need) {
            std::optional<std::string> v = value();
            if (v && v->empty()) fail(need);
            return v;
        };

        if (name == "--headless") {
            flag();
            o.headless = true;
        } else if (name == "--demo") {
            flag();
            o.demo = true;
        } else if (name == "--editor") {
            flag();
            o.editor = true;
        } else if (name == "--generate-letters") {
            flag();
            o.generateLetters = true;
        } else if (name == "--letter-grid") {
            flag();
            o.letterGrid = true;
        } else if (name == "--packaged") {
            flag();
            o.packaged = true;
        } else if (name == "--help" || name == "-h") {
            flag();
            o.help = true;
        } else if (name == "--screen") {
            // An empty v means value() has already recorded "needs a value", so the size is
            // checked only when there is one.
            if (auto v = value(); v && !ParseScreenSize(*v, o.screenWidth, o.screenHeight))
                fail("expected WxH with positive sizes, e.g. 1080x2340, got '" + *v + "'");
        } else if (name == "--storage") {
            if (auto v = text("needs a directory")) o.storage = *v;
        } else if (name == "--resources") {
            // Folders add up in the order given, whereas a repeated single-value option keeps its
            // last value.
            if (auto v = text("needs a directory")) o.resources.push_back(*v);
        } else if (name == "--seed") {
            uint64_t seed = 0;
            if (auto v = value(); v && !ParseInteger(*v, seed))
                fail("expected a non-negative integer, got '" + *v + "'");
            else if (v)
                o.seed = seed;
        } else if (name == "--now") {
            if (auto v = value()) {
                if (auto d = engine::DateTime::ParseGameStringOr24Hour(*v))
                    o.now = *d;
                else
                    fail("expected \"yyyy/MM/dd hh:mm:ss tt\" (or a 24-hour time without AM/PM), got '" +
                         *v + "'");
            }
        } else if (name == "--locale") {
            if (auto v = text("needs a name such as en-US")) o.locale = *v;
        } else if (name == "--script") {
            if (auto v = text("needs a file")) o.script = *v;
        } else if (name == "--bench-frames") {
            int n = 0;
            if (auto v = value(); v && (!ParseInteger(*v, n) || n <= 0))
                fail("expected a positive frame count, got '" + *v + "'");
            else if (v)
                o.benchFrames = n;
        } else if (name == "--no-draw") {
            flag();
            o.noDraw = true;
        } else if (name == "--bench-window") {
            flag();
            o.benchWindow = true;
        } else if (name.rfind("-", 0) == 0) {
            r.error = "unknown option " + name;
        } else {
            r.error = "unexpected argument '" + name + "'";
        }
    }
    // Combinations are checked after the loop because options may come in any order. Each check
    // first asks r.ok(), which keeps the earliest error. A frame count of 0 stands for "not
    // given", since the option itself accepts only positive numbers.
    if (r.ok() && o.noDraw && o.benchFrames == 0) r.error = "option --no-draw: only with --bench-frames N";
#if defined(__ANDROID__)
    // Set before the next check, so --resources is refused on Android even without --packaged.
    o.packaged = true;  // an APK has no assets folder
#endif
    // A package holds the shipped assets only; nothing is searched before it or saved into it.
    if (r.ok() && o.packaged && !o.resources.empty())
        r.error = "option --resources: not with --packaged (a package holds only the shipped assets)";
    if (r.ok() && o.benchWindow && o.benchFrames == 0)
        r.error = "option --bench-window: only with --bench-frames N";
    if (r.ok() && o.benchWindow && (o.headless || o.noDraw))
        r.error = "option --bench-window: draws in a window, not with --headless or --no-draw";
    // Each flag counts as 0 or 1: --demo with --editor sums to 2 and is refused, while none at all
    // is fine.
    if (r.ok() && int(o.demo) + int(o.editor) + int(o.generateLetters) + int(o.letterGrid) > 1)
        r.error = "choose one scene: --demo, --editor, --generate-letters or --letter-grid";
    return r;
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}

// This text is written by hand, apart from the chain of names in ParseOptions, so an option added
// or changed there must be updated here too.
std::string UsageText() {
    return "Usage: crumbelle [options]\n"
           "  --headless            no window: offscreen drawing, fixed 1/60 s steps\n"
           "  --screen WxH          logical screen size in pixels (default 1080x2340)\n"
           "  --storage DIR         private storage directory (saves, preferences, Player.log)\n"
           "  --resources DIR       searched before the shipped assets; may repeat\n"
           "  --seed N              seeds the game's random source\n"
           "  --now \"yyyy/MM/dd hh:mm:ss tt\"  sets the device clock (default: local time)\n"
           "  --locale NAME         the device culture, e.g. en-US\n"
           "  --script FILE         plays FILE (see README, \"Command line and script driver\")\n"
           "  --bench-frames N      headless: times N frames (with --script: the script's), prints\n"
           "                        median / p95 / p99 of logic and drawing, and exits\n"
           "  --no-draw             with --bench-frames: the scene's logic only, nothing drawn\n"
           "  --bench-window        with --bench-frames: drawn in a window by the renderer SDL gives\n"
           "                        (SDL_RENDER_DRIVER chooses), no vsync\n"
           "  --demo                the engine demo scene instead of the game\n"
           "  --editor              the level editor; Save writes into the first --resources DIR\n"
           "  --generate-letters    the letter-set simulator (writes dataForNewMode.csv in storage)\n"
           "  --letter-grid         the falling-letter grid prototype\n"
           "  --packaged            reads the assets as from an APK: through SDL_RWops and the\n"
           "                        assets' index, never listing a folder (always on Android)\n"
           "  --help                this text\n"
           "Exit codes: 0 done, 1 a script expectation failed (or no start, e.g. no display),\n"
           "2 bad options or script.\n";
}

}  // namespace Qorbin::App
