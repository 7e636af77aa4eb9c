/*
 * Checks the tournament's rules and its saved state without any dialog: score tables, ranking, the
 * simulated contestants, the calendar, and the paying of the prize. The table tests call static
 * functions with seeded generators, while the others run the managers on a temporary calendar and
 * a clock set by hand. A tournament goes from joining, through simulation and scoring, to an
 * unresolved state past its end, and is cleared by the claim. Much of the care goes into what is
 * on disk at each point, since a restart has to continue from there without losing a tournament or
 * paying it twice. DetermineActiveEvents has to run after a change of calendar or clock for the
 * event manager to act on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/storage/player_prefs.h"
#include "events/chefs_cup_manager.h"
#include "profile/constants.h"
#include "puzzle/game_manager.h"
#include "profile/profile_fixture.h"

namespace Qorbin::testing {
namespace {

using engine::DateTime;
using Kind = TimedEvent::OccuranceType;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromCivil(y, mo, d, h, mi, s); }

// A Zere'z Ozi whose rank i + 1 pays 100 * (i + 1) coins and i + 1 Hints.
EventData Cup(const std::string& id, const char* start, const char* end, int level = 0) {
    EventData d;
    d.eventType = Kind::ChefsCup;
    d.eventId = id;
    d.startDate = start;
    d.endDate = end;
    d.levelRequirement = level;
    // Ten steps are needed, as a definition with another number of them is skipped. Paying both
    // kinds of reward by rank lets a test tell from the amounts which rank was paid: rank 10 gives
    // 1000 coins and 10 hints.
    for (int i = 1; i <= 10; ++i) {
        d.eventStepData.push_back(
            {0, {{EventStepReward::RewardType::Diamond, 100 * i}, {EventStepReward::RewardType::Hint, i}}});
    }
    return d;
}

// A running tournament "cc1" (May 4 to 17, 2026) with its calendar and 45 names.
class ChefsCup : public ProfileTest {
protected:
    // Files and clock come first, since StartCup ends with the pass that reads them.
    ChefsCup() {
        std::filesystem::create_directories(res.path() + "/Events");
        std::ofstream names(res.path() + "/ChefsCupNames.txt");
        for (int i = 0; i < 45; ++i) names << "Baker" << i << "\n";
        names.close();
        resources.SetRoots({res.path()});
        engine::Resources::SetCurrent(&resources);
        clock.SetNow(At(2026, 5, 6, 12));
        Calendar({Cup("cc1", "2026/05/04 00:00:00 AM", "2026/05/17 11:59:59 PM")});
        StartCup();
    }
    // Clears the pointer to the resources member before that member goes away.
    ~ChefsCup() override { engine::Resources::SetCurrent(nullptr); }

    // Builds the managers in the order they rely on each other, and hands over the seeded
    // generator before Initialize so that no draw comes from elsewhere. Shared by the constructor
    // and RestartCup.
    void StartCup() {
        Profile();
        scene->CreateObject("ChefsCupManager")->AddBehaviour<ChefsCupManager>();
        cup().random = &rng;
        EventManager::instance()->Initialize();
    }
    // Stands for closing and starting the game: what the tests find afterwards has come from the
    // files. The generator is not seeded again and goes on where it was.
    void RestartCup() {
        Restart();
        StartCup();
    }
    // Replaces the whole calendar file. The running event manager takes it up at its next
    // DetermineActiveEvents or after a restart.
    void Calendar(std::vector<EventData> defs) {
        Events events;
        events.eventDatas = std::move(defs);
        std::ofstream(res.path() + "/" + EventManager::CalendarResource(Kind::ChefsCup) + ".json")
            << engine::ToJson(events);
    }
    ChefsCupManager& cup() { return *ChefsCupManager::instance(); }
    EventManager& events() { return *EventManager::instance(); }
    // The assertion leaves only this helper when it fails; the calling test goes on.
    void Join() {
        cup().ShowAction();
        ASSERT_TRUE(cup().savedData);
    }
    // Contestants at 1000, 990, ...; the player given `score`, then ranked.
    void Standings(int score) {
        // Lowered before use, so the contestants get 990 down to 610 and a score ending in 5 never
        // ties. Nothing is saved here: a test that needs these scores on disk calls SaveData
        // itself.
        int s = 1000;
        for (Contestant& c : cup().GetContestants()) c.progress = c.isPlayer ? score : (s -= 10);
        cup().RankParticipants();
    }
    // The profile as its file holds it now.
    PlayerSaveData OnDisk() {
        // Reads the file and not the profile in memory, so it shows what a kill at this moment
        // would leave. If reading fails, the expectation reports it and a default profile comes
        // back.
        PlayerSaveData d;
        std::optional<std::string> text = storage.ReadAllText(Constants::InStorage(Constants::PlayerDataPath));
        EXPECT_TRUE(text && engine::FromJson(*text, d, "PlayerData.json"));
        return d;
    }
    bool LogHas(const std::string& text) {
        for (const auto& line : engine::Log::Recent()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    engine::testing::TempDir res;
    engine::Resources resources;
    engine::Random rng{12345};
};

// Each band of the draw is tested at its first and last value, which pins down the boundaries: 29
// still gives 0 and 30 gives 1.
TEST(ChefsCupTables, StartScoresByDraw) {
    engine::Random rng(7);
    const std::vector<std::pair<int, int>> table = {{0, 0},  {29, 0}, {30, 1}, {34, 1}, {35, 2}, {39, 2}, {40, 3},
                                                    {54, 3}, {55, 4}, {64, 4}, {65, 5}, {69, 5}, {70, 6}, {74, 6},
                                                    {75, 7}, {79, 7}};
    for (auto [r, score] : table) EXPECT_EQ(ChefsCupManager::StartScore(r, rng), score) << "r " << r;
    // 80..99: uniform in 8..29, both ends reached.
    std::map<int, int> seen;
    // The draw runs evenly through 80 to 99, so about 900 results fall on each of the 22 scores; a
    // missing end would show in the three checks below.
    for (int i = 0; i < 20000; ++i) ++seen[ChefsCupManager::StartScore(80 + i % 20, rng)];
    EXPECT_EQ(seen.begin()->first, 8);
    EXPECT_EQ(seen.rbegin()->first, 29);
    EXPECT_EQ(seen.size(), 22u);
}

// The index is a place in the ranking counted from 0. Each band is tried at its first and last
// index, 0 and 19, 20 and 29, 30 and 39, so a boundary off by one shows.
TEST(ChefsCupTables, DrawOddsByRankBand) {
    struct Band {
        int index;
        std::vector<std::pair<std::pair<int, int>, double>> outcomes;  // [lo, hi] -> probability
    };
    const std::vector<Band> bands = {
        {0, {{{0, 0}, .60}, {{2, 2}, .10}, {{3, 3}, .10}, {{5, 5}, .10}, {{6, 14}, .05}, {{15, 17}, .05}}},
        {19, {{{0, 0}, .60}, {{2, 2}, .10}, {{3, 3}, .10}, {{5, 5}, .10}, {{6, 14}, .05}, {{15, 17}, .05}}},
        {20, {{{0, 0}, .65}, {{3, 3}, .20}, {{4, 4}, .05}, {{5, 9}, .10}}},
        {29, {{{0, 0}, .65}, {{3, 3}, .20}, {{4, 4}, .05}, {{5, 9}, .10}}},
        {30, {{{0, 0}, .90}, {{3, 3}, .05}, {{4, 4}, .05}}},
        {39, {{{0, 0}, .90}, {{3, 3}, .05}, {{4, 4}, .05}}},
    };
    constexpr int kDraws = 100000;
    for (const Band& band : bands) {
        engine::Random rng(99 + band.index);
        std::map<int, int> count;
        // One draw from 0 to 99 picks the outcome; the generator goes along for outcomes that span
        // several values, such as 6 to 14.
        for (int i = 0; i < kDraws; ++i) ++count[ChefsCupManager::DrawPoints(band.index, rng.Range(0, 100), rng)];
        int covered = 0;
        for (const auto& [range, p] : band.outcomes) {
            int n = 0;
            // Asks whether the key is there before reading it, so values that were never drawn add
            // no empty entries to the map.
            for (int v = range.first; v <= range.second; ++v) n += count.count(v) ? count[v] : 0;
            covered += n;
            // Five standard deviations at most 0.8 points of a percent here.
            EXPECT_NEAR(double(n) / kDraws, p, 0.008) << "index " << band.index << " values " << range.first;
            // Both ends of a range must turn up, which catches a range that is one too short even
            // where the total share still looks right.
            EXPECT_GT(count[range.first], 0);
            EXPECT_GT(count[range.second], 0);
        }
        // The ranges do not overlap, so their sum reaches the number of draws only if every value
        // lies in one of them; a single 1, say, would leave it one short.
        EXPECT_EQ(covered, kDraws) << "index " << band.index << " drew a value outside its table";
    }
}

// The listed values agree with minutes divided by 7, cut to a whole number and capped at 8, but
// with nothing below 8 minutes: 7 gives 0, 13 gives 1, 14 gives 2 and 59 gives 8. A negative span
// gives no draws.
TEST(ChefsCupTables, DrawsByElapsedMinutes) {
    const std::vector<std::pair<long long, int>> table = {{-30, 0}, {0, 0},  {5, 0},  {7, 0},   {8, 1},  {13, 1},
                                                          {14, 2},  {59, 8}, {60, 8}, {180, 8}, {600, 8}};
    for (auto [minutes, draws] : table) EXPECT_EQ(ChefsCupManager::DrawCount(minutes), draws) << minutes << " min";
}

// A boundary lies between 3 and 4 and another between 10 and 11, and passing either one in either
// direction counts. Moves within a band, such as 9 to 4, do not, and 40 to 1 passes both at once.
TEST(ChefsCupTables, PopupBoundaries) {
    const std::vector<std::tuple<int, int, bool>> table = {{4, 3, true},  {3, 4, true},  {11, 10, true},
                                                           {10, 11, true}, {5, 4, false}, {2, 1, false},
                                                           {12, 11, false}, {9, 4, false}, {40, 1, true}};
    for (auto [before, after, crossed] : table) {
        EXPECT_EQ(ChefsCupManager::CrossedPopupBoundary(before, after), crossed) << before << " -> " << after;
    }
}

// Joining is what creates the tournament and its file; before it the event is active but not
// joined.
TEST_F(ChefsCup, JoiningBuildsTheTournamentOnceWithThePlayerLast) {
    ASSERT_TRUE(events().IsChefsCupActive());
    EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc1"));
    Join();
    const auto& list = cup().GetContestants();
    ASSERT_EQ(list.size(), 40u);
    EXPECT_TRUE(list.back().isPlayer);
    EXPECT_EQ(list.back().name, "You");
    EXPECT_EQ(cup().GetPlayerRank(), 40);
    // The shown rank counts from 0, so 39 is the same place as rank 40 above.
    EXPECT_EQ(cup().savedData->latestRank, 39);
    EXPECT_EQ(cup().savedData->progressSaveDate, "2026/05/06 12:00:00 PM");
    std::vector<std::string> names;
    // Stops one short of the end: the last contestant is still compared with the player, while the
    // player's own name stays out of the list.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        EXPECT_GE(list[i].progress, list[i + 1].progress);
        names.push_back(list[i].name);
    }
    // Sorted first because unique only finds equal neighbours.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "a name was chosen twice";
    EXPECT_TRUE(ChefsCupManager::IsEventJoined("cc1"));

    // A second ShowAction only loads.
    cup().GetContestants()[0].name = "changed in memory";
    // Loading puts the saved list in place of the one in memory, so the unsaved name is lost. That
    // proves a read from the file, and the count shows that nothing was added.
    cup().ShowAction();
    EXPECT_NE(cup().GetContestants()[0].name, "changed in memory");
    EXPECT_EQ(cup().GetContestants().size(), 40u);
}

// Ties are decided by the order before sorting, so the ranking must be stable; otherwise equal
// rows would swap at random from one ranking to the next.
TEST_F(ChefsCup, RankingIsStableAndThePlayerStaysBelowEqualScores) {
    Join();
    auto& list = cup().GetContestants();
    // Leaves 37 contestants at 5 once the two below are set to 0, so those two land at indices 37
    // and 38 and the player at 39.
    for (Contestant& c : list) c.progress = c.isPlayer ? 0 : 5;
    list[3].progress = 0;
    list[10].progress = 0;
    const std::string third = list[3].name, tenth = list[10].name;
    cup().RankParticipants();
    // The three at 0 keep their order: the two contestants, then the player.
    EXPECT_EQ(list[37].name, third);
    EXPECT_EQ(list[38].name, tenth);
    EXPECT_TRUE(list[39].isPlayer);
    // A tie with the player above: it stays above.
    cup().AddProgress(5);
    // With 5 points the player passes the two at 0 but not the 37 with equal scores, which makes
    // rank 38.
    EXPECT_EQ(cup().GetPlayerRank(), 38);
}

// Repeats the simulation beside the manager with a copy of its generator and compares the whole
// list, row by row. This fixes the order of the draws too: another order gives other scores from
// the same seed.
TEST_F(ChefsCup, SimulationRunsEveryEightMinutesWithItsDraws) {
    Join();
    struct Case {
        int minutes;
        int draws;
    };
    const std::vector<Case> cases = {{7, 0}, {8, 1}, {13, 1}, {60, 8}, {180, 8}, {600, 8}};
    DateTime last = At(2026, 5, 6, 12);
    for (const Case& c : cases) {
        const std::vector<Contestant> before = cup().GetContestants();
        const std::string savedDate = cup().savedData->progressSaveDate;
        // Widened before multiplying, since 600 minutes are 36,000,000,000 microseconds, far
        // beyond a 32-bit number. The time counts from the last simulation that really ran, so the
        // 8 minute case sets the clock to 12:08.
        const DateTime now = DateTime::FromMicros(last.Micros() + int64_t(c.minutes) * 60 * 1000000);
        clock.SetNow(now);
        // Copied before the call, as the manager's draws move the original on.
        engine::Random twin = rng;  // the same draws, replayed below
        cup().CalculateProgress();
        // Too little time leaves the saved date alone. If it were moved, a player who looks in
        // every few minutes would keep the contestants from ever scoring.
        if (c.draws == 0) {
            EXPECT_EQ(cup().savedData->progressSaveDate, savedDate) << c.minutes;
            // The next call counts from the old date again.
            continue;
        }
        EXPECT_EQ(cup().savedData->progressSaveDate, now.ToGameString()) << c.minutes;
        last = now;
        std::vector<Contestant> expected = before;
        for (int i = 0; i < int(expected.size()); ++i) {
            // The player takes no draws; using some up here would put the copy out of step for the
            // rows that follow.
            if (expected[i].isPlayer) continue;
            // The row's index from before the simulation picks the odds for all its draws; ranking
            // comes only after everyone has scored.
            for (int d = 0; d < c.draws; ++d) expected[i].progress += ChefsCupManager::DrawPoints(i, twin.Range(0, 100), twin);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Contestant& a, const Contestant& b) { return a.progress > b.progress; });
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(cup().GetContestants()[i].name, expected[i].name) << c.minutes << " min, row " << i;
            EXPECT_EQ(cup().GetContestants()[i].progress, expected[i].progress) << c.minutes << " min, row " << i;
        }
        EXPECT_EQ(cup().Player()->progress, 0);
    }
    // The 7 minutes of the first case and the 8 after them made one simulation, 15 in all.
    // Saved after each ranking.
    std::optional<ChefsCupSavedData> onDisk = ChefsCupManager::ReadSavedData("cc1");
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->progressSaveDate, cup().savedData->progressSaveDate);
}

// Each reason to stand still is tried alone, and the last call lifts the final one to show that
// the contestants would otherwise have moved.
TEST_F(ChefsCup, SimulationWaitsForJoiningStopsAtTheEndAndAfterTheClaim) {
    clock.SetNow(At(2026, 5, 6, 14));
    cup().CalculateProgress();  // not joined: nothing, no file
    EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc1"));
    Join();
    const std::vector<Contestant> joined = cup().GetContestants();
    // Compares scores by row with those at joining; one differing row is enough to count as moved.
    auto same = [&] {
        const auto& now = cup().GetContestants();
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].progress != joined[i].progress) return false;
        }
        return true;
    };
    clock.SetNow(At(2026, 5, 18, 1));  // past the end
    cup().CalculateProgress();
    EXPECT_TRUE(same());
    // Back inside the tournament and eleven hours after joining, so only the completed flag can
    // hold the simulation back.
    clock.SetNow(At(2026, 5, 7, 1));
    cup().savedData->isEventCompleted = true;
    cup().CalculateProgress();
    EXPECT_TRUE(same());
    // Same clock and same call as before, with only the flag changed.
    cup().savedData->isEventCompleted = false;
    cup().CalculateProgress();
    EXPECT_FALSE(same());
}

// The clock set forward and back leaves a last simulation date in the future:
// the contestants count from now instead of waiting for that date.
TEST_F(ChefsCup, ALastSimulationDateLaterThanNowCountsFromNow) {
    // Each case writes a saved date by hand, runs once at noon and once at 12:08. The first run
    // has to end with noon as the saved date, whether it simulated or only reset a future date;
    // the second then has its eight minutes.
    Join();
    const DateTime now = At(2026, 5, 6, 12);
    struct Case {
        const char* name;
        DateTime saved;
        bool simulated;  // the contestants moved now
    };
    const Case cases[] = {
        {"a year ahead", At(2027, 5, 6, 12), false},
        {"ten minutes ahead", At(2026, 5, 6, 12, 10), false},
        {"in year 9999", At(9999, 12, 31, 23, 59, 59), false},
        {"now", now, false},
        {"eight minutes ago", At(2026, 5, 6, 11, 52), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SetNow(now);
        cup().savedData->progressSaveDate = c.saved.ToGameString();
        std::vector<int> before;
        for (const Contestant& x : cup().GetContestants()) before.push_back(x.progress);
        cup().CalculateProgress();
        std::vector<int> after;
        for (const Contestant& x : cup().GetContestants()) after.push_back(x.progress);
        EXPECT_EQ(cup().savedData->progressSaveDate, now.ToGameString());
        // Only the date eight minutes back leaves time for a draw; a future date must not be taken
        // as a long span and pay out points.
        EXPECT_EQ(before != after, c.simulated);
        // Eight minutes on from the reset, they move.
        clock.SetNow(At(2026, 5, 6, 12, 8));
        cup().CalculateProgress();
        // The date moves only when a simulation ran or a future date was reset, and noon is not in
        // the future here, so this shows that the simulation ran.
        EXPECT_EQ(cup().savedData->progressSaveDate, At(2026, 5, 6, 12, 8).ToGameString());
    }
    EXPECT_TRUE(LogHas("Zere'z Ozi cc1: last simulation date 2027/05/06 12:00:00 PM is later than now"));
}

// A popup is due when its shown time is missing from the preferences. Each step starts from the
// rank the one before it reached: 11 to 10 and 4 to 3 cross a boundary, and so does the fall from
// 2 to 5.
TEST_F(ChefsCup, ScoringAcrossRankThreeOrTenMakesThePopupDue) {
    Join();
    const std::string key = EventManager::PopupShownTimeKey("cc1");
    auto& prefs = engine::PlayerPrefs::Current();
    struct Step {
        int score;
        int rank;
        bool due;
    };
    // Contestants hold 990, 980, ..., 600.
    Standings(0);
    const std::vector<Step> steps = {{885, 12, false}, {895, 11, false}, {905, 10, true}, {925, 8, false},
                                     {965, 4, false},  {975, 3, true},   {985, 2, false}, {955, 5, true}};
    for (const Step& s : steps) {
        // Written anew before each score, since a crossing removes it and the next step has to
        // start from a popup already shown.
        prefs.SetString(key, "2026/05/06 12:00:00 PM");
        // AddProgress takes a difference, so the last step passes -30 to come down from 985 to
        // 955.
        cup().AddProgress(s.score - cup().Player()->progress);
        EXPECT_EQ(cup().GetPlayerRank(), s.rank) << s.score;
        EXPECT_EQ(!prefs.HasKey(key), s.due) << "to rank " << s.rank;
    }
    // Index 4 is rank 5. Standings saved nothing, so this order reached the file through
    // AddProgress.
    EXPECT_EQ(ChefsCupManager::ReadSavedData("cc1")->contestants[4].isPlayer, true);
}

// The test never calls SaveData here: scoring and setting the shown rank have to leave the file up
// to date by themselves.
TEST_F(ChefsCup, TheSavedTournamentComesBackAndABrokenOneIsKeptAside) {
    Join();
    cup().AddProgress(4);
    cup().SetLatestShownRank(12);
    const std::vector<Contestant> before = cup().GetContestants();
    RestartCup();
    ASSERT_TRUE(cup().savedData);
    EXPECT_EQ(cup().savedData->eventID, "cc1");
    EXPECT_EQ(cup().savedData->latestRank, 12);
    ASSERT_EQ(cup().GetContestants().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(cup().GetContestants()[i].name, before[i].name);
        EXPECT_EQ(cup().GetContestants()[i].progress, before[i].progress);
        EXPECT_EQ(cup().GetContestants()[i].isPlayer, before[i].isPlayer);
    }
    EXPECT_EQ(cup().Player()->progress, 4);
    // Field for field, in order.
    const std::string text = *storage.ReadAllText(ChefsCupManager::SavedDataFile("cc1"));
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins with these fields in this order.
    EXPECT_EQ(text.rfind("{\"eventID\":\"cc1\",\"latestRank\":12,\"progressSaveDate\":", 0), 0u) << text;
    EXPECT_NE(text.find("\"isEventCompleted\":false,\"isRewardGiven\":false}"), std::string::npos) << text;

    // The first text is cut off in the middle, the second is well-formed but has no contestants.
    // Both must be refused, as a tournament without a player could not be ranked.
    for (const char* broken : {"{\"eventID\":\"cc1\",\"contestants\":[{", "{\"eventID\":\"cc1\",\"contestants\":[]}"}) {
        storage.WriteAllText(ChefsCupManager::SavedDataFile("cc1"), broken);
        RestartCup();
        EXPECT_FALSE(cup().savedData) << broken;
        EXPECT_TRUE(LogHas("SavedEventCCSD_cc1.json")) << broken;
        EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc1"));
    }
    // Each refused file is kept under a name of its own, so the second does not overwrite the
    // first.
    EXPECT_EQ(storage.List("SavedEventCCSD_cc1.json.broken-*").size(), 2u);
}

// The player's unfinished tournament goes before the calendar: it stays the only active event
// until it is claimed, even with two others open in its place.
TEST_F(ChefsCup, AJoinedTournamentPastItsEndStaysUnresolvedAndBlocksTheNext) {
    Calendar({Cup("cc1", "2026/05/04 00:00:00 AM", "2026/05/17 11:59:59 PM", 0),
              Cup("cc2", "2026/05/18 00:00:00 AM", "2026/05/31 11:59:59 PM", 0),
              Cup("cc3", "2026/05/18 00:00:00 AM", "2026/05/31 11:59:59 PM", 0)});
    events().DetermineActiveEvents();
    Join();
    clock.SetNow(At(2026, 5, 20));
    Calendar({Cup("cc1", "2026/05/04 00:00:00 AM", "2026/05/17 11:59:59 PM", 50),
              Cup("cc2", "2026/05/18 00:00:00 AM", "2026/05/31 11:59:59 PM", 0)});
    // The new calendar raises the level required for cc1 to 50 and drops cc3. Neither may take
    // away a tournament that was already joined.
    events().DetermineActiveEvents();
    EXPECT_TRUE(cup().IsThereUnresolvedPastEvent());
    EXPECT_EQ(cup().unresolvedEventID, "cc1");
    ASSERT_EQ(events().GetActiveEvents().size(), 1u);
    EXPECT_EQ(events().GetActiveEvents()[0].eventId, "cc1");
    // A restart loads the unresolved tournament.
    RestartCup();
    EXPECT_TRUE(cup().IsThereUnresolvedPastEvent());
    ASSERT_TRUE(cup().savedData);
    EXPECT_EQ(cup().currentEventID, "cc1");

    // Claimed and cleared at once: the next tournament comes with no level played.
    cup().ClaimRewardOrContinue();
    EXPECT_FALSE(cup().IsThereUnresolvedPastEvent());
    EXPECT_FALSE(cup().savedData);
    EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc1"));
    ASSERT_EQ(events().GetActiveEvents().size(), 1u);
    EXPECT_EQ(events().GetActiveEvents()[0].eventId, "cc2");
    EXPECT_EQ(cup().currentEventID, "cc2");
    // A home arrival, then a level start: cc2 stays, not joined.
    events().DetermineActiveEvents();
    // A level start must not bring cc1 back or drop cc2, which is active without having been
    // joined.
    GameManager::OnLevelStart.Invoke();
    EXPECT_FALSE(cup().IsThereUnresolvedPastEvent());
    ASSERT_EQ(events().GetActiveEvents().size(), 1u);
    EXPECT_EQ(events().GetActiveEvents()[0].eventId, "cc2");
}

// One step too few, one too many and none at all. The valid definition beside it must still come
// through, so a bad entry costs only itself.
TEST_F(ChefsCup, ADefinitionWithoutTenRankRewardsIsSkippedWithItsId) {
    for (int count : {9, 11, 0}) {
        EventData short_ = Cup("ccShort", "2026/05/04 00:00:00 AM", "2026/05/17 11:59:59 PM");
        // Cuts the ten steps down to 9 or 0, or repeats the first one to make 11.
        short_.eventStepData.resize(std::size_t(count), short_.eventStepData[0]);
        Calendar({short_, Cup("ccGood", "2026/05/04 00:00:00 AM", "2026/05/17 11:59:59 PM")});
        // Emptied in each round, so the line found below belongs to this count.
        engine::Log::ClearRecent();
        events().DetermineActiveEvents();
        ASSERT_EQ(events().GetActiveEvents().size(), 1u) << count;
        EXPECT_EQ(events().GetActiveEvents()[0].eventId, "ccGood") << count;
        EXPECT_TRUE(LogHas("Event ccShort: " + std::to_string(count) + " rank rewards listed")) << count;
    }
}

// Ranks 1, 10 and 11 are the first and last with a prize and the first without. Each round joins
// afresh, which works only because the claim before it cleared the tournament.
TEST_F(ChefsCup, TheClaimPaysTheRanksRewardOnce) {
    struct Case {
        int score;  // contestants hold 990, 980, ...
        int rank;
        int coins;
        int hints;
    };
    const std::vector<Case> cases = {{2000, 1, 100, 1}, {905, 10, 1000, 10}, {895, 11, 0, 0}};
    for (const Case& c : cases) {
        clock.SetNow(At(2026, 5, 6, 12));
        Join();
        Standings(c.score);
        ASSERT_EQ(cup().GetPlayerRank(), c.rank);
        clock.SetNow(At(2026, 5, 18, 9));
        events().DetermineActiveEvents();
        ASSERT_TRUE(cup().IsThereUnresolvedPastEvent());
        // Amounts carry over from round to round, so the prize is measured as the difference from
        // here.
        const int coins = Profile().GetCoins(), hints = Profile().GetHintAmount();
        // The return value tells whether a prize was paid, not whether the tournament was cleared;
        // rank 11 gives false and is cleared all the same.
        EXPECT_EQ(cup().ClaimRewardOrContinue(), c.coins > 0) << "rank " << c.rank;
        EXPECT_EQ(Profile().GetCoins() - coins, c.coins) << "rank " << c.rank;
        EXPECT_EQ(Profile().GetHintAmount() - hints, c.hints) << "rank " << c.rank;
        // Kept apart from the saved tournament, which is gone by now; the dialog needs it for its
        // result text.
        EXPECT_EQ(cup().GetClaimedRank(), c.rank);
        // Cleared at the claim; a paid prize is marked in the profile's file with the coins.
        EXPECT_FALSE(cup().savedData);
        EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc1"));
        const PlayerSaveData disk = OnDisk();
        EXPECT_EQ(disk.coinAmount, Profile().GetCoins()) << "rank " << c.rank;
        if (c.coins > 0) {
            // One entry is expected after the second paid round too, although both rounds pay the
            // same event.
            ASSERT_EQ(disk.paidEventClaims.size(), 1u) << "rank " << c.rank;
            EXPECT_EQ(disk.paidEventClaims[0].eventId, "cc1");
        }
        // A second press pays nothing.
        EXPECT_FALSE(cup().ClaimRewardOrContinue());
        EXPECT_EQ(Profile().GetCoins() - coins, c.coins);
        // Goes back inside the tournament so that cc1 is running again for the next round to join.
        clock.SetNow(At(2026, 5, 6, 12));
        events().DetermineActiveEvents();
    }
}

// The prize's writes: the profile (coins and the paid mark) before the tournament's file
// goes. A kill in between (the file back as it was) clears the tournament at the next
// start, paid once; the next tournament is not held back.
TEST_F(ChefsCup, AKillBetweenThePrizeAndTheClearPaysNothingTwice) {
    Calendar({Cup("cc1", "2026/05/04 00:00:00 AM", "2026/05/17 11:59:59 PM"),
              Cup("cc2", "2026/05/18 00:00:00 AM", "2026/05/31 11:59:59 PM")});
    Join();
    Standings(2000);
    clock.SetNow(At(2026, 5, 18, 9));
    events().DetermineActiveEvents();
    ASSERT_TRUE(cup().IsThereUnresolvedPastEvent());
    const std::string file = ChefsCupManager::SavedDataFile("cc1");
    // The file as it was before the claim, put back later to act out a kill between the two
    // writes.
    const std::string unclaimed = *storage.ReadAllText(file);
    const int coins = Profile().GetCoins();

    std::vector<std::pair<bool, int>> writes;  // the tournament's file there, the coins on disk
    // Called at each folder sync while the claim runs, it notes whether the tournament's file is
    // there and which coins the profile on disk holds, so the order of the writes can be checked
    // afterwards.
    engine::Storage::SetFolderSyncObserver(
        [&](const std::string&) { writes.push_back({storage.Exists(file), OnDisk().coinAmount}); });
    EXPECT_TRUE(cup().ClaimRewardOrContinue());
    // Removed at once, as the observer holds references to this test's locals.
    engine::Storage::SetFolderSyncObserver(nullptr);
    ASSERT_FALSE(writes.empty());
    // At the first write the prize of rank 1, 100 coins, is already on disk while the tournament's
    // file still exists.
    EXPECT_EQ(writes.front(), std::make_pair(true, coins + 100));
    // The one state that would lose the prize is the file gone without the coins; no write may
    // leave it.
    for (const auto& [there, onDisk] : writes) EXPECT_TRUE(there || onDisk == coins + 100);
    EXPECT_FALSE(storage.Exists(file));

    ASSERT_TRUE(storage.WriteAllText(file, unclaimed));
    // The start finds a joined tournament past its end together with its paid mark, and the mark
    // has to win over the file.
    RestartCup();
    EXPECT_EQ(Profile().GetCoins(), coins + 100);
    EXPECT_TRUE(LogHas("Zere'z Ozi cc1: its prize was paid already; clearing it"));
    EXPECT_FALSE(cup().IsThereUnresolvedPastEvent());
    EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc1"));
    EXPECT_FALSE(cup().ClaimRewardOrContinue());
    EXPECT_EQ(Profile().GetCoins(), coins + 100);
    events().DetermineActiveEvents();
    ASSERT_EQ(events().GetActiveEvents().size(), 1u);
    EXPECT_EQ(events().GetActiveEvents()[0].eventId, "cc2");
}

// A tournament's file copied under another event's name (running or ended) is kept aside
// with a log line: the calendar's event has no tournament, and nothing of the copy is paid.
TEST_F(ChefsCup, ASavedTournamentOfAnotherEventIsKeptAside) {
    // Both rounds matter: a running event would offer the copy for play, an ended one would offer
    // its prize.
    for (const char* now : {"running", "ended"}) {
        SCOPED_TRACE(now);
        const bool ended = std::string(now) == "ended";
        // Wipes the storage of the round before, so a file kept aside then cannot satisfy the
        // check at the end.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        clock.SetNow(At(2026, 5, 6, 12));
        Calendar({Cup("cc1", "2026/05/04 00:00:00 AM", "2026/05/17 11:59:59 PM"),
                  Cup("cc2", "2026/05/18 00:00:00 AM", "2026/05/31 11:59:59 PM")});
        RestartCup();
        Join();
        Standings(2000);
        // Standings changes only memory. Saving makes the copy hold a first place, which would pay
        // 100 coins if it were accepted.
        cup().SaveData();
        const std::string copy = *storage.ReadAllText(ChefsCupManager::SavedDataFile("cc1"));
        ASSERT_TRUE(storage.Delete(ChefsCupManager::SavedDataFile("cc1")));
        ASSERT_TRUE(storage.WriteAllText(ChefsCupManager::SavedDataFile("cc2"), copy));
        // The profile also names cc2 as joined, so only the id inside the file speaks against the
        // copy.
        Profile().SetParticipatedEvents({"cc2"});
        Profile().SaveClaim();
        // May 20 lies within cc2, June 2 after its end on May 31.
        clock.SetNow(ended ? At(2026, 6, 2) : At(2026, 5, 20));
        engine::Log::ClearRecent();
        RestartCup();
        EXPECT_TRUE(LogHas("SavedEventCCSD_cc2.json holds the tournament of \"cc1\", not of \"cc2\""));
        EXPECT_FALSE(cup().savedData);
        EXPECT_FALSE(cup().IsThereUnresolvedPastEvent());
        EXPECT_FALSE(ChefsCupManager::IsEventJoined("cc2"));
        // While it runs, cc2 stays open to be joined; refusing the file must not shut the event
        // itself.
        EXPECT_EQ(events().IsEventActive(std::string("cc2")), !ended);
        const int coins = Profile().GetCoins();
        EXPECT_FALSE(cup().ClaimRewardOrContinue());
        EXPECT_EQ(Profile().GetCoins(), coins);
        bool keptAside = false;
        for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
            // The dot at the end of the prefix asks for a further suffix, so a file still under
            // its plain name does not count as kept aside.
            keptAside |= f.path().filename().string().rfind("SavedEventCCSD_cc2.json.", 0) == 0;
        }
        EXPECT_TRUE(keptAside);
    }
}

}  // namespace
}  // namespace Qorbin::testing
