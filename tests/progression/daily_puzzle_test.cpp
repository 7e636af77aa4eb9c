// The daily puzzle's dates, levels and state: every date has a level made from
// the date alone (far ones too), solving pays once and never for a date past
// today, the streak counts back from today, and a broken state file is kept aside.

#include "progression/daily_puzzle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "progression/progression_fixture.h"

namespace Qorbin {
namespace {

namespace fs = std::filesystem;

TEST(DailyDate, KeysRoundTripAndRefuseWhatIsNoDate) {
    EXPECT_EQ((DailyDate{2027, 3, 9}.Key()), "2027-03-09");
    EXPECT_EQ((DailyDate{1, 1, 1}.Key()), "0001-01-01");
    EXPECT_EQ(DailyDate::FromKey("2028-02-29"), (DailyDate{2028, 2, 29}));
    for (const char* bad : {"", "2027-02-29", "2027-13-01", "0000-01-01", "2027/01/01", "2027-1-01", "2027-01-0x",
                            " 2027-01-01", "99999-01-01"}) {
        EXPECT_FALSE(DailyDate::FromKey(bad).has_value()) << bad;
    }
}

TEST(DailyPuzzleLevels, EveryDateHasAShippedDayMadeFromTheDateAlone) {
    struct Case {
        DailyDate date, shipped;
    };
    const Case cases[] = {
        {{2027, 1, 1}, {2027, 1, 1}},
        {{2032, 12, 31}, {2032, 12, 31}},
        {{2030, 6, 15}, {2030, 6, 15}},
        // Past the span: as many days into it as past its start, modulo its 2192 days.
        {{2033, 1, 1}, {2027, 1, 1}},
        {{2033, 1, 2}, {2027, 1, 2}},
        {{2026, 12, 31}, {2032, 12, 31}},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyPuzzleLevels::ShippedDateFor(c.date), c.shipped) << c.date.Key();
    // The far ends of the calendar land inside the span too.
    for (DailyDate far : {DailyDate{1, 1, 1}, DailyDate{9999, 12, 31}}) {
        const DailyDate shipped = DailyPuzzleLevels::ShippedDateFor(far);
        EXPECT_LE(DailyPuzzleLevels::kFirst, shipped) << far.Key();
        EXPECT_LE(shipped, DailyPuzzleLevels::kLast) << far.Key();
    }
}

TEST(DailyPuzzleLevels, ShippedDaysAreHarderThanTheFirstLevelsAndFarDatesPlay) {
    engine::Resources resources({CRUMBELLE_ASSETS_DIR});
    engine::Resources::SetCurrent(&resources);
    for (DailyDate date : {DailyDate{2027, 1, 1}, DailyDate{2028, 2, 29}, DailyDate{2032, 12, 31}, DailyDate{1, 1, 1},
                           DailyDate{9999, 12, 31}}) {
        std::optional<Level> level = DailyPuzzleLevels::LevelFor(date);
        ASSERT_TRUE(level.has_value()) << date.Key();
        EXPECT_GE(level->charList.size(), 6u) << date.Key();
        EXPECT_LE(level->charList.size(), 7u) << date.Key();
        EXPECT_GE(level->wordList.size(), 7u) << date.Key();
        EXPECT_LE(level->wordList.size(), 10u) << date.Key();
    }
    // Two dates, two levels.
    EXPECT_NE(DailyPuzzleLevels::LevelFor({2027, 5, 1})->charList, DailyPuzzleLevels::LevelFor({2027, 5, 2})->charList);
    engine::Resources::SetCurrent(nullptr);
}

class DailyPuzzleState : public testing::ProgressionTest {
protected:
    DailyPuzzleState() { daily = scene->CreateObject("dailyPuzzle")->AddBehaviour<DailyPuzzle>(); }
    void SetToday(int y, int m, int d) { clock.SetNow(engine::DateTime::FromCivil(y, m, d, 12)); }
    int Coins() { return PlayerData::instance()->GetCoins(); }
    fs::path File(const char* suffix) { return fs::path(storage.Directory()) / (suffix + 1); }
    DailyPuzzle* daily = nullptr;
};

TEST_F(DailyPuzzleState, PaysADateOnceAndNeverAheadOfToday) {
    struct Step {
        DailyDate today;
        const char* solved;
        bool paid;
    };
    const Step steps[] = {
        {{2027, 3, 1}, "2027-03-01", true},
        {{2027, 3, 1}, "2027-03-01", false},   // the same date again
        {{2027, 3, 2}, "2027-03-01", false},   // yesterday's, finished after midnight, already paid
        {{2027, 3, 2}, "2027-03-03", false},   // the clock moved back while tomorrow's was open
        {{2027, 3, 3}, "2027-03-03", false},   // recorded already: its own day pays no more
        {{2027, 3, 2}, "2027-03-02", true},    // the clock moved back: a date not yet solved
        {{2027, 3, 5}, "2027-03-04", true},    // opened before midnight, solved after it
        {{9999, 12, 31}, "9999-12-31", true},  // the end of the calendar: no crash
    };
    int coins = Coins();
    for (const Step& s : steps) {
        SetToday(s.today.year, s.today.month, s.today.day);
        EXPECT_EQ(daily->Solve(s.solved), s.paid) << s.solved << " on " << s.today.Key();
        coins += s.paid ? DailyPuzzle::kCoins : 0;
        EXPECT_EQ(Coins(), coins) << s.solved;
    }
    // The file holds every date once, in order; a restart reads the same.
    daily->Reload();
    EXPECT_EQ(daily->Data().solvedDates,
              (std::vector<std::string>{"2027-03-01", "2027-03-02", "2027-03-03", "2027-03-04", "9999-12-31"}));
    EXPECT_EQ(daily->BestStreak(), 4);
}

TEST_F(DailyPuzzleState, StreakCountsBackFromTodayOrYesterday) {
    for (const char* d : {"2027-02-26", "2027-02-27", "2027-02-28", "2027-03-02"}) daily->Solve(d);
    struct Case {
        DailyDate today;
        int streak;
    };
    const Case cases[] = {
        {{2027, 2, 28}, 3}, {{2027, 3, 1}, 3},  // today still open: yesterday's run holds
        {{2027, 3, 2}, 1},  {{2027, 3, 3}, 1}, {{2027, 3, 4}, 0}, {{1, 1, 1}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(daily->StreakOn(c.today), c.streak) << c.today.Key();
    EXPECT_EQ(daily->BestStreak(), 3);
}

TEST_F(DailyPuzzleState, ABrokenStateFileIsKeptAsideAndNonsenseDatesAreDropped) {
    std::ofstream(File(DailyPuzzle::kDataPath)) << "{not json";
    EXPECT_TRUE(daily->Data().solvedDates.empty());
    bool aside = false;
    for (const auto& e : fs::directory_iterator(storage.Directory())) {
        aside |= e.path().filename().string().rfind("DailyPuzzle.json.broken", 0) == 0;
    }
    EXPECT_TRUE(aside);

    std::ofstream(File(DailyPuzzle::kDataPath))
        << R"({"solvedDates":["2027-03-02","soon","2027-02-30","2027-03-01","2027-03-02"],"bestStreak":-4})";
    daily->Reload();
    EXPECT_EQ(daily->Data().solvedDates, (std::vector<std::string>{"2027-03-01", "2027-03-02"}));
    EXPECT_EQ(daily->BestStreak(), 0);
    EXPECT_TRUE(daily->IsSolved("2027-03-02"));
}

TEST_F(DailyPuzzleState, ABrokenLevelSaveIsKeptAsideAndTheDailyFilesLeaveTheProfileAlone) {
    std::ofstream(File(DailyPuzzle::kSavePath)) << "[1,2";
    EXPECT_FALSE(daily->ReadSave().has_value());
    EXPECT_FALSE(fs::exists(File(DailyPuzzle::kSavePath)));
    SavedDaily save;
    save.date = "2027-03-01";
    save.alreadyFound = {"CAT"};
    ASSERT_TRUE(daily->WriteSave(save));
    EXPECT_EQ(daily->ReadSave()->alreadyFound, std::vector<std::string>{"CAT"});
    SetToday(2027, 3, 1);
    daily->Solve("2027-03-01");
    EXPECT_FALSE(fs::exists(File(DailyPuzzle::kSavePath)));
    std::ifstream profile(File("/PlayerData.json"));
    const std::string text((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("2027-03-01"), std::string::npos);
    EXPECT_EQ(text.find("solvedDates"), std::string::npos);
}

}  // namespace
}  // namespace Qorbin
