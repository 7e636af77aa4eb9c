// The analytics logger: what each event carries to each local service, the level
// identifier, the analytics service's ready state, the services' files, and the
// engine-log lines.

#include "services/game_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/constants.h"
#include "puzzle/board_fixture.h"
#include "services/analytics_sink.h"

namespace Qorbin::testing {
namespace {

// "name:int=95", "word:text=TEA": a parameter with its type, for readable comparisons.
std::string Describe(const AnalyticsParam& p) {
    // One overload for each type a parameter value can hold; std::visit needs them all to compile.
    // The type goes into the text so that a number sent as text fails a comparison. std::to_string
    // writes a double with six decimals, so 1.0 reads "real=1.000000".
    struct {
        std::string operator()(const std::string& s) const { return "text=" + s; }
        std::string operator()(int64_t n) const { return "int=" + std::to_string(n); }
        std::string operator()(double d) const { return "real=" + std::to_string(d); }
    } kind;
    return p.name + ":" + std::visit(kind, p.value);
}

// Joins the name and the parameters with single spaces in the order they are stored, so a
// comparison also pins the parameters' order. An event without parameters is just its name, as in
// "level_up_now".
std::vector<std::string> Describe(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : events) {
        std::string line = e.name;
        for (const AnalyticsParam& p : e.params) line.append(" ").append(Describe(p));
        out.push_back(line);
    }
    return out;
}

// The logger and the outside services are reached through Instance() and Get() and outlive a
// single test, so the fixture resets the logger on both sides of each test. Services are observed
// through the recording sink, which keeps what each one received.
class GameLogTest : public BoardTest {
protected:
    GameLogTest() {
        // Clears what an earlier test may have left in the shared logger before this test's sink
        // is added.
        log->Reset();
        log->AddSink(&seen);
        PutLevel("Levels/level1", kCrossLevel);
    }
    ~GameLogTest() override {
        // The logger holds the address of a member of this fixture, so the sink must be taken out
        // here, while that member still exists: members are destroyed after this body has run.
        log->RemoveSink(&seen);
        log->Reset();
    }
    std::vector<std::string> Seen(AnalyticsService service) const { return Describe(seen.Events(service)); }

    // Starts the analytics service and waits for its worker's answer.
    void StartAnalytics() {
        log->AnalyticsInit();
        // The wait ends when the check has run, even if the check kept its reply for later; a test
        // that holds the reply back therefore goes on with the state still at Checking. Without
        // the wait, expectations on the state would race the worker.
        services.analytics.WaitForCheck();
    }

