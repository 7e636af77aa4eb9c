/*
 * Shows a rank where the base button shows progress: SetEvent runs the base set-up, then asks the
 * cup manager for the rank, taking 0 without a manager, and ShowRank hides the badge whenever the
 * text is empty.
 */
#include "ui/ui_radial_counter_chefs_cup.h"

#include "events/chefs_cup_manager.h"

namespace Qorbin {

std::string UIRadialCounter_ChefsCup::RankText(int rank) { return rank > 0 ? std::to_string(rank) : ""; }

void UIRadialCounter_ChefsCup::SetEvent(TimedEvent* event) {
    UIRadialCounter::SetEvent(event);
    ChefsCupManager* cup = ChefsCupManager::TryInstance();
    ShowRank(RankText(cup ? cup->GetPlayerRank() : 0));
}

void UIRadialCounter_ChefsCup::ShowRank(const std::string& text) {
    if (engine::Text* t = rankText.Get()) t->SetText(text);
    if (engine::GameObject* badge = rankBadge.Get()) badge->SetActive(!text.empty());
}

void UIRadialCounter_ChefsCup::InitializeCounter(int amount, int capacity) {
    (void)capacity;
    if (amount <= 0) ShowRank("");
}

}  // namespace Qorbin
