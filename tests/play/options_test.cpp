/*
 * Checks the command line reader by handing ParseOptions argument lists without a program name and
 * looking at the Options or the error text that comes back. Good input is compared field by field,
 * including which fields stay unset. Bad input must give a result that is not ok, with a message
 * naming the option at fault. The tests share no state, and the help text is held against a list
 * of option names kept here.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace Qorbin::App {
namespace {

// Checks ok before reading options, so a parse error shows its own text instead of a row of wrong
// values. The seed and the time stay unset rather than zero, which lets a caller tell "not given"
// from a given value.
TEST(Options, DefaultsWithoutArguments) {
    auto r = ParseOptions(std::vector<std::string>{});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.screenWidth, 1080);
    EXPECT_EQ(r.options.screenHeight, 2340);
    EXPECT_TRUE(r.options.storage.empty());
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.now);
}

TEST(Options, EveryOptionInBothSpellings) {
    // Mixes "--name value" with "--name=value" in one line. The option --resources comes once in
    // each form and must gather both values in the order given, where a later value replacing an
    // earlier one would leave only "b".
    auto r = ParseOptions(std::vector<std::string>{
        "--headless", "--screen", "720x1560", "--storage=/tmp/s", "--resources", "a", "--resources=b",
        "--seed", "18446744073709551615", "--now", "2024/02/29 11:59:59 PM", "--locale", "fr-FR",
        "--script=play.script", "--bench-frames", "30", "--no-draw"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1560);
    EXPECT_EQ(o.storage, "/tmp/s");
    EXPECT_EQ(o.resources, (std::vector<std::string>{"a", "b"}));
    // This is 2^64 - 1, the largest unsigned 64-bit number; reading the seed as a signed number
    // would refuse or change it.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    ASSERT_TRUE(o.now);
    EXPECT_EQ(o.now->ToGameString(), "2024/02/29 11:59:59 PM");
    EXPECT_EQ(o.locale, "fr-FR");
    EXPECT_EQ(o.script, "play.script");
    EXPECT_EQ(o.benchFrames, 30);
    EXPECT_TRUE(o.noDraw);
    EXPECT_FALSE(o.benchWindow);
    // Needs a parse of its own, because --bench-window is refused together with the --no-draw and
    // --headless used above.
    EXPECT_TRUE(ParseOptions(std::vector<std::string>{"--bench-frames=9", "--bench-window"}).options.benchWindow);
}

TEST(Options, EachToolSceneHasItsFlag) {
    EXPECT_TRUE(ParseOptions(std::vector<std::string>{"--editor"}).options.editor);
    EXPECT_TRUE(ParseOptions(std::vector<std::string>{"--generate-letters"}).options.generateLetters);
    EXPECT_TRUE(ParseOptions(std::vector<std::string>{"--letter-grid"}).options.letterGrid);
    EXPECT_TRUE(ParseOptions(std::vector<std::string>{"--packaged"}).options.packaged);
    const Options plain = ParseOptions(std::vector<std::string>{}).options;
    EXPECT_FALSE(plain.editor || plain.generateLetters || plain.letterGrid || plain.packaged);
}

TEST(Options, NowAcceptsTwentyFourHourTime) {
    auto r = ParseOptions(std::vector<std::string>{"--now", "2025/07/04 18:30:00"});
    ASSERT_TRUE(r.ok()) << r.error;
    // Without AM or PM the hour counts from 0 to 23, so 18:30 comes back as 18 - 12 = 6, 06:30 PM.
    EXPECT_EQ(r.options.now->ToGameString(), "2025/07/04 06:30:00 PM");
}

TEST(Options, BadOptionsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Numbers must be whole and in range: a width of 0, a trailing "x" or "7a" is refused, and a
    // seed of -1 must not wrap round to 2^64 - 1. February 30 fails even though 2024 is a leap
    // year. Where several options clash, the fragment shows which one takes the blame.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--screen"}, "--screen: needs a value"},
        {{"--screen", "1080"}, "--screen"},
        {{"--screen", "0x100"}, "--screen"},
        {{"--screen", "-5x100"}, "--screen"},
        {{"--screen", "100x100x"}, "--screen"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "7a"}, "--seed"},
        {{"--now", "2024/02/30 10:00:00 AM"}, "--now"},
        {{"--now", "tomorrow"}, "--now"},
        {{"--bench-frames", "0"}, "--bench-frames"},
        {{"--no-draw"}, "--no-draw: only with --bench-frames"},
        {{"--bench-frames", "5", "--no-draw=1"}, "--no-draw: takes no value"},
        {{"--bench-window"}, "--bench-window: only with --bench-frames"},
        {{"--bench-frames", "5", "--bench-window", "--headless"}, "--bench-window: draws in a window"},
        {{"--bench-frames", "5", "--no-draw", "--bench-window"}, "--bench-window: draws in a window"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--storage="}, "--storage: needs a directory"},
        {{"--headless", "--script"}, "--script: needs a value"},
        {{"--editor=1"}, "--editor: takes no value"},
        {{"--editor", "--letter-grid"}, "choose one scene"},
        {{"--demo", "--generate-letters"}, "choose one scene"},
        {{"--packaged=1"}, "--packaged: takes no value"},
        {{"--packaged", "--resources", "a"}, "--resources: not with --packaged"},
    };
    for (const auto& c : cases) {
        auto r = ParseOptions(c.args);
        // Printing the first argument needs a non-empty list, so a case added here must hold at
        // least one argument.
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

TEST(Options, HelpListsEveryOption) {
    std::string usage = UsageText();
    // Kept by hand: a new option is checked in the help only once its name is added here.
    for (const char* o : {"--headless", "--screen", "--storage", "--resources", "--seed", "--now", "--locale",
                          "--script", "--bench-frames", "--no-draw", "--bench-window", "--demo", "--editor", "--generate-letters", "--letter-grid",
                          "--packaged", "--help"}) {
        EXPECT_NE(usage.find(o), std::string::npos) << o;
    }
    EXPECT_TRUE(ParseOptions(std::vector<std::string>{"--help"}).options.help);
}

}  // namespace
}  // namespace Qorbin::App
