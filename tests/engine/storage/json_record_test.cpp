/*
 * Checks how records declared with the CRUMBELLE_RECORD macros turn into JSON text and back. Small
 * sample records with characters, enums, nested records, lists and a map go out through ToJson and
 * come back through three readers: FromJson, which starts from defaults, FromJsonOverwrite, which
 * keeps what the value already holds, and FromJsonLenient, which drops bad keys one by one. Errors
 * are read both from the returned result and from the engine's recent log, so that log is cleared
 * before each row that looks into it.
 */
#include "engine/storage/json_record.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"

namespace recordtest {

// Written as the underlying number: Completed is 1 and Hint is 2 in the expected text below, so
// reordering these would change what stored data means.
enum class States { Empty, Completed, Hint };

struct CellData {
    // Not zero on purpose: a cell read without this key must show 'a', which a merely zeroed cell
    // would not.
    char letter = 'a';
    int x = 0;
    int y = 0;
    States savedState = States::Empty;
};
// The order of the names here is the order of the keys in the written text.
CRUMBELLE_RECORD(CellData, letter, x, y, savedState)

struct Level {
    struct Word {
        std::string word;
        std::vector<CellData> cells;
    };
    // This default and the one of timeScale are not zero, so a key that kept its default can be
    // told from one read as 0.
    int levelNumber = 1;
    bool hasBonus = false;
    float timeScale = 1.5f;
    std::vector<Word> words;
    std::vector<std::string> extraWords;
    std::vector<int> counts;
    std::map<std::string, int> tags;
    engine::Vec2 offset;
};
// The elements of Level's words list are read and written through this declaration of their own
// type.
CRUMBELLE_RECORD(Level::Word, word, cells)
CRUMBELLE_RECORD(Level, levelNumber, hasBonus, timeScale, words, extraWords, counts, tags, offset)

struct Counters {
    // Tested with 200, which fits an unsigned byte but not a signed one.
    unsigned char small = 0;
    long long big = 0;
    double precise = 0;
    // The friend form stands inside the struct body, unlike the declarations above, which follow
    // their struct.
    CRUMBELLE_RECORD_FRIEND(Counters, small, big, precise)
};

}  // namespace recordtest

using recordtest::CellData;
using recordtest::Level;
using recordtest::States;

namespace {

// The number, flag, time scale and containers all differ from Level's defaults, so a test can tell
// a value left alone from one that was reset.
Level SampleLevel() {
    Level level;
    level.levelNumber = 12;
    level.hasBonus = true;
    level.timeScale = 0.1f;
    // The second word has no text and no cells, which covers an empty string and an empty list
    // inside a record.
    level.words = {{"bun", {{'b', 0, 0, States::Completed}, {'u', 1, 0, States::Hint}}}, {"", {}}};
    level.extraWords = {"nub"};
    level.counts = {1, -2};
    // Entered as z then a, but std::map sorts its keys, so the text has "a" first.
    level.tags = {{"z", 1}, {"a", 2}};
    level.offset = {1.25f, -3};
    return level;
}

}  // namespace

TEST(JsonRecord, WritesCompactlyInFieldOrderAndReadsBack) {
    // Compared as exact text, so a changed key order or an added space fails the test.
    const std::string expected =
        R"({"levelNumber":12,"hasBonus":true,"timeScale":0.1,"words":[{"word":"bun","cells":[)"
        R"({"letter":"b","x":0,"y":0,"savedState":1},{"letter":"u","x":1,"y":0,"savedState":2}]},)"
        R"({"word":"","cells":[]}],"extraWords":["nub"],"counts":[1,-2],"tags":{"a":2,"z":1},)"
        R"("offset":{"x":1.25,"y":-3}})";
    EXPECT_EQ(engine::ToJson(SampleLevel()), expected);

    Level back;
    ASSERT_TRUE(engine::FromJson(expected, back));
    // Level has no equality operator, so the two values are compared through their text.
    EXPECT_EQ(engine::ToJson(back), expected);
    EXPECT_EQ(back.words[0].cells[1].savedState, States::Hint);
}

