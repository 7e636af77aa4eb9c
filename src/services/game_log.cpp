#include "services/game_log.h"

#include <string>

#include "engine/core/log.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"

namespace Qorbin {

namespace {

void SkippedSinks() { Util::LogOnce("GameLog: analytics services are not connected; events go to the log only"); }

int LifetimeUsage(int (PlayerData::*getter)()) {
    PlayerData* profile = PlayerData::instance();
    return profile ? (profile->*getter)() : 0;
}

// "<event> level_id <id> total_usage <n>", the head of every booster line.
std::string BoosterUsage(const char* event, const std::string& id, int (PlayerData::*usage)()) {
    return std::string(event) + " level_id " + id + " total_usage " + std::to_string(LifetimeUsage(usage));
}

int Coins() {
    PlayerData* profile = PlayerData::instance();
    return profile ? profile->GetCoins() : 0;
}

std::string RemainingWords() {
    GameManager* game = GameManager::instance();
    return game ? game->GetRemainingWords() : std::string();
}

}  // namespace

GameLog* GameLog::Instance() {
    std::lock_guard lock(padlock_);
    if (!singleInstance_) singleInstance_ = new GameLog();  // lives for the whole run
    return singleInstance_;
}

void GameLog::WriteDebugLine(std::string_view line) {
    std::string text = "GAMELOG\n";
    text.append(line);
    engine::Log::Info(text);
}

std::string GameLog::GetLevelNo() {
    const int n = PlayerData::GameLevel;
    GameManager* game = GameManager::instance();
    const LevelType type = game ? game->CheckLevelType(std::to_string(n)) : LevelType::Normal;
    switch (type) {
        case LevelType::Normal: return std::to_string(n);
        case LevelType::PictureUnlock: return std::to_string(n) + "-bonus";
        case LevelType::None: return std::to_string(n) + "-comingsoon";
        default: return "1";
    }
}

void GameLog::LogLevelStart() {
    SkippedSinks();
    WriteDebugLine("level_start level_id " + GetLevelNo());
}

void GameLog::LogLevelFinish() {
    SkippedSinks();
    const std::string id = GetLevelNo();
    GameManager* game = GameManager::instance();
    const int time = game ? game->GetLevelTimer() : 0;
    const int boosters = game ? game->GetLevelBoosterUsage() : 0;
    WriteDebugLine("level_finish level_id " + id + " total_time " + std::to_string(time) + " booster_used " +
                   std::to_string(boosters));
}

void GameLog::LogFoundWord(std::string_view foundWord) {
    SkippedSinks();
    WriteDebugLine("found_word level_id " + GetLevelNo() + " word " + std::string(foundWord));
}

void GameLog::LogWrongWord(std::string_view wrongWord) {
    SkippedSinks();
    WriteDebugLine("wrong_word  level_id " + GetLevelNo() + " word " + std::string(wrongWord));
}

void GameLog::LogHintUsed() {
    SkippedSinks();
    WriteDebugLine(BoosterUsage("hint_used", GetLevelNo(), &PlayerData::GetLifetimeHintUsage) + " remaining_words " +
                   RemainingWords());
}

void GameLog::LogWhiskUsed() {
    SkippedSinks();
    WriteDebugLine(BoosterUsage("whisk_used", GetLevelNo(), &PlayerData::GetLifetimeRocketUsage) +
                   " remaining_words " + RemainingWords());
}

void GameLog::LogSpatulaUsed(std::string_view usedWord) {
    SkippedSinks();
    WriteDebugLine(BoosterUsage("spatula_used", GetLevelNo(), &PlayerData::GetLifetimeTargettedHintUsage) +
                   " used_word " + std::string(usedWord));
}

void GameLog::LogHintBuy() {
    SkippedSinks();
    WriteDebugLine(BoosterUsage("hint_buy", GetLevelNo(), &PlayerData::GetLifetimeHintUsage) + " total_gem " +
                   std::to_string(Coins()));
}

void GameLog::LogWhiskBuy() {
    SkippedSinks();
    WriteDebugLine("whisk_buy level_id " + GetLevelNo() + " remaining_words " + RemainingWords() + " total_usage " +
                   std::to_string(LifetimeUsage(&PlayerData::GetLifetimeRocketUsage)) + " total_gem " +
                   std::to_string(Coins()));
}

void GameLog::LogSpatulaBuy() {
    SkippedSinks();
    WriteDebugLine(BoosterUsage("spatula_buy", GetLevelNo(), &PlayerData::GetLifetimeTargettedHintUsage) +
                   " total_gem " + std::to_string(Coins()));
}

}  // namespace Qorbin
