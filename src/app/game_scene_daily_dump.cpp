// The daily puzzle in the dump ("daily").

#include <nlohmann/json.hpp>

#include "app/game_scene_parts.h"
#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "progression/daily_puzzle.h"
#include "progression/daily_puzzle_dialog.h"
#include "puzzle/game_manager.h"

namespace Qorbin::App {
namespace {

using nlohmann::json;

// Null without a DailyPuzzle. A missing GameManager only means that no daily puzzle counts as
// open, and the saved progress is still reported.
json DailySection() {
    DailyPuzzle* daily = DailyPuzzle::TryInstance();
    if (!daily) return nullptr;
    const DailyDate today = daily->Today();
    GameManager* game = GameManager::TryInstance();
    const bool open = game && game->InDaily();
    // The puzzle in play keeps its own date past midnight.
    const std::string date = open ? game->dailyDate : today.Key();
    json solved = json::array();
    for (const std::string& key : daily->Data().solvedDates) solved.push_back(key);
    // `solved` is about `date`, not `today`: a puzzle begun on the 14th and still in play on the
    // 15th reports the 14th's state, while `today` already shows the 15th.
    json out{{"date", date},
             {"today", today.Key()},
             {"solved", daily->IsSolved(date)},
             {"streak", daily->Streak()},
             {"bestStreak", daily->BestStreak()},
             {"solvedDates", solved},
             {"open", open},
             {"screen", nullptr}};
    // The `answers` key exists only while the daily puzzle is in play; at other times the word
    // list would belong to another level or none.
    if (open) {
        json answers = json::array();
        for (const Word& w : game->GetWordList()) answers.push_back(w.word);
        out["answers"] = answers;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (DailyPuzzleDialog* dialog = scene ? scene->FindObjectOfType<DailyPuzzleDialog>() : nullptr) {
        json marked = json::array();
        for (const DailyPuzzleDialog::Cell& cell : dialog->cells) {
            engine::GameObject* root = cell.root.Get();
            engine::Image* mark = cell.mark.Get();
            // A day counts only when its cell and its mark both still exist and are both switched
            // on.
            if (!root || !root->activeSelf() || !mark || !mark->gameObject().activeSelf()) continue;
            // `rfind` from position 0 is a prefix test. What follows the prefix must start with a
            // number, since `stoi` throws otherwise: "day_14" gives "14", then 14.
            if (root->name().rfind("day_", 0) != 0) continue;
            const int day = std::stoi(root->name().substr(4));
            // The visible mark must also agree with the saved dates, looked up in today's year and
            // month; a mark on an unsolved day is left out.
            if (daily->IsSolved(DailyDate{today.year, today.month, day}.Key())) marked.push_back(day);
        }
        engine::Button* play = dialog->playButton.Get();
        const bool playShown = play && play->gameObject().activeSelf();
        out["screen"] = json{{"markedDays", marked}, {"playShown", playShown}};
    }
    return out;
}

}  // namespace

void RegisterDailyDump() { StateDump::Register("daily", DailySection); }
void UnregisterDailyDump() { StateDump::Unregister("daily"); }

}  // namespace Qorbin::App
