#pragma once
// The home-screen Zere'z Ozi button: the event button without a counter or a
// claim badge; instead it shows the player's rank in the running tournament
// (nothing before joining). The countdown is the event button's own.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/ui_radial_counter.h"

namespace Qorbin {

class UIRadialCounter_ChefsCup : public UIRadialCounter {
public:
    engine::Handle<engine::Text> rankText;
    engine::Handle<engine::GameObject> rankBadge;  // behind rankText; shown only with a rank

    // The rank as shown: "7", or "" for no rank (0).
    static std::string RankText(int rank);

    // The event button's own set-up, then the player's rank.
    void SetEvent(TimedEvent* event) override;
    // No counter: only empties the rank when amount <= 0.
    void InitializeCounter(int amount, int capacity) override;
    void AddToCounter(int amount) override { (void)amount; }
    void ToggleClaimButton(bool show) override { (void)show; }

private:
    void ShowRank(const std::string& text);
};

}  // namespace Qorbin