    GameLog* log = GameLog::Instance();
    OutsideServices& services = OutsideServices::Get();
    RecordingSink seen{500};
};

// Plays one level from start to finish and compares the complete list for each service, so an
// extra, missing or reordered event fails as well as a wrong value.
TEST_F(GameLogTest, APlayedLevelSendsEachEventWithItsTypedParameters) {
    StartAnalytics();
    BuildLevel(kCrossLevel, 1);
    // The finish event carries whole seconds, cut off and not rounded: 95.8 is expected as
    // total_time 95.
    game->levelTimer = 95.8f;
    TraceAndLand("TEA");
    // EAT is no word of this board. It still sends found_word, but the remaining_words of the hint
    // that follows stay PASTE,SEAT,MAT,TOE: only TEA has left the list.
    wheel->wordBeingWritten = "EAT";  // a bonus word through the wheel's check
    wheel->HandleWordCheck();
    // A hint is needed in stock before one can be spent. SpendHint sends hint_used itself and
    // accounts for the booster_used of 1 at the end; the direct LogSpatulaUsed call only reports
    // and adds nothing to that count.
    profile->SetHintAmount(3);
    profile->SpendHint();
    log->LogSpatulaUsed("MAT");
    // SEAT is never traced, yet it gets a found_word of its own, after that of TOE and before
    // level_finish.
    for (const char* word : {"PASTE", "MAT", "TOE"}) TraceAndLand(word);  // SEAT completes on its own

    const std::vector<std::string> expected = {
        "level_start level_id:text=1",
        "found_word level_id:text=1 word:text=TEA",
        "found_word level_id:text=1 word:text=EAT",
        "hint_used level_id:text=1 total_usage:int=0 remaining_words:text=PASTE,SEAT,MAT,TOE",
        "spatula_used level_id:text=1 total_usage:int=0 used_word:text=MAT",
        "found_word level_id:text=1 word:text=PASTE",
        "found_word level_id:text=1 word:text=MAT",
        "found_word level_id:text=1 word:text=TOE",
        "found_word level_id:text=1 word:text=SEAT",
        "level_finish level_id:text=1 total_time:int=95 booster_used:int=1",
    };
    // Analytics and platform get the same ten events. Social and attribution hear only of the
    // finished level, each in its own form: one with a real value of 1, the other a bare name.
    EXPECT_EQ(Seen(AnalyticsService::Analytics), expected);
    EXPECT_EQ(Seen(AnalyticsService::Platform), expected);
    EXPECT_EQ(Seen(AnalyticsService::Social),
              std::vector<std::string>{"fb_mobile_level_achieved valueToSum:real=1.000000"});
    // The token is a setting: the local layer writes the game's key for it.
    EXPECT_EQ(Seen(AnalyticsService::Attribution), std::vector<std::string>{"af_level_complete"});
}

TEST_F(GameLogTest, ServicesGetTheirOwnShapes) {
    StartAnalytics();
    // No level is built here; the current level number alone is enough for the events' level_id.
    PlayerData::GameLevel = 1;
    log->LogRatePopup("happy_Later");
    log->track("af_no_such_event");  // no token: nothing
    // The name is turned to lower case with underscores, "level_up_now", and goes to the analytics
    // service alone.
    log->TrackEventAnalytics("Level Up Now");
    log->OnClickEventButton(TimedEvent::OccuranceType::NoEvent);  // no click event of its own
    log->OnClickEventButton(TimedEvent::OccuranceType::ChefsCup);
    log->LogChefsCupOver(3);
    // The same popup event spells its key Level_Id for the platform and level_id for the analytics
    // service, so the two lists can't share one expectation.
    EXPECT_EQ(Seen(AnalyticsService::Platform),
              (std::vector<std::string>{"rate_popup action:text=happy_Later Level_Id:text=1",
                                        "event_popup_click_cc level_id:text=1",
                                        "cc_over level_id:text=1 rank:int=3"}));
    EXPECT_EQ(Seen(AnalyticsService::Analytics),
              (std::vector<std::string>{"rate_popup action:text=happy_Later level_id:text=1", "level_up_now",
                                        "event_popup_click_cc level_id:text=1",
                                        "cc_over level_id:text=1 rank:int=3"}));
    // The unknown token must leave no trace, and none of the other calls above concerns
    // attribution.
    EXPECT_TRUE(Seen(AnalyticsService::Attribution).empty());
}

TEST_F(GameLogTest, TheLevelIdentifierNamesTheLevelsKind) {
    std::string pictureUnlock = kCrossLevel;
    // The text searched for is 13 characters long, so exactly the key and its digit are replaced.
    // Should the fixture's level text change its spelling, find returns npos and replace throws,
    // so the test can't go on with an unchanged level.
    pictureUnlock.replace(pictureUnlock.find("\"levelType\":0"), 13, "\"levelType\":1");
    std::string bakery = kCrossLevel;
    bakery.replace(bakery.find("\"levelType\":0"), 13, "\"levelType\":2");
    PutLevel("Levels/level15", kCrossLevel);
    PutLevel("Levels/pictureUnlockLevel12", pictureUnlock);
    PutLevel("Levels/level18", bakery);
    struct Case {
        int level;
        const char* id;
    };
    // Level 12 exists here only as a pictureUnlockLevel file of type 1 and gets "-bonus"; 301 has
    // no file put for it and gets "-comingsoon". Type 2, level 18, keeps the bare number just as
    // type 0 does.
    for (const Case& c : {Case{15, "15"}, Case{12, "12-bonus"}, Case{301, "301-comingsoon"}, Case{18, "18"}}) {
        PlayerData::GameLevel = c.level;
        EXPECT_EQ(log->GetLevelNo(), c.id) << "level " << c.level;
    }
}

TEST_F(GameLogTest, TheAnalyticsServiceGetsWaitingEventsInOrderOnceReady) {
    std::function<void(GameLog::DependencyStatus)> answer;
    int asked = 0;
    // Keeps the reply instead of giving it, so the test decides when the service becomes ready and
    // can look at the time in between.
    services.analytics.dependencyCheck = [&](auto reply) {
        ++asked;
        answer = std::move(reply);
    };
    log->LogLevelStart();  // before the start-up: waits
    StartAnalytics();
    // A second start-up while the first check is still unanswered must not ask again.
    log->AnalyticsInit();  // asked once
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log->GetState(), GameLog::State::Checking);
    log->LogFoundWord("TEA");
    EXPECT_EQ(Seen(AnalyticsService::Platform).size(), 2u);  // the platform never waits
    EXPECT_TRUE(Seen(AnalyticsService::Analytics).empty());
    // The level_start from before the start-up and the found_word sent during the check wait in
    // the same queue.
    EXPECT_EQ(services.analytics.PendingCount(), 2u);

