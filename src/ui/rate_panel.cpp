/*
 * Takes the player from a star tap to a stored answer. Start hands this panel and an index to the
 * star objects; a tap comes back through OnStarClicked, which schedules OnReceiveRating, and that
 * swaps the question for one of two answer panels according to starCount. The answer buttons go
 * through Answer, which logs and stores the status, and then close the popup. Delayed callbacks
 * hold a handle to the panel instead of a raw pointer, and isHiding turns input away once closing
 * has begun.
 */
#include "ui/rate_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "profile/constants.h"
#include "profile/feedback_mail.h"
#include "services/game_log.h"
#include "services/rate_helper.h"
#include "ui/dialog_parts.h"
#include "ui/rate_popup_star.h"

namespace Qorbin {

using engine::GameObject;

namespace {

void SetShown(engine::Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Takes handles to components such as the hint text and the buttons, and switches the whole game
// object, so a button's caption goes with it. For a GameObject handle the plain overload above
// wins.
template <class T>
void SetShown(engine::Handle<T>& behaviour, bool shown) {
    if (T* b = behaviour.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

void RatePanel::Start() {
    FitToHud();
    rateStars.clear();
    GameObject* group = StarGroup.Get();
    const int children = group ? int(group->childCount()) : 0;
    for (int i = 0; i < kStars; ++i) {
        RatePopupStar* star = i < children ? group->child(std::size_t(i))->GetBehaviour<RatePopupStar>() : nullptr;
        if (!star) {
            engine::Log::Warning("RatePanel: star " + std::to_string(i) + " is missing from StarGroup");
            continue;
        }
        star->Init(this, i);
        // A missing star leaves no gap: without star 2, rateStars[2] holds the star with id 3.
        // Loops must therefore compare starId, not the position in the vector.
        rateStars.emplace_back(star);
    }
}

void RatePanel::FitToHud() { DialogParts::FitToScreenWidth(gameObject(), fit.Get()); }

void RatePanel::OnStarClicked(int id) {
    if (isHiding || id < 0 || id >= kStars) return;
    // Ids start at 0 and counts at 1: tapping id 3 gives 4 stars, the lowest count that leads to
    // the happy panel.
    starCount = id + 1;
    for (const auto& handle : rateStars) {
        RatePopupStar* star = handle.Get();
        if (!star) continue;
        if (star->starId <= id) star->LightMyStar();
        else star->DimMyStar();
    }
    // One answer however often the player changes their mind in the half second.
    pendingReceive_.Kill();
    engine::Handle<RatePanel> self(this);
    pendingReceive_ = engine::Tweens::DelayedCall(kReceiveDelay, [self] {
        if (RatePanel* panel = self.Get()) panel->OnReceiveRating();
    });
}

void RatePanel::OnReceiveRating() {
    // The popup can start closing during the half-second wait; without this check an answer panel
    // would open and be logged on a closing dialog.
    if (isHiding) return;
    HidePanels();
    if (starCount < 4) {
        SetShown(RatePopup3_Bad, true);
        GameLog::Instance()->LogRatePopup("negative");
    } else {
        PrepareHappyUI();
        GameLog::Instance()->LogRatePopup("positive");
    }
}

void RatePanel::HidePanels() {
    SetShown(RatePopup1, false);
    SetShown(RatePopup2_Good, false);
    SetShown(RatePopup3_Bad, false);
}

void RatePanel::PrepareHappyUI() {
    SetShown(RatePopup2_Good, true);
    GameObject* happy = StarGroupHappy.Get();
    for (const auto& handle : rateStars) {
        RatePopupStar* star = handle.Get();
        if (!star) continue;
        // The tapped stars themselves move, so their lit state carries over. They have to leave
        // StarGroup, which sits inside the question panel that HidePanels has just switched off.
        if (happy) star->gameObject().SetParent(happy, false);
        star->SetClickable(false);
    }
    SetShown(txtHappyHint, false);
    SetShown(btnHappyLater, false);
    SetShown(btnHappySure, false);
    auto* rect = happy ? happy->GetBehaviour<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Handle<RatePanel> self(this);
    happySlide_.Kill();
    happySlide_ = engine::UiTweens::AnchorPos(rect, happyStarGroupTopPosition, kSlideSeconds).OnComplete([self] {
        RatePanel* panel = self.Get();
        if (!panel) return;
        SetShown(panel->txtHappyHint, true);
        // Counted from the start of the slide, the hint appears at about 0.3 s and the buttons at
        // about 0.6 s. This call is not kept in a member, so the handle check inside it covers a
        // panel that is gone by then.
        engine::Tweens::DelayedCall(kButtonsDelay, [self] {
            RatePanel* p = self.Get();
            if (!p) return;
            SetShown(p->btnHappySure, true);
            SetShown(p->btnHappyLater, true);
        });
    });
}

bool RatePanel::Answer(std::string_view action, Status status) {
    if (isHiding) return false;  // a second tap in the frame the popup closes
    // An empty action means the caller wants no log entry; the status is still written.
    if (!action.empty()) GameLog::Instance()->LogRatePopup(action);
    engine::PlayerPrefs::Current().SetInt(Constants::PrefKeys::RateStatus, status);
    return true;
}

void RatePanel::btnHappy_RateClicked() {
    if (!Answer("", Rated)) return;
    // Rated is already stored at this point, so the popup closes with that status even when no
    // helper is available.
    if (RateHelper* helper = RateHelper::MakeSureExists()) helper->ShowInAppReview();
    HideAndCleanUp();
}

void RatePanel::btnHappy_LaterClicked() {
    if (Answer("happy_Later", HappyLater)) HideAndCleanUp();
}

void RatePanel::btnHappy_CloseClicked() {
    if (Answer("happy_close", HappyClosed)) HideAndCleanUp();
}

void RatePanel::btnUnHappy_LaterClicked() {
    if (Answer("UnHappy_Later", UnhappyLaterOrFeedback)) HideAndCleanUp();
}

void RatePanel::btnUnHappy_CloseClicked() {
    if (Answer("UnHappy_close", UnhappyClosed)) HideAndCleanUp();
}

void RatePanel::ContactQorbinGames_Clicked() {
    // Checked here as well as in Answer because the mail goes out first; a second tap while
    // closing would otherwise send it again.
    if (isHiding) return;
    FeedbackMail::Send(FeedbackMail::kRateSubject, FeedbackMail::RateBody(engine::Platform::version()));
    Answer("", UnhappyLaterOrFeedback);
    HideAndCleanUp();
}

std::string RatePanel::MyEscapeURL(std::string_view text) { return FeedbackMail::MyEscapeURL(text); }

std::string RatePanel::ShownPanel() const {
    auto shown = [](const engine::Handle<GameObject>& h) {
        const GameObject* o = h.Get();
        return o && o->activeSelf();
    };
    if (shown(RatePopup1)) return "stars";
    if (shown(RatePopup2_Good)) return "happy";
    if (shown(RatePopup3_Bad)) return "unhappy";
    return "";
}

}  // namespace Qorbin
