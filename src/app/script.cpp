/*
 * Turns play script text into typed commands and stops at the first bad line. ParseScript cuts the
 * text into lines and passes each to ParseLine, which splits it into words, picks a branch by the
 * first word and fills the fields that kind uses. The words are views into the caller's text, so
 * whatever a command keeps is converted or copied first. ReadScriptFile loads the text beforehand,
 * and ScriptOptionWords makes its own pass over such text for option lines, which ParseScript
 * skips as comments.
 */
#include "app/script.h"

#include "app/script_extensions.h"
#include "engine/storage/json_parse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Qorbin::App {
namespace {

// The casts to unsigned char matter: std::isspace is undefined for a negative char, which a UTF-8
// byte can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Cuts at runs of whitespace with no regard for quotes, so "a b" in quotes gives two words.
// Commands whose argument may hold spaces go back to the line through Rest instead.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        // Trailing whitespace leaves i equal to start at the end of the text; the test keeps that
        // from adding an empty word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The text of `line` after `word` (a view into `line`), trimmed.
std::string_view Rest(std::string_view line, std::string_view word) {
    // Subtracting the data pointers gives the word's offset, which is meaningless unless word
    // points into line. In "expect a == 5" the word "==" starts at 9 and ends at 11, leaving "5".
    auto end = static_cast<std::size_t>(word.data() - line.data()) + word.size();
    return Trim(line.substr(end));
}

// Removes one enclosing pair and handles no escapes. The size test keeps a lone quote character
// from counting as both ends.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The whole word must be used up, so "1.5s" fails. from_chars ignores the locale but accepts "inf"
// and "nan", hence the isfinite test.
bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A value too large for int fails through ec and leaves out unchanged, which the frames command
// tells apart from a word that is no number.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Parses one non-comment line into `cmd`; returns the error text or "".
std::string ParseLine(std::string_view line, ScriptCommand& cmd) {
    auto words = Split(line);
    // words[0] exists because ParseScript passes only trimmed lines that are not empty.
    std::string_view name = words[0];
    std::size_t argc = words.size() - 1;
    auto noArgs = [&](CommandKind kind) -> std::string {
        cmd.kind = kind;
        return argc == 0 ? "" : std::string(name) + " takes no argument";
    };
    // Reads argc/2 points from the words after the command.
    auto points = [&](std::size_t minCount, std::size_t maxCount) -> std::string {
        // An odd count means a coordinate without its partner. "drag 1 2 3 4" has argc 4, hence
        // two points, the least that drag accepts.
        if (argc % 2 != 0 || argc / 2 < minCount || argc / 2 > maxCount) {
            if (minCount == maxCount) return std::string(name) + " needs X Y";
            return std::string(name) + " needs at least " + std::to_string(minCount) + " points X Y";
        }
        for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
            engine::Vec2 p;
            if (!ParseFloat(words[i], p.x) || !ParseFloat(words[i + 1], p.y))
                return "bad coordinate in '" + std::string(words[i]) + " " + std::string(words[i + 1]) + "'";
            cmd.points.push_back(p);
        }
        return "";
    };

