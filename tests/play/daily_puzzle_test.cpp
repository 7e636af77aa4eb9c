// The daily puzzle played through the home screen's button, as a player would:
// the same answers on two storages with different seeds, 50 coins once per date,
// the streak over three days (the clock moved on, then back), and the normal level
// in progress waiting as it was.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "play/game_run.h"

namespace Qorbin::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Past the lessons; level 5 starts at once (no bonus level done yet).
constexpr const char* kProfile =
    R"({"gameLevel":5,"coinAmount":100,"completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"]})";

using Game = testing::GameRun;

std::vector<std::string> Strings(const json& list) {
    std::vector<std::string> out;
    for (const json& s : list) out.push_back(s.get<std::string>());
    return out;
}

// Closes whatever popup the home screen opened by itself.
void CloseDialogs(Game& game) {
    for (int i = 0; i < 4 && !game.Dump()["activeDialogs"].empty(); ++i) game.Play("key Escape\nwait 1\n");
}

// Traces every answer of the level in play; a trace the wheel reads wrong (a
// straight line over a ball between) is tried again after a shuffle.
void SolveLevel(Game& game) {
    for (int round = 0; round < 6 && game.Dump()["level"]["isInGame"] == true; ++round) {
        json level = game.Dump()["level"];
        const std::vector<std::string> found = Strings(level["foundWords"]);
        for (const std::string& word : Strings(level["answers"])) {
            if (std::find(found.begin(), found.end(), word) == found.end()) game.Play("trace " + word + "\nwait 0.6\n");
        }
        if (game.Dump()["level"]["isInGame"] == true) game.Play("press shuffleButton\nwait 1\n");
    }
}

// From home: the daily screen, its Play, the whole puzzle; back on the daily screen.
std::vector<std::string> SolveToday(Game& game) {
    CloseDialogs(game);
    game.Play("press dailyPuzzleButton\nwait 1\npress playButton\nwait 3\n");
    json daily = game.Dump()["daily"];
    EXPECT_EQ(daily["open"], true);
    const std::vector<std::string> answers = Strings(daily["answers"]);
    SolveLevel(game);
    game.Play("wait 4\n");
    return answers;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DailyPuzzlePlay : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("crumbelle_daily_" + std::to_string(::getpid()));
        fs::remove_all(base_);
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path base_;
};

