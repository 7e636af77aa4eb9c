#pragma once
// Stand-in for the analytics logger: each event writes its debug line to the
// engine log ("GAMELOG", a line break, the event's line) and goes nowhere else;
// the analytics services come later.
//
//   GameLog::Instance()->LogFoundWord("bread");   // "GAMELOG\nfound_word level_id 7 word bread"

#include <mutex>
#include <string>
#include <string_view>

namespace Qorbin {

class GameLog {
public:
    // The logger, created on first use (thread-safe). Never null.
    static GameLog* Instance();

    bool AnalyticsReady = false;  // the analytics service is up (never, in this stand-in)

    // The level identifier of the current level (PlayerData::GameLevel): "15",
    // "15-bonus" for a picture-unlock level, "15-comingsoon" past the last level.
    std::string GetLevelNo();

    // A level starts without a matching level save.
    void LogLevelStart();
    // The level is completed: its time (whole seconds) and boosters used.
    void LogLevelFinish();
    // An answer word or a new bonus word is accepted, or a word is completed on the board.
    void LogFoundWord(std::string_view foundWord);
    // A traced word of more than two letters is rejected.
    void LogWrongWord(std::string_view wrongWord);
    // A Hint / a Cream Whisk is used (the profile reports these).
    void LogHintUsed();
    void LogWhiskUsed();
    // A Spatula is used on a tile (its caller reports it).
    void LogSpatulaUsed(std::string_view usedWord);
    // Three boosters of a kind are bought with coins in the buy popup (before the coins go).
    void LogHintBuy();
    void LogWhiskBuy();
    void LogSpatulaBuy();

    // The debug line of every event: "GAMELOG\n" + line.
    static void WriteDebugLine(std::string_view line);

private:
    GameLog() = default;
    inline static GameLog* singleInstance_ = nullptr;
    inline static std::mutex padlock_;
};

}  // namespace Qorbin