    if (name == "wait") {
        cmd.kind = CommandKind::Wait;
        double seconds = 0;
        if (argc != 1 || !ParseDouble(words[1], seconds) || seconds < 0)
            return "wait needs a number of seconds >= 0";
        // This bound comes before the conversion to frames, so the product is at most 86400 x 60 =
        // 5184000 and fits an int.
        if (seconds > kMaxWaitSeconds) return "wait takes at most 86400 seconds (one simulated day)";
        // Rounds to the nearest frame: 1.5 gives 90, 0.01 gives 0.6 and so 1, and 0.005 gives 0.3
        // and so no frame at all.
        cmd.frames = static_cast<int>(std::lround(seconds * 60.0));
        return "";
    }
    if (name == "frames") {
        cmd.kind = CommandKind::Frames;
        if (argc != 1 || !ParseInt(words[1], cmd.frames) || cmd.frames < 0) {
            // A count beyond int is still a whole number: say what the bound is.
            bool digits = argc == 1 && words[1].find_first_not_of("0123456789") == std::string_view::npos;
            return digits ? "frames takes at most 5184000 (one simulated day)" : "frames needs a whole number >= 0";
        }
        if (cmd.frames > kMaxScriptFrames) return "frames takes at most 5184000 (one simulated day)";
        return "";
    }
    // The comma operator sets the kind first, then returns what points reports. The same form
    // serves the next three commands.
    if (name == "down") return cmd.kind = CommandKind::Down, points(1, 1);
    if (name == "move") return cmd.kind = CommandKind::Move, points(1, 1);
    if (name == "tap") return cmd.kind = CommandKind::Tap, points(1, 1);
    if (name == "drag") return cmd.kind = CommandKind::Drag, points(2, 100000);
    if (name == "up") return noArgs(CommandKind::Up);
    if (name == "pause") return noArgs(CommandKind::Pause);
    if (name == "resume") return noArgs(CommandKind::Resume);
    if (name == "quit") return noArgs(CommandKind::Quit);
    if (name == "key") {
        cmd.kind = CommandKind::Key;
        if (argc != 1) return "key needs one key name";
        cmd.key = KeyFromName(words[1]);
        if (cmd.key == engine::Key::Unknown)
            return "unknown key '" + std::string(words[1]) + "' (A-Z, F1, Backspace, Space, Return, Escape)";
        return "";
    }
    if (name == "type") {
        cmd.kind = CommandKind::Type;
        // Taken from the line rather than the words, so inner spacing survives. Quotes are needed
        // only to keep spaces at either end, which Rest would trim.
        cmd.text = std::string(Unquote(Rest(line, name)));
        return cmd.text.empty() ? "type needs some text" : "";
    }
    if (name == "press") {
        cmd.kind = CommandKind::Press;
        if (argc != 1) return "press needs one UI object name";
        cmd.text = std::string(words[1]);
        return "";
    }
    if (name == "now") {
        cmd.kind = CommandKind::Now;
        // The date and its time are separate words, so the rest of the line is read as one text.
        auto text = Unquote(Rest(line, name));
        auto date = engine::DateTime::ParseGameStringOr24Hour(text);
        if (!date) return "now needs a date \"yyyy/MM/dd hh:mm:ss tt\", got '" + std::string(text) + "'";
        cmd.date = *date;
        return "";
    }
    if (name == "dump") {
        cmd.kind = CommandKind::Dump;
        // Empty text is valid here, unlike for screenshot: the driver then prints the dump to its
        // output stream.
        cmd.text = std::string(Unquote(Rest(line, name)));
        return "";
    }
    if (name == "screenshot") {
        cmd.kind = CommandKind::Screenshot;
        cmd.text = std::string(Unquote(Rest(line, name)));
        return cmd.text.empty() ? "screenshot needs a file name" : "";
    }
    if (name == "killat" || name == "dumpat" || name == "killwrite") {
        // Armed here, they fire later, inside whatever command is running then.
        cmd.kind = name == "killat" ? CommandKind::KillAt : name == "dumpat" ? CommandKind::DumpAt : CommandKind::KillWrite;
        // Exactly two words must follow, so a file name with a space is refused even in quotes:
        // killat 5 "a b" has three.
        if (argc != 2 || !ParseInt(words[1], cmd.frames) || cmd.frames < 1)
            return std::string(name) + (name == "killwrite" ? " needs N (>= 1) and a dump FILE" : " needs FRAME (>= 1) and a dump FILE");
        cmd.text = std::string(Unquote(words[2]));
        return "";
    }
    if (name == "expect") {
        cmd.kind = CommandKind::Expect;
        if (argc < 3) return "expect needs PATH OP VALUE, e.g. expect frame == 60";
        // The operator must stand apart as its own word; "frame==60" is a single word and fails
        // the count above.
        auto op = ExpectOpFromText(words[2]);
        if (!op) return "unknown comparison '" + std::string(words[2]) + "' (==, !=, <, >, <=, >=, contains)";
        cmd.text = std::string(words[1]);
        cmd.op = *op;
        // The value is everything after the operator, so JSON strings may hold spaces.
        std::string_view valueText = Rest(line, words[2]);
        std::string why;
        if (!engine::ParseJsonGuarded(valueText, cmd.value, &why)) {
            // rfind with position 0 tests for a prefix. A reason starting with "nested" is passed
            // on as it is; others give way to the hint about quotes, since a bare word is not
            // JSON.
            if (why.rfind("nested", 0) == 0) return "expect value is " + why;
            return "expect value is not JSON: " + std::string(valueText) + " (strings need double quotes)";
        }
        return "";
    }
    // Extensions are looked up last, so a built-in command wins over an extension of the same
    // name. The command stores the name, not the pointer, and the driver looks it up again when it
    // runs.
    if (const ScriptExtension* extension = ScriptExtensions::Find(name)) {
        cmd.kind = CommandKind::Extension;
        cmd.text = std::string(name);
        for (std::size_t i = 1; i < words.size(); ++i) cmd.args.emplace_back(words[i]);
        // The check is optional; without one, any arguments are accepted at this stage.
        return extension->check ? extension->check(cmd.args) : "";
    }
    return "unknown command '" + std::string(name) + "'";
}

}  // namespace

