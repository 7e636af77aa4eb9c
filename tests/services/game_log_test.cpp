// The analytics logger: what each event carries to each local service, the level
// identifier, the analytics service's ready state, the events' file, and the
// engine-log lines.

#include "services/game_log.h"

#include <gtest/gtest.h>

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
    struct {
        std::string operator()(const std::string& s) const { return "text=" + s; }
        std::string operator()(int64_t n) const { return "int=" + std::to_string(n); }
        std::string operator()(double d) const { return "real=" + std::to_string(d); }
    } kind;
    return p.name + ":" + std::visit(kind, p.value);
}

std::vector<std::string> Describe(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : events) {
        std::string line = e.name;
        for (const AnalyticsParam& p : e.params) line.append(" ").append(Describe(p));
        out.push_back(line);
    }
    return out;
}

class GameLogTest : public BoardTest {
protected:
    GameLogTest() {
        log->Reset();
        log->AddSink(&seen);
        PutLevel("Levels/level1", kCrossLevel);
    }
    ~GameLogTest() override {
        log->RemoveSink(&seen);
        log->Reset();
    }
    std::vector<std::string> Seen(AnalyticsService service) const { return Describe(seen.Events(service)); }

    GameLog* log = GameLog::Instance();
    RecordingSink seen{500};
};

TEST_F(GameLogTest, APlayedLevelSendsEachEventWithItsTypedParameters) {
    log->AnalyticsInit();  // the stand-in check answers at once
    BuildLevel(kCrossLevel, 1);
    game->levelTimer = 95.8f;
    TraceAndLand("TEA");
    wheel->wordBeingWritten = "EAT";  // a bonus word through the wheel's check
    wheel->HandleWordCheck();
    profile->SetHintAmount(3);
    profile->SpendHint();
    log->LogSpatulaUsed("MAT");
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
    EXPECT_EQ(Seen(AnalyticsService::Analytics), expected);
    EXPECT_EQ(Seen(AnalyticsService::Platform), expected);
    EXPECT_EQ(Seen(AnalyticsService::Social),
              std::vector<std::string>{"fb_mobile_level_achieved valueToSum:real=1.000000"});
    // The token is a setting: only its length reaches the local layer.
    EXPECT_EQ(Seen(AnalyticsService::Attribution), std::vector<std::string>{"af_level_complete token:text=******"});
}

TEST_F(GameLogTest, ServicesGetTheirOwnShapes) {
    log->AnalyticsInit();
    PlayerData::GameLevel = 1;
    log->LogRatePopup("happy_Later");
    log->track("af_no_such_event");  // no token: nothing
    log->TrackEventAnalytics("Level Up Now");
    log->OnClickEventButton(TimedEvent::OccuranceType::NoEvent);  // no click event of its own
    log->OnClickEventButton(TimedEvent::OccuranceType::ChefsCup);
    log->LogChefsCupOver(3);
    EXPECT_EQ(Seen(AnalyticsService::Platform),
              (std::vector<std::string>{"rate_popup action:text=happy_Later Level_Id:text=1",
                                        "event_popup_click_cc level_id:text=1",
                                        "cc_over level_id:text=1 rank:int=3"}));
    EXPECT_EQ(Seen(AnalyticsService::Analytics),
              (std::vector<std::string>{"rate_popup action:text=happy_Later level_id:text=1", "level_up_now",
                                        "event_popup_click_cc level_id:text=1",
                                        "cc_over level_id:text=1 rank:int=3"}));
    EXPECT_TRUE(Seen(AnalyticsService::Attribution).empty());
}

TEST_F(GameLogTest, TheLevelIdentifierNamesTheLevelsKind) {
    std::string pictureUnlock = kCrossLevel;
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
    for (const Case& c : {Case{15, "15"}, Case{12, "12-bonus"}, Case{301, "301-comingsoon"}, Case{18, "18"}}) {
        PlayerData::GameLevel = c.level;
        EXPECT_EQ(log->GetLevelNo(), c.id) << "level " << c.level;
    }
}

TEST_F(GameLogTest, TheAnalyticsServiceGetsWaitingEventsInOrderOnceReady) {
    std::function<void(GameLog::DependencyStatus)> answer;
    int asked = 0;
    log->checkDependencies = [&](auto reply) {
        ++asked;
        answer = std::move(reply);
    };
    log->LogLevelStart();  // before the start-up: waits
    log->AnalyticsInit();
    log->AnalyticsInit();  // asked once
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log->GetState(), GameLog::State::Checking);
    log->LogFoundWord("TEA");
    EXPECT_EQ(Seen(AnalyticsService::Platform).size(), 2u);  // the platform never waits
    EXPECT_TRUE(Seen(AnalyticsService::Analytics).empty());
    EXPECT_EQ(log->PendingCount(), 2u);

    std::thread worker([&] { answer(GameLog::DependencyStatus::Available); });
    worker.join();
    EXPECT_TRUE(log->AnalyticsReady);
    EXPECT_TRUE(log->CrashReportsFatal());
    EXPECT_TRUE(Seen(AnalyticsService::Analytics).empty());  // the worker only sets the state

    log->LogFoundWord("MAT");
    EXPECT_EQ(Seen(AnalyticsService::Analytics),
              (std::vector<std::string>{"level_start level_id:text=1", "found_word level_id:text=1 word:text=TEA",
                                        "found_word level_id:text=1 word:text=MAT"}));
    EXPECT_EQ(log->PendingCount(), 0u);
}