    // The answer comes from another thread, as from a real worker. The join makes sure the state
    // is set, and visible to this thread, before it is read below.
    std::thread worker([&] { answer(GameLog::DependencyStatus::Available); });
    worker.join();
    EXPECT_TRUE(log->AnalyticsReady);
    EXPECT_TRUE(log->CrashReportsFatal());
    EXPECT_TRUE(Seen(AnalyticsService::Analytics).empty());  // the worker only sets the state

    // The next event logged after the service is ready empties the queue: the two waiting events
    // go out first, then this one, so the order of logging is kept.
    log->LogFoundWord("MAT");
    EXPECT_EQ(Seen(AnalyticsService::Analytics),
              (std::vector<std::string>{"level_start level_id:text=1", "found_word level_id:text=1 word:text=TEA",
                                        "found_word level_id:text=1 word:text=MAT"}));
    EXPECT_EQ(services.analytics.PendingCount(), 0u);
}

TEST_F(GameLogTest, AFailedCheckKeepsTheServiceWaitingAndDropsOnlyTheOldest) {
    // Answers at once with a failure, so the state is final when StartAnalytics returns.
    services.analytics.dependencyCheck = [](auto reply) { reply(GameLog::DependencyStatus::UnavailableMissing); };
    StartAnalytics();
    EXPECT_EQ(log->GetState(), GameLog::State::Failed);
    EXPECT_FALSE(log->AnalyticsReady);
    EXPECT_FALSE(log->CrashReportsFatal());
    EXPECT_TRUE(engine::Log::RecentContains("UnavailableMissing"));
    // Five events more than the queue holds. The queue must stop at kMaxPending rather than grow
    // for the whole session, while the platform still receives every one of them.
    for (std::size_t i = 0; i < AnalyticsServiceLayer::kMaxPending + 5; ++i) log->LogFoundWord(std::string("W").append(std::to_string(i)));
    EXPECT_EQ(services.analytics.PendingCount(), AnalyticsServiceLayer::kMaxPending);
    EXPECT_TRUE(Seen(AnalyticsService::Analytics).empty());
    EXPECT_EQ(Seen(AnalyticsService::Platform).size(), AnalyticsServiceLayer::kMaxPending + 5);
}

// Every line of a storage file, parsed; a line that is no JSON is "broken".
std::vector<nlohmann::json> JsonLines(const engine::Storage& storage, const std::string& name) {
    std::vector<nlohmann::json> lines;
    // A file that can't be read counts as empty and gives no lines, so callers should check the
    // number of lines before they use back().
    std::istringstream in(storage.ReadAllText(name).value_or(""));
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that can't be parsed gives a discarded value. It is swapped
        // for a plain string, which a test can compare and print like other JSON.
        lines.push_back(nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false));
        if (lines.back().is_discarded()) lines.back() = "broken";
    }
    return lines;
}

