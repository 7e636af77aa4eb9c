/*
 * Feeds short literal inputs to the script parser, the key-name lookup, the script-file reader and
 * the option-line reader, and compares what comes back. ParseScript yields a command list or an
 * error, so a test checks ok() before it looks at either. ReadScriptFile fills two strings passed
 * by reference, and its test works on a real file in a temporary directory that it makes and
 * removes itself. The tests have no common fixture and may run in any order.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Qorbin::App {
namespace {

using engine::Key;
using engine::Vec2;

TEST(ScriptParse, EveryCommand) {
    auto r = ParseScript(
        "# a comment\n"
        "\n"
        "wait 0.5\n"
        "frames 3\n"
        "down 10 20\n"
        "move 10.5 25\n"
        "up\n"
        "tap 540 1170\n"
        "drag 1 2 3 4 5 6\n"
        "key h\n"
        "key F1\n"
        "type hello world\n"
        "press demoButton\n"
        "pause\n"
        "resume\n"
        "now 2025/12/24 08:00:00 PM\n"
        "dump\n"
        "dump out/state.json\n"
        "screenshot shot.png\n"
        "expect ui.0.text == \"Clicks: 2\"\n"
        "expect frame >= 10\n"
        "quit\r\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& c = r.commands;
    ASSERT_EQ(c.size(), 20u);
    EXPECT_EQ(c[0].kind, CommandKind::Wait);
    // Seconds are turned into frames while parsing, at 60 to the second: 0.5 becomes 30. A frames
    // command stores its number as given.
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].kind, CommandKind::Down);
    EXPECT_EQ(c[2].points, (std::vector<Vec2>{{10, 20}}));
    EXPECT_EQ(c[3].points, (std::vector<Vec2>{{10.5f, 25}}));
    EXPECT_EQ(c[4].kind, CommandKind::Up);
    EXPECT_EQ(c[5].kind, CommandKind::Tap);
    EXPECT_EQ(c[6].points, (std::vector<Vec2>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(c[7].key, Key::H);
    EXPECT_EQ(c[8].key, Key::F1);
    EXPECT_EQ(c[9].text, "hello world");
    EXPECT_EQ(c[10].text, "demoButton");
    EXPECT_EQ(c[11].kind, CommandKind::Pause);
    EXPECT_EQ(c[12].kind, CommandKind::Resume);
    EXPECT_EQ(c[13].date.ToGameString(), "2025/12/24 08:00:00 PM");
    // A bare dump is valid and leaves the file name empty, while a bare screenshot is an error.
    EXPECT_EQ(c[14].text, "");
    EXPECT_EQ(c[15].text, "out/state.json");
    EXPECT_EQ(c[16].text, "shot.png");
    EXPECT_EQ(c[17].text, "ui.0.text");
    EXPECT_EQ(c[17].op, ExpectOp::Equal);
    EXPECT_EQ(c[17].value, "Clicks: 2");
    EXPECT_EQ(c[18].op, ExpectOp::GreaterEqual);
    // The right-hand side is read as JSON, so 10 is a number here and the quoted text above loses
    // its quotes.
    EXPECT_EQ(c[18].value, 10);
    // This line ends in "\r\n"; quit takes no argument, so the carriage return must be dropped for
    // it to parse.
    EXPECT_EQ(c[19].kind, CommandKind::Quit);
    EXPECT_EQ(c[19].line, 22);
}

TEST(ScriptParse, ExpectPathThatAppearsInTheCommandWord) {
    // The value starts after the operator, not at the first match of the path's text.
    auto r = ParseScript("expect e == \"e == x\"\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.commands[0].text, "e");
    EXPECT_EQ(r.commands[0].value, "e == x");
}

TEST(ScriptParse, WaitRoundsToWholeFrames) {
    struct Case {
        const char* line;
        int frames;
    };
    // Rounding goes to the nearest frame: 0.01 s is 0.6 frames and gives 1, 0.008 s is 0.48 and
    // gives 0. The largest wait, 86400 s, gives 5184000, the same bound that frames has.
    const Case cases[] = {{"wait 0", 0},         {"wait 1", 60},          {"wait 0.01", 1},
                          {"wait 0.008", 0},     {"wait 2.5", 150},       {"wait 86400", 5184000},
                          {"frames 5184000", 5184000}};
    for (const auto& c : cases) {
        auto r = ParseScript(c.line);
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
        EXPECT_EQ(r.commands[0].frames, c.frames) << c.line;
    }
}

TEST(ScriptParse, KeyNames) {
    struct Case {
        const char* name;
        Key key;
    };
    // Names match in either case. Names outside the supported set, such as F2 or the two letters
    // AB, give Key::Unknown rather than an error; the parser turns that into its own message.
    const Case cases[] = {{"A", Key::A},           {"z", Key::Z},         {"f1", Key::F1},
                          {"Backspace", Key::Backspace}, {"space", Key::Space}, {"Return", Key::Return},
                          {"Escape", Key::Escape}, {"F2", Key::Unknown},  {"AB", Key::Unknown}};
    for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

TEST(ScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        // Only the start of the message, so the wording after it may change freely.
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3", "line 2: unknown command 'jump'"},
        {"wait", "line 1: wait needs"},
        {"wait -1", "line 1: wait needs"},
        {"frames 1.5", "line 1: frames needs"},
        {"tap 10", "line 1: tap needs X Y"},
        {"tap 10 20 30 40", "line 1: tap needs X Y"},
        {"tap ten 20", "line 1: bad coordinate"},
        {"drag 1 2", "line 1: drag needs at least 2 points"},
        {"drag 1 2 3", "line 1: drag needs"},
        {"up 1", "line 1: up takes no argument"},
        {"key F13", "line 1: unknown key 'F13'"},
        {"type", "line 1: type needs some text"},
        {"press", "line 1: press needs one UI object name"},
        {"now yesterday", "line 1: now needs a date"},
        {"screenshot", "line 1: screenshot needs a file name"},
        {"expect frame", "line 1: expect needs PATH OP VALUE"},
        {"expect frame ~ 3", "line 1: unknown comparison '~'"},
        {"expect ui.0.name == demoButton", "line 1: expect value is not JSON"},
        {"# fine\n\n  \nquit now", "line 4: quit takes no argument"},
        // A single wait or frames is bounded by one simulated day.
        {"frames 1\nwait 86401", "line 2: wait takes at most 86400 seconds"},
        {"wait 1e6", "line 1: wait takes at most 86400 seconds"},
        {"wait nan", "line 1: wait needs"},
        {"wait inf", "line 1: wait needs"},
        {"wait -0.5", "line 1: wait needs"},
        {"frames 5184001", "line 1: frames takes at most 5184000"},
        {"frames 2147483647", "line 1: frames takes at most 5184000"},
        {"frames 99999999999", "line 1: frames takes at most 5184000"},
        {"frames -3", "line 1: frames needs"},
    };
    for (const auto& c : cases) {
        auto r = ParseScript(c.script);
        EXPECT_FALSE(r.ok()) << c.script;
        // rfind with position 0 can match only at the very start, which makes this a starts-with
        // test.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
        // A failure on a later line also discards the commands already read, as in "wait 1\njump
        // 3".
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptFile, RefusesWhatIsNoScriptAndReadsAtMostSixteenMegabytes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("crumbelle_script_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dir / "ok.script") << "# options: --demo --seed 3\nwait 1\n";
    struct Case {
        std::string path;
        const char* error;  // empty: read
    };
    const Case cases[] = {
        {(dir / "ok.script").string(), ""},
        {dir.string(), "it is a directory"},
        {(dir / "missing.script").string(), "no such file"},
        {"/dev/zero", "it is larger than 16 MB"},  // endless: stops at the bound
    };
    for (const Case& c : cases) {
        // The old value shows whether a successful read replaced the text. A failed read may clear
        // it or leave it, but must not hand back part of a file.
        std::string text = "stale", error;
        bool ok = ReadScriptFile(c.path, text, error);
        EXPECT_EQ(ok, *c.error == 0) << c.path << ": " << error;
        EXPECT_EQ(error, c.error) << c.path;
        if (ok) EXPECT_EQ(text, "# options: --demo --seed 3\nwait 1\n");
        else EXPECT_TRUE(text.empty() || text == "stale") << c.path;
    }
    fs::remove_all(dir);
}

TEST(ScriptFile, OptionLinesGiveTheirWordsInOrder) {
    // Option lines count even after a command. Extra spaces and the "\r" do not end up in words,
    // and "# optionsx:" is passed over because the colon must follow "options" directly.
    EXPECT_EQ(ScriptOptionWords("# options: --demo\nwait 1\n# options:  --seed 3 \r\n# optionsx: --no\n"),
              (std::vector<std::string>{"--demo", "--seed", "3"}));
}

}  // namespace
}  // namespace Qorbin::App