TEST_F(DailyPuzzlePlay, SameLevelOnEveryStoragePaidOnceStreakKeptNormalLevelResumed) {
    struct Day {
        const char* now;
        const char* key;
        int streak, best;
    };
    const Day days[] = {{"2027/03/01 10:00:00 AM", "2027-03-01", 1, 1},
                        {"2027/03/02 11:30:00 PM", "2027-03-02", 2, 2},
                        {"2027/03/03 07:00:00 AM", "2027-03-03", 3, 3}};
    std::vector<std::vector<std::string>> answersBySeed;
    for (int seed : {3, 11}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const fs::path storage = base_ / std::to_string(seed);
        fs::create_directories(storage);
        std::ofstream(storage / "PlayerData.json") << kProfile;
        Game game;
        game.seed = seed;
        game.Start(storage, days[0].now);
        // The normal level: one word found, then home through the back button.
        game.Play("wait 3\n");
        ASSERT_EQ(game.Dump()["level"]["isInGame"], true);
        const std::string firstWord = Strings(game.Dump()["level"]["answers"]).front();
        game.Play("trace " + firstWord + "\nwait 1\npress backButton\nwait 2\n");
        ASSERT_EQ(Strings(game.Dump()["files"]["SavedGame"]["alreadyFound"]), std::vector<std::string>{firstWord});
        const std::string savedGame = ReadFile(storage / "SavedGame.json");

        std::vector<std::string> all;
        int coins = game.Dump()["profile"]["coinAmount"];
        for (const Day& day : days) {
            SCOPED_TRACE(day.key);
            game.Play(std::string("now ") + day.now + "\nwait 1\n");
            const std::vector<std::string> answers = SolveToday(game);
            EXPECT_GE(answers.size(), 7u);
            EXPECT_LE(answers.size(), 10u);
            all.insert(all.end(), answers.begin(), answers.end());
            json dump = game.Dump();
            EXPECT_EQ(dump["daily"]["date"], day.key);
            EXPECT_EQ(dump["daily"]["solved"], true);
            EXPECT_EQ(dump["daily"]["streak"], day.streak);
            EXPECT_EQ(dump["daily"]["bestStreak"], day.best);
            EXPECT_EQ(dump["profile"]["coinAmount"], coins + 50);
            coins = dump["profile"]["coinAmount"];
            EXPECT_EQ(dump["files"]["PlayerData"]["coinAmount"], coins);
            // The normal level has not moved: same number, same save, nothing from the daily in it.
            EXPECT_EQ(dump["profile"]["gameLevel"], 5);
            EXPECT_EQ(ReadFile(storage / "SavedGame.json"), savedGame);
            EXPECT_FALSE(fs::exists(storage / "SavedDaily.json"));
            game.Play("key Escape\nwait 1\n");
        }
        // The clock moved back a day: that date is solved, nothing more is paid.
        game.Play("now 2027/03/02 08:00:00 AM\nwait 1\n");
        CloseDialogs(game);
        game.Play("press dailyPuzzleButton\nwait 1\n");
        json back = game.Dump();
        EXPECT_EQ(back["daily"]["solved"], true);
        EXPECT_EQ(back["daily"]["screen"]["playShown"], false);
        EXPECT_EQ(back["daily"]["screen"]["markedDays"], json::parse("[1,2,3]"));
        EXPECT_EQ(back["daily"]["streak"], 2);
        EXPECT_EQ(back["daily"]["bestStreak"], 3);
        EXPECT_EQ(back["profile"]["coinAmount"], coins);
        EXPECT_EQ(back["files"]["DailyPuzzle"]["solvedDates"], json::parse(R"(["2027-03-01","2027-03-02","2027-03-03"])"));
        EXPECT_FALSE(back["files"]["PlayerData"].contains("solvedDates"));

        // The normal level resumes as it was left.
        game.Play("key Escape\nwait 1\npress levelButton\nwait 3\n");
        json resumed = game.Dump()["level"];
        EXPECT_EQ(resumed["levelNumber"], 5);
        EXPECT_EQ(Strings(resumed["foundWords"]), std::vector<std::string>{firstWord});

        // Each start and each solve is reported with the date as the level id.
        const std::string analytics = ReadFile(storage / "Analytics-platform.jsonl");
        for (const Day& day : days) {
            for (const char* event : {"daily_start", "daily_finish"}) {
                const std::string line = std::string("{\"event\":\"") + event + "\",\"params\":{\"level_id\":\"daily-" + day.key + "\"";
                EXPECT_NE(analytics.find(line), std::string::npos) << line;
            }
        }
        answersBySeed.push_back(all);
    }
    EXPECT_EQ(answersBySeed[0], answersBySeed[1]);
}