// Compares each file with what the sink recorded for the same service, so the files are checked
// against the events really delivered and not against a second list written by hand.
TEST_F(GameLogTest, EachServiceWritesWhatItReceivedToItsOwnFile) {
    StartAnalytics();
    BuildLevel(kCrossLevel, 1);
    for (const char* word : {"TEA", "PASTE", "MAT", "TOE"}) TraceAndLand(word);

    struct Case {
        AnalyticsService service;
        const char* file;
    };
    for (const Case& c : {Case{AnalyticsService::Analytics, "Analytics-service.jsonl"},
                          Case{AnalyticsService::Platform, "Analytics-platform.jsonl"},
                          Case{AnalyticsService::Social, "Social-app-events.jsonl"},
                          Case{AnalyticsService::Attribution, "Attribution.jsonl"}}) {
        std::vector<nlohmann::json> lines = JsonLines(storage, c.file);
        std::vector<AnalyticsEvent> events = seen.Events(c.service);
        ASSERT_EQ(lines.size(), events.size()) << c.file;
        // Two empty lists would match and the loop below would check nothing; the back() calls
        // further down need at least one line too.
        ASSERT_FALSE(lines.empty()) << c.file;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The recorded event is written out and parsed again, so both sides have been through
            // text before they are compared.
            EXPECT_EQ(lines[i], nlohmann::json::parse(events[i].ToJson().dump())) << c.file << " line " << i;
        }
    }
    const std::vector<nlohmann::json> analytics = JsonLines(storage, "Analytics-service.jsonl");
    EXPECT_EQ(analytics.back()["event"], "level_finish");
    // The level timer is not set in this test, so the finish carries 0 seconds.
    EXPECT_EQ(analytics.back()["params"]["total_time"], 0);
    // An event without parameters still has a "params" key, holding an empty object.
    EXPECT_EQ(JsonLines(storage, "Attribution.jsonl").back(), (nlohmann::json{{"event", "af_level_complete"},
                                                                              {"params", nlohmann::json::object()}}));
}

TEST_F(GameLogTest, AServiceFileStaysBoundedAndSurvivesABrokenLine) {
    // A line torn by a crash, and a foreign one, already in the file.
    ASSERT_TRUE(storage.WriteAllText("Small.jsonl", "not json at all\n{\"event\":\"found_wo"));
    ServiceFile file("Small.jsonl", 1000);
    // A line takes about 50 bytes, so 40 of them come to roughly 2000, twice the bound, and the
    // file has to be trimmed on the way.
    for (int i = 0; i < 40; ++i) file.Append({AnalyticsService::Platform, "found_word", {{"word", "WORD" + std::to_string(i)}}});
    std::optional<std::string> text = storage.ReadAllText("Small.jsonl");
    ASSERT_TRUE(text);
    EXPECT_LE(text->size(), 1000u);
    // Guards the other side: trimming must keep a good part of the newest lines, not empty the
    // file each time the bound is reached.
    EXPECT_GT(text->size(), 400u);
    // The oldest went first, the torn line with them; every line kept is whole.
    EXPECT_EQ(text->find("WORD0\""), std::string::npos);
    EXPECT_EQ(text->find("not json"), std::string::npos);
    std::vector<nlohmann::json> lines = JsonLines(storage, "Small.jsonl");
    for (const nlohmann::json& line : lines) EXPECT_NE(line, "broken");
    EXPECT_EQ(lines.back()["params"]["word"], "WORD39");

    // Before the bound: the torn line stays a line of its own, the next event whole after it.
    ASSERT_TRUE(storage.WriteAllText("Torn.jsonl", "{\"event\":\"found_wo"));
    ServiceFile torn("Torn.jsonl", 1000);
    torn.Append({AnalyticsService::Platform, "level_start", {{"level_id", "1"}}});
    lines = JsonLines(storage, "Torn.jsonl");
    // The torn text has no line feed. An event appended straight behind it would become part of
    // the broken line and be lost, so two lines are expected and not one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "broken");
    EXPECT_EQ(lines[1]["event"], "level_start");

    // One line bigger than the bound goes too.
    ServiceFile huge("Huge.jsonl", 1000);
    huge.Append({AnalyticsService::Platform, "found_word", {{"word", std::string(2000, 'A')}}});
    EXPECT_LE(storage.ReadAllText("Huge.jsonl").value_or("").size(), 1000u);

    // A file planted past what the storage reads (16 MB) starts afresh instead of growing on.
    ASSERT_TRUE(storage.WriteAllText("Planted.jsonl", "{}\n"));
    // Grows the file to one byte over the storage's limit without having to write that much text.
    std::filesystem::resize_file(storage.Directory() + "/Planted.jsonl", engine::Storage::kMaxFileBytes + 1);
    ServiceFile planted("Planted.jsonl", 1000);
    planted.Append({AnalyticsService::Platform, "level_start", {{"level_id", "1"}}});
    // The size is asked from the file system because the storage doesn't read a file over its
    // limit: going through value_or("") would give 0 and pass even if the file had kept growing.
    EXPECT_LE(std::filesystem::file_size(storage.Directory() + "/Planted.jsonl"), 1000u);
}