TEST(JsonRecord, ReadingIsTolerant) {
    struct Case {
        const char* text;
        int levelNumber;
        float timeScale;
        std::size_t words;
    };
    const Case cases[] = {
        {"{}", 1, 1.5f, 0},                                            // every key missing: defaults
        {R"({"levelNumber":4})", 4, 1.5f, 0},                          // the rest keeps defaults
        {R"({"future":{"deep":[1,2]},"levelNumber":5,"x":"y"})", 5, 1.5f, 0},  // unknown keys ignored
        {R"({"levelNumber":null,"timeScale":2})", 1, 2.0f, 0},         // null keeps the default, int into float
        {R"({"levelNumber":7.0,"words":[{},{"cells":[{}]}]})", 7, 1.5f, 2},  // integral number into int
        {" \n{ \"levelNumber\" : 3 }\n", 3, 1.5f, 0},                  // whitespace
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Level level;
        ASSERT_TRUE(engine::FromJson(c.text, level));
        EXPECT_EQ(level.levelNumber, c.levelNumber);
        EXPECT_EQ(level.timeScale, c.timeScale);
        EXPECT_EQ(level.words.size(), c.words);
        // No row names hasBonus, so its default must survive every one of them.
        EXPECT_FALSE(level.hasBonus);
    }
    // Elements of a list start from their defaults too.
    Level level;
    // Only x is given; a letter of 'a' shows that the cell was built from CellData's initialisers.
    ASSERT_TRUE(engine::FromJson(R"({"words":[{"cells":[{"x":3}]}]})", level));
    EXPECT_EQ(level.words[0].cells[0].letter, 'a');
    EXPECT_EQ(level.words[0].cells[0].x, 3);
}

TEST(JsonRecord, FromJsonStartsFromDefaultsFromJsonOverwriteFromTheValue) {
    Level level = SampleLevel();
    // The level held 12 before. The text has no levelNumber, so getting 1 proves the old content
    // was dropped first.
    ASSERT_TRUE(engine::FromJson(R"({"hasBonus":false})", level));
    EXPECT_EQ(level.levelNumber, 1);
    level.levelNumber = 9;
    // Here the 9 set by hand must survive, because the text does not name that key.
    ASSERT_TRUE(engine::FromJsonOverwrite(R"({"hasBonus":true})", level));
    EXPECT_EQ(level.levelNumber, 9);
    EXPECT_TRUE(level.hasBonus);
}

TEST(JsonRecord, CharsAreOneCharacterStrings) {
    struct Case {
        const char* text;
        char letter;
    };
    // A number is taken as a character code, so 120 gives 'x', and an empty string gives the null
    // character.
    const Case cases[] = {{R"({"letter":"q"})", 'q'}, {R"({"letter":""})", '\0'}, {R"({"letter":120})", 'x'}};
    for (const auto& c : cases) {
        CellData cell;
        ASSERT_TRUE(engine::FromJson(c.text, cell)) << c.text;
        EXPECT_EQ(cell.letter, c.letter) << c.text;
    }
    CellData cell;
    cell.letter = '"';
    EXPECT_EQ(engine::ToJson(cell), R"({"letter":"\"","x":0,"y":0,"savedState":0})");
    // The null character is written as an empty string, which the reader above turns back into
    // '\0', so it survives a round trip.
    cell.letter = '\0';
    EXPECT_EQ(engine::ToJson(cell), R"({"letter":"","x":0,"y":0,"savedState":0})");
}

