/*
 * Builds each game event from the current level, profile and puzzle state, hands it to the outside
 * service layers and, for the Log operations, writes a matching debug line. Most events pass
 * through Send, which gives two services the same name and parameters; the rating popup,
 * TrackEventAnalytics and attribution tracking call their services directly. Start-up runs beside
 * this: AnalyticsInit claims the state, a worker thread answers through OnDependencies, and
 * atomics publish the result to other threads. Reset returns the start-up to its beginning so it
 * can run again.
 */
#include "services/game_log.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "events/time_helper.h"
#include "profile/constants.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"

namespace Qorbin {

namespace {

// Takes the getter as a member pointer so the hint, whisk and spatula counters share one null
// check. Without a profile the usage is reported as 0 and the event is still sent.
int64_t LifetimeUsage(int (PlayerData::*getter)()) {
    PlayerData* profile = PlayerData::instance();
    return profile ? (profile->*getter)() : 0;
}

int64_t Coins() {
    PlayerData* profile = PlayerData::instance();
    return profile ? profile->GetCoins() : 0;
}

// Empty text without a game manager, so the events that list remaining words keep that parameter
// either way.
std::string RemainingWords() {
    GameManager* game = GameManager::instance();
    return game ? game->GetRemainingWords() : std::string();
}

std::string Text(int64_t n) { return std::to_string(n); }

}  // namespace

// The lock is taken on every call, not just the first, so two threads cannot both create the
// logger. It is never deleted, which keeps the `this` captured by the dependency callback valid
// however late the answer comes.
GameLog* GameLog::Instance() {
    std::lock_guard lock(padlock);
    if (!_singleInstance) _singleInstance = new GameLog();  // lives for the whole run
    return _singleInstance;
}

// The acquire load pairs with the release store in OnDependencies, which may run on another
// thread.
bool GameLog::CrashReportsFatal() const {
    return OutsideServices::Get().analytics.reportUncaughtExceptionsAsFatal.load(std::memory_order_acquire);
}

void GameLog::WriteDebugLine(std::string_view line) {
    std::string text = "GAMELOG\n";
    text.append(line);
    engine::Log::Info(text);
}

// ---- the analytics service's start-up ----

void GameLog::AnalyticsInit() {
    State expected = State::NotStarted;
    // Only the caller that moves NotStarted to Checking goes on; calls made during the check, or
    // after Ready or Failed, return here until Reset. The state changes before the request is
    // made, so a quick answer cannot be overwritten by Checking.
    if (!state_.compare_exchange_strong(expected, State::Checking)) return;  // asked once per run
    OutsideServices::Get().analytics.CheckAndFixDependenciesAsync(
        [this](DependencyStatus status) { OnDependencies(status); });
}

// Runs on the service's worker thread: it only writes the ready state.
void GameLog::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        engine::Log::Error(std::string("GameLog: could not resolve all analytics dependencies: ") +
                           StatusName(status));
        // AnalyticsReady stays false and the app name is left alone; only the state tells a failed
        // check from one still running.
        state_.store(State::Failed, std::memory_order_release);
        return;
    }
    // A plain string, so it must be complete before the release store to AnalyticsReady below: a
    // thread that sees the flag set may then read the name without a lock. The state is stored
    // last, so whoever sees Ready through GetState also sees the flag, the name and the crash
    // setting.
    analyticsApp = OutsideServices::Get().analytics.DefaultApp();
    AnalyticsReady.store(true, std::memory_order_release);
    OutsideServices::Get().analytics.reportUncaughtExceptionsAsFatal.store(true, std::memory_order_release);
    state_.store(State::Ready, std::memory_order_release);
}

// ---- delivery ----

void GameLog::Reset() {
    // Must come before the fields are cleared: a check answering later would set the state, the
    // flag and the app name again, and would write the string while this thread clears it.
    OutsideServices::Get().Reset();  // joins a check still running
    state_.store(State::NotStarted);
    AnalyticsReady.store(false);
    analyticsApp.clear();
}

// The single path for events whose parameters are the same for both services. The social and
// attribution services are not reached from here, so an event meant for them needs its own call.
void GameLog::Send(const std::string& name, const std::vector<AnalyticsParam>& params) {
    OutsideServices& services = OutsideServices::Get();
    services.platform.CustomEvent(name, params);
    services.analytics.LogEvent(name, params);
}

// ---- the level identifier ----

std::string GameLog::GetLevelNo() {
    const int n = PlayerData::GameLevel;
    GameManager* game = GameManager::instance();
    // Tested before the level type, so during a daily puzzle the date replaces the level number
    // altogether.
    if (game && game->InDaily()) return "daily-" + game->dailyDate;
    // Without a game manager the level counts as Normal: GameLevel 15 gives plain "15", with no
    // suffix.
    const LevelType type = game ? game->CheckLevelType(std::to_string(n)) : LevelType::Normal;
    switch (type) {
        case LevelType::Normal: return std::to_string(n);
        case LevelType::PictureUnlock: return std::to_string(n) + "-bonus";
        case LevelType::None: return std::to_string(n) + "-comingsoon";
        default: return "1";
    }
}