TEST_F(GameLogTest, AFailedCheckKeepsTheServiceWaitingAndDropsOnlyTheOldest) {
    log->checkDependencies = [](auto reply) { reply(GameLog::DependencyStatus::UnavailableMissing); };
    log->AnalyticsInit();
    EXPECT_EQ(log->GetState(), GameLog::State::Failed);
    EXPECT_FALSE(log->AnalyticsReady);
    EXPECT_FALSE(log->CrashReportsFatal());
    EXPECT_TRUE(engine::Log::RecentContains("UnavailableMissing"));
    for (std::size_t i = 0; i < GameLog::kMaxPending + 5; ++i) log->LogFoundWord(std::string("W").append(std::to_string(i)));
    EXPECT_EQ(log->PendingCount(), GameLog::kMaxPending);
    EXPECT_TRUE(Seen(AnalyticsService::Analytics).empty());
    EXPECT_EQ(Seen(AnalyticsService::Platform).size(), GameLog::kMaxPending + 5);
}

TEST_F(GameLogTest, TheFileSinkWritesOneJsonLinePerDeliveredEvent) {
    FileSink file;
    log->AddSink(&file);
    log->AnalyticsInit();
    BuildLevel(kCrossLevel, 1);
    for (const char* word : {"TEA", "PASTE", "MAT", "TOE"}) TraceAndLand(word);
    log->RemoveSink(&file);

    std::optional<std::string> text = storage.ReadAllText(FileSink::kFileName);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find(Constants::AttributionEvent_Level_Complete), std::string::npos);
    std::vector<nlohmann::json> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    std::size_t delivered = 0;
    for (AnalyticsService s : {AnalyticsService::Analytics, AnalyticsService::Platform, AnalyticsService::Social,
                               AnalyticsService::Attribution}) {
        delivered += seen.Events(s).size();
    }
    ASSERT_EQ(lines.size(), delivered);
    const nlohmann::json& finish = lines[lines.size() - 3];  // then the social and the attribution events
    EXPECT_EQ(finish["event"], "level_finish");
    EXPECT_EQ(finish["params"]["total_time"], 0);
    EXPECT_EQ(lines.back()["service"], "attribution");
}

TEST_F(GameLogTest, TheFileSinkDropsItsOldestHalfPastItsBound) {
    FileSink file("Small.log", 1000);
    log->AddSink(&file);
    for (int i = 0; i < 40; ++i) log->LogFoundWord("WORD" + std::to_string(i));
    log->RemoveSink(&file);
    std::optional<std::string> text = storage.ReadAllText("Small.log");
    ASSERT_TRUE(text);
    EXPECT_LE(text->size(), 1000u);
    EXPECT_GT(text->size(), 400u);
    EXPECT_EQ(text->find("\"WORD0\""), std::string::npos);
    EXPECT_NE(text->find("\"WORD39\""), std::string::npos);
}

TEST_F(GameLogTest, EachEventWritesItsExactLogLine) {
    PlayerData::GameLevel = 1;
    struct Case {
        std::function<void()> send;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[&] { log->LogLevelStart(); }, "GAMELOG\nlevel_start level_id 1"},
        {[&] { log->LogLevelFinish(); }, "GAMELOG\nlevel_finish level_id 1 total_time 0 booster_used 0"},
        {[&] { log->LogFoundWord("TEA"); }, "GAMELOG\nfound_word level_id 1 word TEA"},
        {[&] { log->LogWrongWord("MOP"); }, "GAMELOG\nwrong_word  level_id 1 word MOP"},
        {[&] { log->LogHintBuy(); }, "GAMELOG\nhint_buy level_id 1 total_usage 0 total_gem 0"},
        {[&] { log->LogWhiskBuy(); }, "GAMELOG\nwhisk_buy level_id 1 remaining_words  total_usage 0 total_gem 0"},
        {[&] { log->LogSpatulaBuy(); }, "GAMELOG\nspatula_buy level_id 1 total_usage 0 total_gem 0"},
        {[&] { log->LogSpatulaUsed("MAT"); }, "GAMELOG\nspatula_used level_id 1 total_usage 0 used_word MAT"},
        {[&] { log->LogWhiskUsed(); }, "GAMELOG\nwhisk_used level_id 1 total_usage 0 remaining_words "},
        {[&] { log->LogPopupClickDeliciousWeek(); }, "GAMELOG\nevent_popup_click_dw level_id 1"},
        {[&] { log->LogPopupClickWondefulWeekend(); }, "GAMELOG\nevent_popup_click_ww level_id 1"},
        {[&] { log->LogClaimDeliciousWeek(); }, "GAMELOG\nevent_popup_claim_dw level_id 1"},
        {[&] { log->LogClaimWonderfulWeekend(); }, "GAMELOG\nevent_popup_claim_ww level_id 1"},
        {[&] { log->LogChefsCupJoin(); }, "GAMELOG\nevent_popup_join_cc level_id 1"},
        {[&] { log->LogChefsCupOver(4); }, "GAMELOG\ncc_over level_id 1rank 4"},
        {[&] { log->LogRatePopup("show"); }, "GAMELOG\nrate_popup action show Level_Id 1"},
    };
    for (const Case& c : cases) {
        engine::Log::ClearRecent();
        c.send();
        ASSERT_FALSE(engine::Log::Recent().empty()) << c.line;
        EXPECT_EQ(engine::Log::Recent().back().text, c.line);
    }
}

}  // namespace
}  // namespace Qorbin::testing