TEST(JsonRecord, FloatsPrintShortAndRoundTrip) {
    // The expected text is the shortest that reads back as the same float: "0.1", not 0.100000001.
    // The largest finite float is among the values, as is 16777216 (2 to the 24th), past which
    // floats start to skip integers.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"},
        {0.3333333f, "0.3333333"}, {16777216.0f, "16777216"}};
    for (auto [value, text] : cases) {
        EXPECT_EQ(engine::ToJson(value), text);
        float back = 0;
        ASSERT_TRUE(engine::FromJson(text, back));
        // Exact equality is meant here: losing even the last bit would be a failure.
        EXPECT_EQ(back, value) << text;
    }
    // JSON has no way to write NaN, so null takes its place.
    EXPECT_EQ(engine::ToJson(std::nanf("")), "null");
    EXPECT_EQ(engine::ToJson(0.1), "0.1");

    // The middle value is -(2^53 + 1), which a double cannot hold, so it survives only if integers
    // never pass through one. The sum 0.1 + 0.2 is 0.30000000000000004 and needs 17 significant
    // digits.
    recordtest::Counters c{200, -9007199254740993LL, 0.1 + 0.2};
    recordtest::Counters back;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(c), back));
    EXPECT_EQ(back.small, 200);
    EXPECT_EQ(back.big, c.big);
    EXPECT_EQ(back.precise, c.precise);
}

TEST(JsonRecord, StringsEscapeAndRoundTrip) {
    // The explicit length 5 keeps the text after the embedded null. The accented literal is split
    // before its last "e" because that letter is a hex digit and would be taken into the escape.
    const std::string cases[] = {"plain", "quote\" back\\slash", "line\nbreak\ttab", std::string("nul\0x", 5),
                                 "\x01\x1f", "cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e", "\xf0\x9f\x8d\xb0"};
    for (const auto& s : cases) {
        std::string back;
        ASSERT_TRUE(engine::FromJson(engine::ToJson(s), back)) << engine::ToJson(s);
        EXPECT_EQ(back, s);
    }
    // A broken UTF-8 byte must not make the file unreadable.
    std::string back;
    // The byte 0xFF cannot occur in UTF-8. It comes back as U+FFFD, the replacement character,
    // whose three bytes are ef bf bd.
    ASSERT_TRUE(engine::FromJson(engine::ToJson(std::string("ab\xff")), back));
    EXPECT_EQ(back, "ab\xef\xbf\xbd");
}

