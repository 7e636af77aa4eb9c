/*
 * Drives one star's button and its lit picture. Init must run first, as it supplies the panel and
 * the id; a tap then only reports to the panel, which calls LightMyStar or DimMyStar on the whole
 * row in return.
 */
#include "ui/rate_popup_star.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "ui/rate_panel.h"

namespace Qorbin {

void RatePopupStar::Init(RatePanel* panel, int id) {
    myParent = panel;
    starId = id;
    engine::Button* button = gameObject().GetBehaviour<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    engine::Handle<RatePopupStar> self(this);
    button->onClick.AddListener([self] {
        if (RatePopupStar* star = self.Get()) star->onClick();
    });
}

void RatePopupStar::onClick() {
    if (RatePanel* panel = myParent.Get()) panel->OnStarClicked(starId);
}

// Runs for each star up to the tapped one, so stars already lit punch again.
void RatePopupStar::LightMyStar() {
    engine::GameObject* lit = fullHeart.Get();
    if (!lit) return;
    lit->SetActive(true);
    // A star lit again keeps its size: the running punch stops before the next starts.
    engine::Tweens::KillTweensOf(lit);
    lit->transform().SetLocalScale({1, 1, 1});
    engine::Tweens::PunchScale(lit, {kPunch, kPunch, 0}, kPunchSeconds, 10, 1);
}

void RatePopupStar::DimMyStar() {
    engine::GameObject* lit = fullHeart.Get();
    if (!lit) return;
    // A punch stopped midway leaves an odd scale, so the size is put back to 1 before hiding.
    engine::Tweens::KillTweensOf(lit);
    lit->transform().SetLocalScale({1, 1, 1});
    lit->SetActive(false);
}

void RatePopupStar::SetClickable(bool clickable) {
    if (engine::Button* button = gameObject().GetBehaviour<engine::Button>()) button->SetInteractable(clickable);
}

bool RatePopupStar::IsLit() const {
    const engine::GameObject* lit = fullHeart.Get();
    return lit && lit->activeSelf();
}

}  // namespace Qorbin