// Left half-way through the back button, the puzzle comes back as it was; one
// still open at midnight is finished and paid for its own date, and the new day
// brings a new puzzle.
TEST_F(DailyPuzzlePlay, AHalfDonePuzzleResumesAndOneOpenAtMidnightCountsForItsOwnDay) {
    const fs::path storage = base_ / "midnight";
    fs::create_directories(storage);
    std::ofstream(storage / "PlayerData.json")
        << R"({"gameLevel":5,"coinAmount":100,"latestCompletedPictureUnlockLevel":1,"completedTutorialIdList":["traceFirstWord","firstBonusWord","hintButton","spatulaButton","creamWhiskButton","tastyLetterButton"]})";
    Game game;
    game.Start(storage, "2027/04/10 11:58:00 PM");
    game.Play("wait 3\n");
    CloseDialogs(game);
    game.Play("press dailyPuzzleButton\nwait 1\npress playButton\nwait 3\n");
    const std::vector<std::string> answers = Strings(game.Dump()["daily"]["answers"]);
    ASSERT_FALSE(answers.empty());
    for (int i = 0; i < 4 && game.Dump()["level"]["foundWords"].empty(); ++i) {
        game.Play("trace " + answers.front() + "\nwait 0.6\npress shuffleButton\nwait 1\n");
    }
    const std::vector<std::string> found = Strings(game.Dump()["level"]["foundWords"]);
    ASSERT_EQ(found.size(), 1u);
    game.Play("press backButton\nwait 2\n");
    json left = game.Dump();
    EXPECT_EQ(left["files"]["SavedDaily"]["date"], "2027-04-10");
    EXPECT_EQ(Strings(left["files"]["SavedDaily"]["alreadyFound"]), found);
    EXPECT_EQ(left["files"]["SavedGame"], nullptr);

    game.Play("press dailyPuzzleButton\nwait 1\npress playButton\nwait 3\n");
    EXPECT_EQ(Strings(game.Dump()["level"]["foundWords"]), found);
    const int coins = game.Dump()["profile"]["coinAmount"];
    game.Play("now 2027/04/11 12:00:30 AM\nwait 0.5\n");
    EXPECT_EQ(game.Dump()["daily"]["date"], "2027-04-10");
    SolveLevel(game);
    game.Play("wait 4\n");
    json solved = game.Dump();
    EXPECT_EQ(solved["files"]["DailyPuzzle"]["solvedDates"], json::parse(R"(["2027-04-10"])"));
    EXPECT_EQ(solved["profile"]["coinAmount"], coins + 50);
    EXPECT_EQ(solved["daily"]["today"], "2027-04-11");
    EXPECT_EQ(solved["daily"]["solved"], false);
    EXPECT_EQ(solved["daily"]["streak"], 1);
    EXPECT_EQ(solved["daily"]["screen"]["playShown"], true);
    EXPECT_EQ(solved["daily"]["screen"]["markedDays"], json::parse("[10]"));

    game.Play("press playButton\nwait 3\n");
    EXPECT_NE(Strings(game.Dump()["daily"]["answers"]), answers);
    EXPECT_EQ(game.Dump()["level"]["foundWords"], json::array());
}

// A player who skipped the first lesson meets none in the daily puzzle, and the
// daily does not use it up: lessons belong to the level sequence.
TEST_F(DailyPuzzlePlay, NoLessonStartsInTheDailyPuzzle) {
    const fs::path storage = base_ / "lessons";
    fs::create_directories(storage);
    std::ofstream(storage / "PlayerData.json") << R"({"gameLevel":5,"latestCompletedPictureUnlockLevel":1})";
    Game game;
    game.Start(storage, "2027/05/05 10:00:00 AM");
    game.Play("wait 3\n");
    CloseDialogs(game);
    game.Play("press dailyPuzzleButton\nwait 1\npress playButton\nwait 3\n");
    json dump = game.Dump();
    ASSERT_EQ(dump["daily"]["open"], true);
    EXPECT_EQ(dump["tutorial"]["tutorialIsOn"], false) << dump["tutorial"].dump();
    EXPECT_EQ(dump["tutorial"]["step"], nullptr);
    // Nor is one spent: the first lesson still waits for the level sequence.
    EXPECT_EQ(dump["tutorial"]["completed"], json::array());
    // A bonus word: a dictionary word of the wheel's letters that is no answer.
    const std::vector<std::string> answers = Strings(dump["daily"]["answers"]);
    std::string wheel = dump["level"]["charList"];
    std::ifstream words(std::string(CRUMBELLE_ASSETS_DIR) + "/Words/dictionary.txt");
    std::string bonus, line;
    while (bonus.empty() && std::getline(words, line)) {
        if (line.size() < 4) continue;
        std::string upper = line, left = wheel;
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        bool spelled = true;
        for (char c : upper) {
            const std::size_t at = left.find(c);
            if (at == std::string::npos) { spelled = false; break; }
            left.erase(at, 1);
        }
        if (spelled && std::find(answers.begin(), answers.end(), upper) == answers.end()) bonus = upper;
    }
    ASSERT_FALSE(bonus.empty());
    for (int i = 0; i < 4 && game.Dump()["level"]["foundBagWords"].empty(); ++i) {
        game.Play("trace " + bonus + "\nwait 1\npress shuffleButton\nwait 1\n");
    }
    json after = game.Dump();
    ASSERT_EQ(Strings(after["level"]["foundBagWords"]), std::vector<std::string>{bonus});
    EXPECT_EQ(after["tutorial"]["tutorialIsOn"], false) << after["tutorial"].dump();
    EXPECT_EQ(after["tutorial"]["completed"], json::array());
    EXPECT_EQ(after["profile"]["bonusWordFound"], false);
    EXPECT_EQ(after["profile"]["gameLevel"], 5);
}

}  // namespace
}  // namespace Qorbin::App
