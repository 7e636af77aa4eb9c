// A level file (Levels/levelN.json): read whole, checked for what the board needs, or
// skipped with a log line naming it and an empty level.
#include "engine/storage/json_record.h"
#include "fuzz/world.h"
#include "puzzle/game_manager.h"
#include "puzzle/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World::Get();  // the log's echo off
    engine::Log::ClearRecent();
    const std::string source = "Levels/level7";
    Qorbin::Level level;
    if (!Qorbin::GameManager::ParseLevel(fuzz::Text(data, size), source, level)) {
        fuzz::Check(engine::ToJson(level) == engine::ToJson(Qorbin::Level{}), "a skipped level is not empty");
        fuzz::Check(fuzz::Logged(source), "a skipped level without a log line naming it");
        return 0;
    }
    fuzz::Check(Qorbin::LevelFileProblem(level).empty(), "a level taken with a problem");
    // What the game would write of it reads back the same.
    Qorbin::Level again;
    fuzz::Check(Qorbin::GameManager::ParseLevel(engine::ToJson(level), source, again), "a level's own JSON is refused");
    fuzz::Check(engine::ToJson(again) == engine::ToJson(level), "a level's own JSON reads back otherwise");
    return 0;
}