// ---- the events ----

void GameLog::LogLevelStart() {
    const std::string id = GetLevelNo();
    Send("level_start", {{"level_id", id}});
    WriteDebugLine("level_start level_id " + id);
}

void GameLog::LogLevelFinish() {
    const std::string id = GetLevelNo();
    GameManager* game = GameManager::instance();
    const int64_t time = game ? game->GetLevelTimer() : 0;
    const int64_t boosters = game ? game->GetLevelBoosterUsage() : 0;
    Send("level_finish", {{"level_id", id}, {"total_time", time}, {"booster_used", boosters}});
    // Only a finished level reaches the social and attribution services; a finished daily puzzle
    // stops at Send and the debug line.
    OutsideServices::Get().social.LogAppEvent(SocialSdk::kAchievedLevel, 1.0);
    track("af_level_complete");
    WriteDebugLine("level_finish level_id " + id + " total_time " + Text(time) + " booster_used " + Text(boosters));
}

void GameLog::LogDailyStart() {
    const std::string id = GetLevelNo();
    Send("daily_start", {{"level_id", id}});
    WriteDebugLine("daily_start level_id " + id);
}

void GameLog::LogDailyFinish() {
    const std::string id = GetLevelNo();
    GameManager* game = GameManager::instance();
    const int64_t time = game ? game->GetLevelTimer() : 0;
    const int64_t boosters = game ? game->GetLevelBoosterUsage() : 0;
    Send("daily_finish", {{"level_id", id}, {"total_time", time}, {"booster_used", boosters}});
    WriteDebugLine("daily_finish level_id " + id + " total_time " + Text(time) + " booster_used " + Text(boosters));
}

void GameLog::LogFoundWord(std::string_view foundWord) {
    const std::string id = GetLevelNo();
    // Copied because the parameter owns its text and the debug line is joined from strings; the
    // caller's view need only last for this call.
    const std::string word(foundWord);
    Send("found_word", {{"level_id", id}, {"word", word}});
    WriteDebugLine("found_word level_id " + id + " word " + word);
}

void GameLog::LogWrongWord(std::string_view wrongWord) {
    const std::string id = GetLevelNo();
    const std::string word(wrongWord);
    Send("wrong_word", {{"level_id", id}, {"word", word}});
    WriteDebugLine("wrong_word  level_id " + id + " word " + word);
}

void GameLog::LogHintUsed() {
    const std::string id = GetLevelNo();
    const int64_t usage = LifetimeUsage(&PlayerData::GetLifetimeHintUsage);
    const std::string remaining = RemainingWords();
    Send("hint_used", {{"level_id", id}, {"total_usage", usage}, {"remaining_words", remaining}});
    WriteDebugLine("hint_used level_id " + id + " total_usage " + Text(usage) + " remaining_words " + remaining);
}

void GameLog::LogWhiskUsed() {
    const std::string id = GetLevelNo();
    // Whisk usage is kept in the profile's rocket counter, so this getter is the matching one
    // despite its name.
    const int64_t usage = LifetimeUsage(&PlayerData::GetLifetimeRocketUsage);
    const std::string remaining = RemainingWords();
    Send("whisk_used", {{"level_id", id}, {"total_usage", usage}, {"remaining_words", remaining}});
    WriteDebugLine("whisk_used level_id " + id + " total_usage " + Text(usage) + " remaining_words " + remaining);
}

void GameLog::LogSpatulaUsed(std::string_view usedWord) {
    const std::string id = GetLevelNo();
    // Spatula usage is kept in the profile's targeted-hint counter; LogSpatulaBuy reads the same
    // one.
    const int64_t usage = LifetimeUsage(&PlayerData::GetLifetimeTargettedHintUsage);
    const std::string word(usedWord);
    Send("spatula_used", {{"level_id", id}, {"total_usage", usage}, {"used_word", word}});
    WriteDebugLine("spatula_used level_id " + id + " total_usage " + Text(usage) + " used_word " + word);
}

void GameLog::LogHintBuy() {
    const std::string id = GetLevelNo();
    const int64_t usage = LifetimeUsage(&PlayerData::GetLifetimeHintUsage);
    // The coin balance is sent under the name total_gem, in all three buy events.
    const int64_t coins = Coins();
    Send("hint_buy", {{"level_id", id}, {"total_usage", usage}, {"total_gem", coins}});
    WriteDebugLine("hint_buy level_id " + id + " total_usage " + Text(usage) + " total_gem " + Text(coins));
}

