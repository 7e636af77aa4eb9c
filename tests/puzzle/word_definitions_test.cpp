// The meanings file: the binary search over its lines, links to a base form, the
// parts of speech and examples, words it refuses, lazy reading, and the shipped file.

#include "puzzle/word_definitions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/temp_dir.h"

namespace Qorbin {
namespace {

// Sorted as the tool writes it; "ab" before "abc" before "abd", a link to a link,
// a link to nothing, a line without meanings, a line without a tab.
const char* const kFile =
    "ab\tn a first word\n"
    "abc\t=abd\n"
    "abd\tv to do~we abd it|to undo\ta quite abd\n"
    "bake\tv cook in an oven~bake the bread|be hot\tn a party\n"
    "baked\t=bake\n"
    "broken\n"
    "gone\t=went\n"
    "loop\t=baked\n"
    "the\td the one spoken of~the cake\n"
    "went\t=gone\n"
    "zz\te the last word";  // no line feed at the end

TEST(WordDefinitions, FindsEveryKindOfLine) {
    WordDefinitions d = WordDefinitions::FromText(kFile);
    struct Case {
        const char* word;
        const char* headword;  // nullptr: no entry
        const char* firstPartOfSpeech;
        const char* firstMeaning;
        const char* firstExample;
        std::size_t groups;
    } cases[] = {
        {"ab", "ab", "noun", "a first word", "", 1},           // the first line
        {"zz", "zz", "preposition", "the last word", "", 1},   // the last, without a line feed
        {"abd", "abd", "verb", "to do", "we abd it", 2},
        {"abc", "abd", "verb", "to do", "we abd it", 2},        // a link shows its base
        {"BAKED", "bake", "verb", "cook in an oven", "bake the bread", 2},  // any case
        {"Bake", "bake", "verb", "cook in an oven", "bake the bread", 2},
        {"the", "the", "determiner", "the one spoken of", "the cake", 1},
        {"a", nullptr, "", "", "", 0},      // before the first line
        {"zzz", nullptr, "", "", "", 0},    // after the last
        {"abcd", nullptr, "", "", "", 0},   // between two lines
        {"aba", nullptr, "", "", "", 0},
        {"loop", nullptr, "", "", "", 0},   // a link to a link is followed no further
        {"gone", nullptr, "", "", "", 0},   // nor round a circle
        {"broken", nullptr, "", "", "", 0}, // a line without its tab
        {"", nullptr, "", "", "", 0},
        {"ba ke", nullptr, "", "", "", 0},  // only letters a-z are words of the file
        {"b\xC3\xA4ke", nullptr, "", "", "", 0},
        {"ab\t", nullptr, "", "", "", 0},
    };
    for (const Case& c : cases) {
        std::optional<WordDefinition> got = d.Lookup(c.word);
        if (!c.headword) {
            EXPECT_FALSE(got) << c.word;
            continue;
        }
        ASSERT_TRUE(got) << c.word;
        EXPECT_EQ(got->headword, c.headword) << c.word;
        ASSERT_EQ(got->entries.size(), c.groups) << c.word;
        EXPECT_EQ(got->entries[0].partOfSpeech, c.firstPartOfSpeech) << c.word;
        EXPECT_EQ(got->entries[0].meanings[0].text, c.firstMeaning) << c.word;
        EXPECT_EQ(got->entries[0].meanings[0].example, c.firstExample) << c.word;
    }
    std::optional<WordDefinition> bake = d.Lookup("baked");
    ASSERT_TRUE(bake);
    EXPECT_EQ(bake->word, "baked");
    ASSERT_EQ(bake->entries[0].meanings.size(), 2u);
    EXPECT_EQ(bake->entries[0].meanings[1].text, "be hot");
    EXPECT_EQ(bake->entries[0].meanings[1].example, "");
    EXPECT_EQ(bake->entries[1].partOfSpeech, "noun");
}

TEST(WordDefinitions, SearchesEveryLineOfALongFile) {
    // Every word of a file of many lines of uneven length is found, and a word
    // between each two is not: a probe that lands mid-line must find its line's
    // start, also in a line longer than the window the file is read by.
    std::string text;
    std::vector<std::string> words;
    int n = 0;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; b += 3) {
            const std::string w = std::string(1, a) + b + b;
            words.push_back(w);
            const std::size_t length = ++n % 17 == 0 ? 2500 + std::size_t(n) * 11 : std::size_t(1 + (a * 7 + b) % 90);
            text += w + "\tn " + std::string(length, 'x') + "\n";
        }
    }
    engine::testing::TempDir dir;
    dir.Put("Words/long.txt", text);
    engine::Resources resources{{dir.path()}};
    engine::Resources::SetCurrent(&resources);
    WordDefinitions inMemory = WordDefinitions::FromText(text);
    WordDefinitions inFile("Words/long");
    for (WordDefinitions* d : {&inMemory, &inFile}) {
        const char* mode = d == &inMemory ? "in memory" : "in a file";
        for (const std::string& w : words) {
            EXPECT_TRUE(d->Lookup(w)) << w << " " << mode;
            EXPECT_FALSE(d->Lookup(w + "a")) << w << "a " << mode;
            EXPECT_FALSE(d->Lookup(w.substr(0, 2))) << w.substr(0, 2) << " " << mode;
        }
    }
    EXPECT_EQ(inFile.size(), text.size());
    engine::Resources::SetCurrent(nullptr);
}

TEST(WordDefinitions, OpensTheResourceOnTheFirstLookupOnly) {
    engine::testing::TempDir dir;
    dir.Put("Words/meanings.txt", "cake\tn a sweet baked food\n");
    engine::Resources resources{{dir.path()}};
    engine::Resources::SetCurrent(&resources);
    WordDefinitions d("Words/meanings");
    EXPECT_FALSE(d.opened());
    EXPECT_EQ(d.size(), 0u);
    ASSERT_TRUE(d.Lookup("cake"));
    EXPECT_TRUE(d.opened());
    EXPECT_EQ(d.size(), 26u);
    EXPECT_FALSE(d.Lookup("pie"));

    WordDefinitions missing("Words/none");
    EXPECT_FALSE(missing.Lookup("cake"));
    EXPECT_TRUE(missing.opened());
    EXPECT_FALSE(missing.Lookup("cake"));
    engine::Resources::SetCurrent(nullptr);
}

TEST(WordDefinitions, TheShippedFileKnowsTheGamesWords) {
    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    engine::Resources::SetCurrent(&resources);
    WordDefinitions d;
    struct Case {
        const char* word;
        const char* headword;
    } cases[] = {{"baked", "bake"}, {"cookies", "cookie"}, {"bread", "bread"}, {"ran", "run"},
                 {"with", "with"},  {"the", "the"},        {"baking", "baking"}};
    for (const Case& c : cases) {
        std::optional<WordDefinition> got = d.Lookup(c.word);
        ASSERT_TRUE(got) << c.word;
        EXPECT_EQ(got->headword, c.headword) << c.word;
        EXPECT_FALSE(got->entries.empty()) << c.word;
    }
    EXPECT_FALSE(d.Lookup("qzxv"));
    engine::Resources::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Qorbin
