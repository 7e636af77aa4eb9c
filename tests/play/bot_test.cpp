// The bot's word finder: what a wheel of letters spells, each ball used once.
#include "app/bot.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace Qorbin::App {
namespace {

TEST(BotSpellable, FindsEveryWordOfThreeOrMoreLettersLongestFirst) {
    const std::set<std::string> dictionary = {"PAT", "PAST", "SAT", "SPAT", "AT", "TAPS", "PATS", "PAPA", "ÉTÉ", "TÉ"};
    auto isWord = [&](std::string_view w) { return dictionary.count(std::string(w)) > 0; };
    struct Case {
        std::vector<std::string> wheel;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        // Two-letter words never count; every order of the balls is tried.
        {{"P", "A", "S", "T"}, {"PAT", "PAST", "SAT", "SPAT", "TAPS", "PATS"}},
        // A letter the wheel has once is used once (no PAPA from one P and one A).
        {{"P", "A", "P"}, {}},
        // A letter of several bytes is one ball.
        {{"É", "T", "É"}, {"ÉTÉ"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = Bot::Spellable(c.wheel, isWord);
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), c.expected);
        EXPECT_EQ(words.size(), c.expected.size()) << "each word once";
        for (std::size_t i = 1; i < words.size(); ++i) EXPECT_GE(words[i - 1].size(), words[i].size());
    }
}

TEST(BotSpellable, StopsAtTheLimitAndWithoutADictionary) {
    auto everything = [](std::string_view) { return true; };
    EXPECT_EQ(Bot::Spellable({"A", "B", "C", "D", "E", "F", "G"}, everything, 25).size(), 25u);
    EXPECT_TRUE(Bot::Spellable({"C", "A", "T"}, nullptr).empty());
}

}  // namespace
}  // namespace Qorbin::App
