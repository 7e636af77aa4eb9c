// The bot's word finder: what a wheel of letters spells, each ball used once.
#include "app/bot.h"

#include <algorithm>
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

namespace Qorbin::App {
namespace {

using nlohmann::json;

// A level on a fake runner: answers found by `trace`, the level won when all are;
// `forced` (a tutorial) refuses every other answer until it is found; a dialog
// covers everything until the back key closes it.
class FakeGame : public ScriptRunner {
public:
    std::vector<std::string> answers = {"PAST", "PAT", "SAT"};
    std::string forced;
    bool dialogOpen = false;
    bool frozen = false;  // nothing the bot does changes anything
    int gameLevel = 1;
    double time = 0;
    std::vector<std::string> found, lines;

    void RunFrames(int count) override { time += count / 60.0; }
    float ScreenHeight() const override { return 2340; }
    json Dump() override {
        json wheel = json::array();
        for (const char* l : {"P", "A", "S", "T"}) wheel.push_back({{"letter", l}});
        return {{"time", time},
                {"screen", "level"},
                {"dialogs", dialogOpen ? json{"UIPrefabs/PanelInfo"} : json::array()},
                {"profile", {{"gameLevel", gameLevel}}},
                {"level", {{"isInGame", true}, {"levelNumber", gameLevel}, {"answers", answers},
                           {"foundWords", found}, {"wheel", wheel}}}};
    }
    bool RunLine(std::string_view line, std::string&) override {
        lines.emplace_back(line);
        std::string text(line);
        if (text.rfind("wait ", 0) == 0) time += std::stod(text.substr(5));
        if (frozen) return true;
        if (text == "key Escape") dialogOpen = false;
        if (text.rfind("trace ", 0) == 0 && !dialogOpen) {
            std::string word = text.substr(6);
            bool answer = std::find(answers.begin(), answers.end(), word) != answers.end();
            bool allowed = forced.empty() || word == forced ||
                           std::find(found.begin(), found.end(), forced) != found.end();
            if (answer && allowed && std::find(found.begin(), found.end(), word) == found.end()) found.push_back(word);
            if (found.size() == answers.size()) {
                ++gameLevel;
                found.clear();
            }
        }
        return true;
    }
};

BotSettings OneLevel() {
    BotSettings s;
    s.levels = 1;
    s.isWord = [](std::string_view w) { return w == "PAS" || w == "SPA"; };
    return s;
}

TEST(BotPlay, TakesTheForcedWordFirstAndClosesWhatCoversTheLevel) {
    FakeGame game;
    game.forced = "SAT";  // the last answer the bot would pick by itself
    game.dialogOpen = true;
    Bot bot(game, OneLevel());
    ExtensionResult result = bot.Play();
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(game.gameLevel, 2);
    EXPECT_EQ(game.lines.front(), "key Escape");
    EXPECT_GE(bot.tally().refused, 1);
    EXPECT_EQ(bot.tally().bonusWords, 1);
    EXPECT_EQ(bot.tally().wrongWords, 1);
    // The wrong word is none of the level's words nor a dictionary word.
    auto wrong = std::find_if(game.lines.begin(), game.lines.end(), [](const std::string& l) {
        return l.rfind("trace ", 0) == 0 && l != "trace PAS" && l != "trace SPA" && l.size() == 9 &&
               l != "trace PAT" && l != "trace SAT";
    });
    EXPECT_NE(wrong, game.lines.end());
}

TEST(BotPlay, GivesUpWithTheScreenNamedWhenNothingMoves) {
    FakeGame game;
    game.frozen = true;
    BotSettings settings = OneLevel();
    settings.stuckSeconds = 20;
    ExtensionResult result = Bot(game, settings).Play();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("stuck at level 1"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("screen \"level\""), std::string::npos) << result.message;
    EXPECT_LT(game.time, 60) << "gave up soon after the limit";
}

}  // namespace
}  // namespace Qorbin::App