TEST_F(GameLogTest, EveryEventCarriesItsParameters) {
    StartAnalytics();
    BuildLevel(kCrossLevel, 1);
    TraceAndLand("TEA");
    // TEA is traced so that remaining_words differs from the full board; the events sent by
    // building and tracing are then dropped.
    seen.Clear();
    // Adding the difference makes the balance exactly 2500, whatever the level has paid so far.
    profile->AddCoins(2500 - profile->GetCoins());
    // Three different counts, so that an event reading the wrong one shows up: hints report 4, the
    // whisk reads the rocket count 5, the spatula the targetted hint count 6.
    profile->GetPlayerData().lifetimeHintUsage = 4;
    profile->GetPlayerData().lifetimeRocketUsage = 5;
    profile->GetPlayerData().lifetimeTargettedHintUsage = 6;
    clock.SetNow(engine::DateTime::ParseGameString("2026/05/01 09:05:00 PM").value());
    struct Case {
        std::function<void()> send;
        const char* analytics;  // as the analytics service got it; the platform gets the same
    };
    // The calls only report. The counts stay at 4, 5 and 6 from the buy events to the used events,
    // and level_finish still has booster_used 0 after them.
    const std::vector<Case> cases = {
        {[&] { log->LogLevelStart(); }, "level_start level_id:text=1"},
        {[&] { log->LogFoundWord("TEA"); }, "found_word level_id:text=1 word:text=TEA"},
        {[&] { log->LogWrongWord("MOP"); }, "wrong_word level_id:text=1 word:text=MOP"},
        {[&] { log->LogHintBuy(); }, "hint_buy level_id:text=1 total_usage:int=4 total_gem:int=2500"},
        {[&] { log->LogWhiskBuy(); },
         "whisk_buy level_id:text=1 total_usage:int=5 remaining_words:text=PASTE,SEAT,MAT,TOE total_gem:int=2500"},
        {[&] { log->LogSpatulaBuy(); }, "spatula_buy level_id:text=1 total_usage:int=6 total_gem:int=2500"},
        {[&] { log->LogSpatulaUsed("MAT"); }, "spatula_used level_id:text=1 total_usage:int=6 used_word:text=MAT"},
        {[&] { log->LogHintUsed(); }, "hint_used level_id:text=1 total_usage:int=4 remaining_words:text=PASTE,SEAT,MAT,TOE"},
        {[&] { log->LogWhiskUsed(); },
         "whisk_used level_id:text=1 total_usage:int=5 remaining_words:text=PASTE,SEAT,MAT,TOE"},
        {[&] { log->LogPopupClickDeliciousWeek(); }, "event_popup_click_dw level_id:text=1"},
        {[&] { log->LogPopupClickWondefulWeekend(); }, "event_popup_click_ww level_id:text=1"},
        {[&] { log->LogPopupClickChefsCup(); }, "event_popup_click_cc level_id:text=1"},
        {[&] { log->LogClaimDeliciousWeek(); }, "event_popup_claim_dw level_id:text=1"},
        {[&] { log->LogClaimWonderfulWeekend(); }, "event_popup_claim_ww level_id:text=1"},
        {[&] { log->LogChefsCupJoin(); }, "event_popup_join_cc level_id:text=1"},
        {[&] { log->LogChefsCupOver(7); }, "cc_over level_id:text=1 rank:int=7"},
        {[&] { log->LogRatePopup("positive"); }, "rate_popup action:text=positive level_id:text=1"},
        {[&] { log->LogTest(); }, "testing_log level_id:text=1 hour:text=2026/05/01 09:05:00 PM"},
        {[&] { log->LogLevelFinish(); }, "level_finish level_id:text=1 total_time:int=0 booster_used:int=0"},
    };
    for (const Case& c : cases) {
        seen.Clear();
        c.send();
        const std::vector<std::string> analytics = Seen(AnalyticsService::Analytics);
        // One call must give exactly one event; with the service already ready, nothing from an
        // earlier case can be waiting.
        ASSERT_EQ(analytics.size(), 1u) << c.analytics;
        EXPECT_EQ(analytics[0], c.analytics);
        std::string platform = c.analytics;
        // The one difference between the two services: the platform's key for this event is
        // capitalised.
        if (platform.starts_with("rate_popup")) platform.replace(platform.find("level_id"), 8, "Level_Id");
        EXPECT_EQ(Seen(AnalyticsService::Platform), std::vector<std::string>{platform});
    }
}