// Letters are mapped by their distance from 'A', so "c" gives Key::A + 2. This relies on the
// letter keys having consecutive values in the enum.
engine::Key KeyFromName(std::string_view name) {
    using engine::Key;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        int i = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
        return static_cast<Key>(static_cast<int>(Key::A) + i);
    }
    struct Named {
        const char* name;
        Key key;
    };
    // Enter and Back are second names for Return and Escape.
    static constexpr Named kNames[] = {
        {"F1", Key::F1},         {"Backspace", Key::Backspace}, {"Space", Key::Space},
        {"Return", Key::Return}, {"Enter", Key::Return},        {"Escape", Key::Escape},
        {"Back", Key::Escape},
    };
    for (const auto& n : kNames) {
        if (EqualsNoCase(name, n.name)) return n.key;
    }
    return Key::Unknown;
}

std::optional<ExpectOp> ExpectOpFromText(std::string_view text) {
    if (text == "==") return ExpectOp::Equal;
    if (text == "!=") return ExpectOp::NotEqual;
    if (text == "<") return ExpectOp::Less;
    if (text == ">") return ExpectOp::Greater;
    if (text == "<=") return ExpectOp::LessEqual;
    if (text == ">=") return ExpectOp::GreaterEqual;
    if (text == "contains") return ExpectOp::Contains;
    return std::nullopt;
}

// The inverse of ExpectOpFromText: a new operator has to be added to both.
const char* ToString(ExpectOp op) {
    switch (op) {
        case ExpectOp::Equal: return "==";
        case ExpectOp::NotEqual: return "!=";
        case ExpectOp::Less: return "<";
        case ExpectOp::Greater: return ">";
        case ExpectOp::LessEqual: return "<=";
        case ExpectOp::GreaterEqual: return ">=";
        case ExpectOp::Contains: return "contains";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// All or nothing: the result holds either every command or an error and no commands.
ScriptParse ParseScript(std::string_view text) {
    ScriptParse result;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNo;
        auto nl = text.find('\n', pos);
        // A last line without a newline ends at the end of the text; pos then becomes size + 1,
        // which ends the loop.
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = Trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        // Trim has already removed the '\r' of a Windows line ending, so such blank lines are
        // skipped too, as are indented comments.
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.source = std::string(line);
        if (std::string error = ParseLine(line, cmd); !error.empty()) {
            result.error = "line " + std::to_string(lineNo) + ": " + error;
            // Drops the good commands before the bad line, so a caller can't run half a script.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // Tested before opening, because on some systems opening a directory succeeds and only reading
    // it fails. The error_code overload reports trouble without throwing.
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a directory";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::filesystem::exists(path, ec) ? "it cannot be opened" : "no such file";
        return false;
    }
    // Read in pieces up to one byte past the bound: an endless device stops there.
    text.clear();
    char buffer[1 << 16];
    while (file && text.size() <= kMaxScriptBytes) {
        file.read(buffer, sizeof buffer);
        // The last read usually falls short and sets the fail bit, yet gcount still tells how many
        // bytes arrived, so the tail is kept.
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    if (text.size() > kMaxScriptBytes) {
        text.clear();
        error = "it is larger than 16 MB";
        return false;
    }
    // Only bad() is tested: reaching the end of the file sets the fail bit as well, so fail()
    // would reject every complete read.
    if (file.bad()) {
        text.clear();
        error = "reading it failed";
        return false;
    }
    return true;
}

// Lines are not trimmed here, so the prefix must start in the first column and match exactly, its
// last space included. "# options: --seed 7" gives "--seed" and "7"; words from several such lines
// are joined into one list.
std::vector<std::string> ScriptOptionWords(std::string_view text) {
    std::vector<std::string> words;
    constexpr std::string_view prefix = "# options: ";
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (line.substr(0, prefix.size()) != prefix) continue;
        for (std::string_view word : Split(line.substr(prefix.size()))) words.emplace_back(word);
    }
    return words;
}

}  // namespace Qorbin::App