void GameLog::LogWhiskBuy() {
    const std::string id = GetLevelNo();
    const int64_t usage = LifetimeUsage(&PlayerData::GetLifetimeRocketUsage);
    const std::string remaining = RemainingWords();
    const int64_t coins = Coins();
    Send("whisk_buy",
         {{"level_id", id}, {"total_usage", usage}, {"remaining_words", remaining}, {"total_gem", coins}});
    // The debug line puts remaining_words before total_usage, the reverse of the event's
    // parameters. Code that reads the log by position must follow this order.
    WriteDebugLine("whisk_buy level_id " + id + " remaining_words " + remaining + " total_usage " + Text(usage) +
                   " total_gem " + Text(coins));
}

void GameLog::LogSpatulaBuy() {
    const std::string id = GetLevelNo();
    const int64_t usage = LifetimeUsage(&PlayerData::GetLifetimeTargettedHintUsage);
    const int64_t coins = Coins();
    Send("spatula_buy", {{"level_id", id}, {"total_usage", usage}, {"total_gem", coins}});
    WriteDebugLine("spatula_buy level_id " + id + " total_usage " + Text(usage) + " total_gem " + Text(coins));
}

// The name serves as both the event name and the start of the debug line. On normal level 7,
// "event_popup_claim_dw" is logged as "event_popup_claim_dw level_id 7". The popup click, claim
// and join operations differ only in the name they pass here.
void GameLog::LogLevelEvent(std::string_view name) {
    const std::string id = GetLevelNo();
    const std::string event(name);
    Send(event, {{"level_id", id}});
    WriteDebugLine(event + " level_id " + id);
}

void GameLog::LogPopupClickDeliciousWeek() { LogLevelEvent("event_popup_click_dw"); }
void GameLog::LogPopupClickWondefulWeekend() { LogLevelEvent("event_popup_click_ww"); }
void GameLog::LogPopupClickChefsCup() { LogLevelEvent("event_popup_click_cc"); }
void GameLog::LogClaimDeliciousWeek() { LogLevelEvent("event_popup_claim_dw"); }
void GameLog::LogClaimWonderfulWeekend() { LogLevelEvent("event_popup_claim_ww"); }
void GameLog::LogChefsCupJoin() { LogLevelEvent("event_popup_join_cc"); }

void GameLog::LogChefsCupOver(int rank) {
    const std::string id = GetLevelNo();
    // The cast picks the integer alternative of the parameter value explicitly.
    Send("cc_over", {{"level_id", id}, {"rank", int64_t(rank)}});
    WriteDebugLine("cc_over level_id " + id + "rank " + Text(rank));
}

void GameLog::LogRatePopup(std::string_view actionName) {
    const std::string id = GetLevelNo();
    const std::string action(actionName);
    // The platform knows the level as "Level_Id", the analytics service as "level_id".
    OutsideServices::Get().platform.CustomEvent("rate_popup", {{"action", action}, {"Level_Id", id}});
    // Send cannot be used here because the two services get different parameter names. The debug
    // line follows the platform's spelling.
    OutsideServices::Get().analytics.LogEvent("rate_popup", {{"action", action}, {"level_id", id}});
    WriteDebugLine("rate_popup action " + action + " Level_Id " + id);
}

void GameLog::LogTest() {
    const std::string id = GetLevelNo();
    const std::string hour = TimeHelper::GetNow().ToGameString();
    Send("testing_log", {{"level_id", id}, {"hour", hour}});
    WriteDebugLine("testing_log level_id " + id + " hour " + hour);
}

void GameLog::OnClickEventButton(TimedEvent::OccuranceType eventType) {
    switch (eventType) {
        case TimedEvent::OccuranceType::DeliciousWeek: LogPopupClickDeliciousWeek(); break;
        case TimedEvent::OccuranceType::WonderfulWeekend: LogPopupClickWondefulWeekend(); break;
        case TimedEvent::OccuranceType::ChefsCup: LogPopupClickChefsCup(); break;
        default: break;
    }
}

std::string GameLog::GetAttributionToken(std::string_view eventName) {
    // Filled on the first lookup and kept through Reset, since it holds only constants. A new
    // tracked event needs its entry here; the filling takes no lock.
    if (attributionEvents.empty()) attributionEvents.emplace("af_level_complete", Constants::AttributionEvent_Level_Complete);
    auto it = attributionEvents.find(eventName);
    return it == attributionEvents.end() ? std::string() : it->second;
}

void GameLog::track(std::string_view eventName) {
    const std::string token = GetAttributionToken(eventName);
    // An event without an entry, such as "level_start", gives an empty token and ends here without
    // a log line. An entry whose constant is empty is skipped in the same way.
    if (token.empty()) return;
    OutsideServices::Get().attribution.TrackEvent({token, std::string(eventName)});
}

void GameLog::TrackEventAnalytics(std::string_view name) {
    std::string event(name);
    // Works byte by byte: "Coin Shop Open" becomes "coin_shop_open", while other punctuation is
    // kept. The cast to unsigned char is needed because std::tolower is undefined for negative
    // values, which bytes above 127 can be where char is signed.
    for (char& c : event) c = c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    OutsideServices::Get().analytics.LogEvent(event, {});
}

}  // namespace Qorbin
