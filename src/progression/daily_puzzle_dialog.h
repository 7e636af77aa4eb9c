#pragma once
// The daily screen (DailyPuzzle::kDialog): today's date, the streak and the best
// one, the month's calendar with the solved dates marked and today ringed, and
// the Play button while today's puzzle is open. Opened from the home screen's
// Daily Puzzle button and again when a daily puzzle is solved, when the coins of
// that solve fly from it to the coin counter.
//
// Tree: panel (title, dateText, streakText, monthText, dayNames, calendar with
// day_1 ... day_31 (each a mark and its number), playButton, solvedText, closeButton).

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "progression/daily_puzzle_levels.h"
#include "ui/dialog.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

class DailyPuzzleDialog : public Dialog {
public:
    static void RegisterTemplate(engine::Scene& scene);

    // The calendar's cells: 6 weeks of 7 days, Sunday first.
    static constexpr int kWeeks = 6, kWeekDays = 7;
    // The cell of day 1 of `year`/`month` (its weekday, Sunday 0).
    static int FirstCell(int year, int month);
    static int DaysInMonth(int year, int month);

    engine::Handle<engine::GameObject> fit;  // scaled to one unit a 1080-wide pixel
    engine::Handle<engine::Text> dateText, streakText, monthText, solvedText;
    engine::Handle<engine::Button> playButton;
    struct Cell {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::Image> mark;
        engine::Handle<engine::Text> number;
    };
    std::vector<Cell> cells;  // kWeeks * kWeekDays, row by row

    // Fills every text and the calendar from the daily state and today's date.
    void Refresh();
    void OnPlay();

protected:
    void Start() override;
    // Midnight while the screen is up: the new day is drawn.
    void Update() override;
    // Coins of the solve not flown yet (the screen closed before it was up) fly now.
    void OnDestroy() override;

private:
    void FitToHud();
    void ShowPayout();
    unsigned long long solvedListener_ = 0;
    bool payoutWaiting_ = false;
    std::string shownDay_;  // the date Refresh drew
};

}  // namespace Qorbin
