// The daily screen: its tree (in the dialog kit's look) and its filling.
#include "progression/daily_puzzle_dialog.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/daily_puzzle.h"
#include "progression/reward_manager.h"
#include "ui/dialog_parts.h"
#include "ui/palette.h"

namespace Qorbin {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
namespace P = Palette;

// The card is 1300 units tall: it fits the 1440-unit HUD of a tablet.
constexpr float kCardW = 940, kCardH = 1300;
// Cells of 104 on a step of 118 leave 14 units between them; seven steps take 826 of the card's
// 940.
constexpr float kCellStep = 118, kCellSize = 104;
// Rows go down by kCellStep, so the six centres run from 150 to -440.
constexpr float kCalendarTopY = 150;  // the first week's centre
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayNames[] = {"S", "M", "T", "W", "T", "F", "S"};

std::string Days(int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

// Builds the tree with the changing texts left empty and hands the parts to the dialog by handle;
// Refresh fills them later.
GameObject* Build(engine::Scene& s, GameObject* parent) {
    RectTransform* root = DialogParts::ModalRoot(s, "DailyPuzzle", parent);
    RectTransform* fit = RectTransform::Create(s, "fit", &root->gameObject());
    fit->Stretch();
    GameObject* card = &RectTransform::CreateCentred(s, "panel", &fit->gameObject(), {0, 0}, {kCardW, kCardH})->gameObject();
    auto* cardImage = card->AddBehaviour<engine::Image>();
    cardImage->SetSprite("Sprites/UI/panel");
    cardImage->type = engine::Image::Type::Sliced;
    cardImage->border = {60, 60, 60, 60};

    auto* dialog = root->gameObject().AddBehaviour<DailyPuzzleDialog>();
    dialog->animationPart = card;
    dialog->animationType = Dialog::AnimationType::Scale;
    // The fit object takes the screen scale and the card inside it the animation's, so the two do
    // not overwrite each other.
    dialog->fit = &fit->gameObject();

    DialogParts::BoldLabel(s, "title", card, {0, 545}, {700, 110}, 68, P::kPanelHeading, "Daily Puzzle");
    dialog->dateText = DialogParts::BoldLabel(s, "dateText", card, {0, 455}, {800, 70}, 46, P::kDailyLetter);
    dialog->streakText = DialogParts::BoldLabel(s, "streakText", card, {0, 385}, {820, 70}, 44, P::kDailyLetter);
    dialog->monthText = DialogParts::BoldLabel(s, "monthText", card, {0, 300}, {800, 70}, 48, P::kPanelHeading);

    GameObject* names = &RectTransform::CreateCentred(s, "dayNames", card, {0, 225}, {kCellStep * 7, 60})->gameObject();
    GameObject* calendar = &RectTransform::CreateCentred(s, "calendar", card, {0, 0}, {kCellStep * 7, kCellStep * 6})
                                ->gameObject();
    for (int c = 0; c < DailyPuzzleDialog::kWeekDays; ++c) {
        // Column 3 is the middle, so x runs from -354 through 0 to 354. The calendar cells use the
        // same formula, which keeps the names over their columns.
        const float x = (c - 3) * kCellStep;
        DialogParts::BoldLabel(s, std::string("dayName_") + std::to_string(c), names, {x, 0}, {kCellSize, 60}, 40,
                               P::kDailyLetter, kDayNames[c]);
    }
    // Six rows are needed: a 31-day month that starts on a Saturday ends in cell 6 + 30 = 36, past
    // the 35 cells of five rows.
    for (int r = 0; r < DailyPuzzleDialog::kWeeks; ++r) {
        for (int c = 0; c < DailyPuzzleDialog::kWeekDays; ++c) {
            const Vec2 at{(c - 3) * kCellStep, kCalendarTopY - r * kCellStep};
            GameObject* cell = &RectTransform::CreateCentred(s, "cell", calendar, at, {kCellSize, kCellSize})->gameObject();
            engine::Image* mark = DialogParts::Picture(s, "mark", cell, {0, 0}, {kCellSize, kCellSize}, "Sprites/UI/badge");
            engine::Text* number = DialogParts::BoldLabel(s, "number", cell, {0, 2}, {kCellSize, kCellSize}, 44,
                                                          P::kDailyLetter);
            // Week r, weekday c lands at index r * 7 + c; Refresh turns that index into a day
            // number, so the order matters.
            dialog->cells.push_back({cell, mark, number});
        }
    }

    engine::Text* caption = nullptr;
    dialog->playButton = DialogParts::CaptionButton(s, "playButton", card, {0, -545}, "Play", &caption);
    // Takes the Play button's place; Refresh shows one of the two at a time.
    dialog->solvedText = DialogParts::BoldLabel(s, "solvedText", card, {0, -545}, {820, 130}, 46, P::kDailyLetter);
    // The callbacks hold a handle and not the pointer, so one that runs after the dialog is gone
    // finds null and does nothing.
    engine::Handle<DailyPuzzleDialog> self(dialog);
    dialog->playButton->onClick.AddListener([self] {
        if (DailyPuzzleDialog* d = self.Get()) d->OnPlay();
    });
    engine::Button* close = DialogParts::CloseButton(s, card, {kCardW / 2 - 75, kCardH / 2 - 75});
    close->onClick.AddListener([self] {
        if (DailyPuzzleDialog* d = self.Get()) d->Hide();
    });
    return &root->gameObject();
}

}  // namespace

int DailyPuzzleDialog::FirstCell(int year, int month) {
    // 1970-01-01 was a Thursday (4).
    const int64_t days = engine::DaysFromCivil(year, month, 1);
    // The extra + 7 and % 7 are for dates before 1970, where % can give a negative: 1969-12-01 is
    // day -31, -27 % 7 is -6, and the result is 1, a Monday.
    return int(((days + 4) % 7 + 7) % 7);
}

int DailyPuzzleDialog::DaysInMonth(int year, int month) {
    // Tries 31, 30 and 29, so April stops at 30; February of a common year fails all three and
    // gets 28.
    for (int d = 31; d > 28; --d) {
        if (engine::IsValidDate(year, month, d)) return d;
    }
    return 28;
}

void DailyPuzzleDialog::RegisterTemplate(engine::Scene& scene) { scene.RegisterTemplate(DailyPuzzle::kDialog, Build); }

void DailyPuzzleDialog::Start() {
    FitToHud();
    Refresh();
    engine::Handle<DailyPuzzleDialog> self(this);
    if (DailyPuzzle* daily = DailyPuzzle::TryInstance()) {
        solvedListener_ = daily->onSolved.Add([self] {
            if (DailyPuzzleDialog* d = self.Get()) d->Refresh();
        });
        // The coins of the solve that opened this screen fly once it is up.
        if (daily->TakePendingPayout()) {
            // Two ways lead to ShowPayout, the end of the opening and OnDestroy; the flag lets the
            // first one show the reward and makes the other do nothing.
            payoutWaiting_ = true;
            OnStartEndActionList.push_back([self] {
                if (DailyPuzzleDialog* d = self.Get()) d->ShowPayout();
            });
        }
    }
}

void DailyPuzzleDialog::ShowPayout() {
    if (!payoutWaiting_) return;
    payoutWaiting_ = false;
    if (RewardManager* rewards = RewardManager::instance()) rewards->ShowNextReward();
}

void DailyPuzzleDialog::Update() {
    // TryInstance stays quiet when there is no manager; instance() would log on every frame.
    DailyPuzzle* daily = DailyPuzzle::TryInstance();
    // Refresh stores the new key in shownDay_, so a change of date redraws once and not every
    // frame.
    if (daily && daily->Today().Key() != shownDay_) Refresh();
}

void DailyPuzzleDialog::OnDestroy() {
    // Start has already taken the payout from DailyPuzzle, so no later screen would show these
    // coins.
    ShowPayout();
    if (DailyPuzzle* daily = DailyPuzzle::TryInstance(); daily && solvedListener_) daily->onSolved.Remove(solvedListener_);
    Dialog::OnDestroy();
}

void DailyPuzzleDialog::FitToHud() { DialogParts::FitToScreenWidth(gameObject(), fit.Get()); }

void DailyPuzzleDialog::Refresh() {
    DailyPuzzle* daily = DailyPuzzle::TryInstance();
    if (!daily) return;
    const DailyDate today = daily->Today();
    shownDay_ = today.Key();
    const bool solved = daily->IsSolved(today.Key());
    // Today's cell index as well as its weekday: a month that starts on a Wednesday (3) puts the
    // 15th at 3 + 14 = 17, and 17 % 7 is 3, Wednesday again.
    const int weekday = FirstCell(today.year, today.month) + today.day - 1;
    if (engine::Text* t = dateText.Get()) {
        t->SetText(std::string(kWeekdays[weekday % 7]) + ", " + kMonths[today.month - 1] + " " +
                   std::to_string(today.day));
    }
    if (engine::Text* t = streakText.Get()) {
        t->SetText("Streak: " + Days(daily->Streak()) + "   Best: " + Days(daily->BestStreak()));
    }
    if (engine::Text* t = monthText.Get()) t->SetText(std::string(kMonths[today.month - 1]) + " " + std::to_string(today.year));
    if (engine::Button* b = playButton.Get()) b->gameObject().SetActive(!solved);
    if (engine::Text* t = solvedText.Get()) {
        t->gameObject().SetActive(solved);
        t->SetText("Solved! A new puzzle comes at midnight.");
    }
    const int first = FirstCell(today.year, today.month);
    const int length = DaysInMonth(today.year, today.month);
    for (int i = 0; i < int(cells.size()); ++i) {
        // With first = 3, cell 3 is day 1 and cell 0 is day -2; in a 30-day month cell 33 gives
        // 31. Cells outside the month are hidden.
        const int day = i - first + 1;
        GameObject* root = cells[i].root.Get();
        if (!root) continue;
        const bool inMonth = day >= 1 && day <= length;
        root->SetActive(inMonth);
        if (!inMonth) continue;
        // The same cells serve every month, so the name has to follow the day the cell now shows.
        root->SetName("day_" + std::to_string(day));
        const DailyDate date{today.year, today.month, day};
        const bool done = daily->IsSolved(date.Key());
        const bool isToday = day == today.day;
        if (engine::Image* mark = cells[i].mark.Get()) {
            // A solved today gets the badge and no ring; only an open today is ringed.
            mark->gameObject().SetActive(done || isToday);
            mark->SetSprite(done ? "Sprites/UI/badge" : "Sprites/UI/ring");
            // The badge is drawn in the solved disc's berry already; the ring takes its colour.
            mark->SetColor(done ? engine::Color::White() : P::kDailyTodayRing);
        }
        if (engine::Text* number = cells[i].number.Get()) {
            number->SetText(std::to_string(day));
            number->SetColor(done ? P::kDailySolvedLetter : P::kDailyLetter);
        }
    }
}

void DailyPuzzleDialog::OnPlay() {
    // Once isClickedHide is set, a press neither hides the dialog nor starts the level.
    if (isClickedHide) return;
    Hide();
    if (DailyPuzzle* daily = DailyPuzzle::TryInstance()) daily->PlayToday();
}

}  // namespace Qorbin