TEST(JsonRecord, BadInputGivesAnErrorThatSaysWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is only a part of the full error. The path joins keys with dots and puts
    // zero-based indexes in brackets, so words[2].cells[0].x is the first cell of the third word.
    // 3000000000 is a valid integer but exceeds the int maximum of 2147483647.
    const Case cases[] = {
        {"", "SavedGame.json: not valid JSON"},
        {"{\"levelNumber\":", "SavedGame.json: not valid JSON"},
        {"{'levelNumber':1}", "SavedGame.json: not valid JSON"},
        {R"({"levelNumber":"12"})", "SavedGame.json: levelNumber: expected an integer, got string"},
        {R"({"levelNumber":1.5})", "SavedGame.json: levelNumber: expected an integer, got number"},
        {R"({"levelNumber":3000000000})", "SavedGame.json: levelNumber: integer out of range"},
        {R"({"hasBonus":1})", "SavedGame.json: hasBonus: expected true or false, got integer"},
        {R"({"words":{}})", "SavedGame.json: words: expected a list, got object"},
        {R"({"words":[{},{},{"cells":[{"x":"no"}]}]})", "SavedGame.json: words[2].cells[0].x: expected an integer"},
        {R"({"levelNumber":2,"words":[{"word":"a","cells":[{"x":1},{"x":2,"y":"no"}]}]})",
         "SavedGame.json: words[0].cells[1].y: expected an integer"},  // earlier good keys leave the path clean
        {R"({"words":[{"cells":[{"letter":"ab"}]}]})", "SavedGame.json: words[0].cells[0].letter: expected a one-character"},
        {R"({"extraWords":["a",2]})", "SavedGame.json: extraWords[1]: expected a string, got integer"},
        {R"({"tags":{"k":"v"}})", "SavedGame.json: tags.k: expected an integer"},
        {R"({"offset":[1,2]})", "SavedGame.json: offset: expected an object, got list"},
        {"[1,2]", "SavedGame.json: expected an object, got list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a line logged by an earlier row could satisfy the log check below.
        engine::Log::ClearRecent();
        // Starts filled, not default, so a read that fails half way would show as a difference in
        // the final comparison.
        Level level = SampleLevel();
        engine::JsonResult result = engine::FromJson(c.text, level, "SavedGame.json");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_TRUE(engine::Log::RecentContains(result.error));
        EXPECT_EQ(engine::ToJson(level), engine::ToJson(SampleLevel())) << "a failed read must not touch the value";
    }
    // Without a source the line still says where.
    CellData cell;
    EXPECT_EQ(engine::FromJson(R"({"y":true})", cell).error, "JSON: y: expected an integer, got boolean");
}

TEST(JsonRecord, LenientReadingKeepsEveryGoodKeyAndDefaultsTheBadOnes) {
    struct Case {
        const char* text;
        // Names top-level keys only: a bad x deep inside a cell is reported as "words".
        std::vector<std::string> badKeys;
        // Counts the keys of the text that the record has, whether their values are good, bad or
        // null; unknown keys add nothing.
        std::size_t knownKeys;
        int levelNumber;      // what the good or defaulted key gives
        float timeScale;
        std::size_t words;
    };
    const Case cases[] = {
        {R"({"levelNumber":7,"timeScale":0.5,"words":[{"word":"a"}]})", {}, 3, 7, 0.5f, 1},
        {R"({"levelNumber":"abc","timeScale":0.5})", {"levelNumber"}, 2, 1, 0.5f, 0},
        {R"({"levelNumber":3.5,"timeScale":0.5})", {"levelNumber"}, 2, 1, 0.5f, 0},
        {R"({"levelNumber":99999999999,"timeScale":0.5})", {"levelNumber"}, 2, 1, 0.5f, 0},
        {R"({"levelNumber":[1],"timeScale":1e300})", {"levelNumber", "timeScale"}, 2, 1, 1.5f, 0},
        // A nested value that fails half way leaves nothing of itself behind.
        {R"({"levelNumber":4,"words":[{"word":"a"},{"cells":[{"x":"no"}]}]})", {"words"}, 2, 4, 1.5f, 0},
        {R"({"levelNumber":null,"unknown":1})", {}, 1, 1, 1.5f, 0},
        {R"({"unknown":1})", {}, 0, 1, 1.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::ClearRecent();
        Level level = SampleLevel();
        engine::JsonLenientResult result = engine::FromJsonLenient(c.text, level, "PlayerData.json");
        // Bad keys do not make the result fail; ok only tells that the text was a JSON object.
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.badKeys, c.badKeys);
        EXPECT_EQ(result.knownKeys, c.knownKeys);
        EXPECT_EQ(level.levelNumber, c.levelNumber);
        EXPECT_EQ(level.timeScale, c.timeScale);
        EXPECT_EQ(level.words.size(), c.words);
        EXPECT_FALSE(level.hasBonus) << "keys missing from the text take the record's defaults";
        for (const std::string& key : c.badKeys)
            EXPECT_TRUE(engine::Log::RecentContains("PlayerData.json: " + key)) << key;
        // Checked both ways: a row without bad keys must not log the line either.
        EXPECT_EQ(engine::Log::RecentContains("keeping the default"), !c.badKeys.empty());
    }
    // Only text that is no JSON object fails, and leaves the value alone.
    for (const char* text : {"", "{not json", "[]", "3", "null"}) {
        SCOPED_TRACE(text);
        Level level = SampleLevel();
        engine::JsonLenientResult result = engine::FromJsonLenient(text, level, "PlayerData.json");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(engine::ToJson(level), engine::ToJson(SampleLevel()));
    }
    // The strict reader refuses a float beyond its range too.
    Level strict;
    // Floats end near 3.4028235e38, so -1e39 is refused and not turned into minus infinity.
    EXPECT_FALSE(engine::FromJson(R"({"timeScale":-1e39})", strict).ok);
    // As a double this text lies slightly beyond the largest float, about 3.40282347e38, yet it
    // rounds to it. A plain comparison with the limit would wrongly refuse it.
    ASSERT_TRUE(engine::FromJson(R"({"timeScale":-3.40282350e38})", strict).ok);
    EXPECT_EQ(strict.timeScale, -std::numeric_limits<float>::max());
}