// The analytics service is not started here: the engine-log line is written whether or not that
// service is ready.
TEST_F(GameLogTest, EachEventWritesItsExactLogLine) {
    PlayerData::GameLevel = 1;
    clock.SetNow(engine::DateTime::ParseGameString("2026/05/01 09:05:00 PM").value());
    struct Case {
        std::function<void()> send;
        const char* line;
    };
    // The lines are compared character by character, spaces included, and are worded apart from
    // the events: whisk_buy has remaining_words before total_usage here, the event has them the
    // other way round. No level is built, so the word list is empty and only its spaces remain.
    const std::vector<Case> cases = {
        {[&] { log->LogLevelStart(); }, "GAMELOG\nlevel_start level_id 1"},
        {[&] { log->LogLevelFinish(); }, "GAMELOG\nlevel_finish level_id 1 total_time 0 booster_used 0"},
        {[&] { log->LogFoundWord("TEA"); }, "GAMELOG\nfound_word level_id 1 word TEA"},
        {[&] { log->LogWrongWord("MOP"); }, "GAMELOG\nwrong_word  level_id 1 word MOP"},
        {[&] { log->LogHintBuy(); }, "GAMELOG\nhint_buy level_id 1 total_usage 0 total_gem 0"},
        {[&] { log->LogWhiskBuy(); }, "GAMELOG\nwhisk_buy level_id 1 remaining_words  total_usage 0 total_gem 0"},
        {[&] { log->LogSpatulaBuy(); }, "GAMELOG\nspatula_buy level_id 1 total_usage 0 total_gem 0"},
        {[&] { log->LogSpatulaUsed("MAT"); }, "GAMELOG\nspatula_used level_id 1 total_usage 0 used_word MAT"},
        {[&] { log->LogHintUsed(); }, "GAMELOG\nhint_used level_id 1 total_usage 0 remaining_words "},
        {[&] { log->LogWhiskUsed(); }, "GAMELOG\nwhisk_used level_id 1 total_usage 0 remaining_words "},
        {[&] { log->LogPopupClickDeliciousWeek(); }, "GAMELOG\nevent_popup_click_dw level_id 1"},
        {[&] { log->LogPopupClickWondefulWeekend(); }, "GAMELOG\nevent_popup_click_ww level_id 1"},
        {[&] { log->LogPopupClickChefsCup(); }, "GAMELOG\nevent_popup_click_cc level_id 1"},
        {[&] { log->LogClaimDeliciousWeek(); }, "GAMELOG\nevent_popup_claim_dw level_id 1"},
        {[&] { log->LogClaimWonderfulWeekend(); }, "GAMELOG\nevent_popup_claim_ww level_id 1"},
        {[&] { log->LogChefsCupJoin(); }, "GAMELOG\nevent_popup_join_cc level_id 1"},
        {[&] { log->LogChefsCupOver(4); }, "GAMELOG\ncc_over level_id 1rank 4"},
        {[&] { log->LogRatePopup("show"); }, "GAMELOG\nrate_popup action show Level_Id 1"},
        {[&] { log->LogTest(); }, "GAMELOG\ntesting_log level_id 1 hour 2026/05/01 09:05:00 PM"},
    };
    for (const Case& c : cases) {
        // Cleared before each call, so the line found afterwards must come from this call. Only
        // the last line is compared; others written before it are allowed.
        engine::Log::ClearRecent();
        c.send();
        ASSERT_FALSE(engine::Log::Recent().empty()) << c.line;
        EXPECT_EQ(engine::Log::Recent().back().text, c.line);
    }
}

}  // namespace
}  // namespace Qorbin::testing
