// The Zere'z Ozi dialog's behaviour: opening on the right page, the rows of the
// leaderboard and the player's row moving, the claim, the countdown.

#include "events/chefs_cup_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "events/chefs_cup_contestant_slot.h"
#include "events/chefs_cup_manager.h"
#include "events/event_manager.h"
#include "events/speech_bubble_popup.h"
#include "events/time_helper.h"
#include "puzzle/game_manager.h"
#include "ui/ui_loader.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

using Kind = TimedEvent::OccuranceType;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Switches the whole game object the component sits on, not the component alone. Handles to a
// GameObject take the plain function above instead.
template <class T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject().SetActive(shown);
}

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
std::string Ordinal(int n) {
    // The last two digits are tested before the last one, as 11, 12 and 13 break the pattern: 112
    // has tens 12 and gives "112th", while 22 has ones 2 and gives "22nd".
    const int tens = n % 100, ones = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

// Room kept above the row snapped to the top, so the grown row is not cut.
constexpr float kSnapMargin = 50;

}  // namespace

// ---- names and texts ----

ChefsCupDialog* ChefsCupDialog::Current() {
    ChefsCupDialog* d = current_.Get();
    return d && d->pageShown && !d->isHiding ? d : nullptr;
}

const char* ChefsCupDialog::PageName(CurrentPage page) {
    switch (page) {
        case CurrentPage::Landing: return "landing";
        case CurrentPage::Leaderboard: return "leaderboard";
        case CurrentPage::Claim: return "claim";
    }
    return "";
}

std::string ChefsCupDialog::CountdownText(const std::string& endDate, engine::DateTime now) {
    std::optional<engine::DateTime> end = engine::DateTime::ParseGameString(endDate);
    const TimeSpan left = end ? TimeSpan::Between(now, *end) : TimeSpan{};
    return left.micros > 0 ? TimeHelper::GetTimeSpanAsString(left) : "Finished";
}

// ---- opening ----

void ChefsCupDialog::Show() {
    Dialog::Show();
    current_ = this;
    EventManager* events = EventManager::instance();
    TimedEvent* event = events ? events->GetActiveEventByType(Kind::ChefsCup) : nullptr;
    SetData(event);
    // Added before the check for an event, so the event buttons come back even when the dialog
    // closes at once with nothing to show.
    AddOnHideCompleteAction([] {
        if (EventManager* e = EventManager::instance()) e->ShowEventButtons();
    });
    if (!event) {
        // Closed at its first frame (see Update).
        engine::Log::Warning("ChefsCupDialog: no Zere'z Ozi is running; nothing to show");
        return;
    }
    EventManager::UpdatePopupShownTime(*event);
    // No saved file means the landing page. A joined event that EventManager does not count as
    // active picks no page here, and Update closes the dialog while pageShown is false.
    if (!ChefsCupManager::IsEventJoined(eventID)) {
        ShowLandingPage();
    } else if (events->IsEventActive(eventID)) {
        ChefsCupManager* cup = ChefsCupManager::TryInstance();
        // It may have ended while the home screen stayed up: the result is due now,
        // not at the next home arrival.
        if (cup && !EventManager::IsAfterToday(endDate) && !cup->IsClaimed(eventID)) cup->SetUnresolvedEvent(eventID);
        // The leaderboard comes first even for an ended event, since the claim page needs its
        // loaded tournament and its rows. The unresolved mark must be set by then, because
        // LoadData chooses its path by it.
        ShowLeaderboard();
        // Asked only after loading, since LoadData drops the mark when the file is refused or the
        // prize was paid already.
        if (cup && cup->IsThereUnresolvedPastEvent()) ShowClaimPage();
    }
}

void ChefsCupDialog::SetData(const TimedEvent* event) {
    if (!event) return;
    // A copy, not a pointer: loading may take the event out of EventManager's active list, and the
    // gifts are still set up from this afterwards.
    ownerEvent = *event;
    eventID = event->eventId;
    endDate = event->endDate;
    if (engine::Text* t = title.Get()) t->SetText(event->eventName);
}

void ChefsCupDialog::ShowLandingPage() {
    SetShown(landingPage, true);
    SetShown(leaderboardPage, false);
    SetShown(claimPage, false);
    currentPage = CurrentPage::Landing;
    pageShown = true;
}

void ChefsCupDialog::ShowLeaderboard() {
    SetShown(landingPage, false);
    SetShown(leaderboardPage, true);
    SetShown(claimPage, false);
    SetShown(playButton, true);
    currentPage = CurrentPage::Leaderboard;
    pageShown = true;
    ChefsCupManager* cup = ChefsCupManager::instance();
    if (!cup) return;
    // Loads the joined tournament or, coming from the landing page, creates it. BuildRows reads
    // the contestants this leaves behind, so it cannot run earlier.
    cup->ShowAction();
    BuildRows();
    if (ownerEvent) SetupGifts(*ownerEvent, -1);

    ChefsCupContestantSlot* player = playerSlot.Get();
    if (!player) return;
    // The latest shown rank is a zero-based index, while GetPlayerRank counts from 1. It is held
    // within the rows really built, which can be fewer than the contestants.
    const int latest = std::clamp(cup->GetLatestShownRank(), 0, std::max(0, int(slots.size()) - 1));
    // The rows were made in rank order, so the player's is put back at its old index first.
    // LayoutRows then has to run before SnapTo, which reads the row's new position.
    player->gameObject().SetSiblingIndex(latest);
    LayoutRows();
    SnapTo(player->gameObject().GetBehaviour<engine::RectTransform>());
    const int rank = cup->GetPlayerRank();
    if (rank == latest + 1) return;
    // Saved before the motion starts, so closing the dialog halfway does not replay it next time.
    // With latest 11 and rank 8, index 7 is stored and the row moves from 11 to 7.
    cup->SetLatestShownRank(rank - 1);
    AnimatePlayerRow(latest, rank - 1);
}

void ChefsCupDialog::BuildRows() {
    for (auto& slot : slots) {
        if (ChefsCupContestantSlot* s = slot.Get()) scene().Destroy(&s->gameObject());
    }
    slots.clear();
    playerSlot.Reset();
    engine::RectTransform* content = scrollViewContent.Get();
    ChefsCupManager* cup = ChefsCupManager::instance();
    if (!content || !cup) return;
    // Destroy takes effect at the end of the frame: the old rows leave the layout now.
    for (std::size_t i = content->gameObject().childCount(); i-- > 0;) {
        // Detaching shrinks the child list, hence the walk from the last index down: the indexes
        // still to come stay valid.
        content->gameObject().child(i)->SetParent(nullptr, false);
    }
    SpeechBubble_Popup* bubble = speechBubble_Popup.Get();
    const auto& list = cup->GetContestants();
    const int latest = cup->GetLatestShownRank();
    for (int i = 0; i < int(list.size()); ++i) {
        const Contestant& c = list[i];
        const auto path = c.isPlayer ? UIPrefabs::chefsCupPlayerSlot : UIPrefabs::chefsCupContestantSlot;
        engine::GameObject* row = scene().Instantiate(path, &content->gameObject());
        auto* slot = row ? row->GetBehaviour<ChefsCupContestantSlot>() : nullptr;
        if (!slot) {
            engine::Log::Error("ChefsCupDialog: no leaderboard row from \"" + std::string(path) + "\"");
            continue;
        }
        slot->Set(c.name, i + 1, c.progress, c.spriteName, c.isPlayer);
        slots.emplace_back(slot);
        if (i < ChefsCupManager::kRewardedRanks) slot->SetRewards(bubble);
        if (c.isPlayer) {
            playerSlot = slot;
            // It shows where it was last seen; the climb brings it to its rank.
            if (latest != i) slot->Reposition(latest + 1);
        }
    }
    SizeList();
    LayoutRows();
}

void ChefsCupDialog::SizeList() {
    engine::RectTransform* content = scrollViewContent.Get();
    if (!content) return;
    const float foot = currentPage == CurrentPage::Claim ? kClaimFootRoom : 0;
    // Forty rows need 12 * 2 + 40 * 166 = 6664 units, and 6774 on the claim page with its foot
    // room.
    const float height = kListPadding * 2 + float(slots.size()) * kRowStep + foot;
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void ChefsCupDialog::LayoutRows() {
    engine::RectTransform* content = scrollViewContent.Get();
    if (!content) return;
    engine::GameObject& parent = content->gameObject();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        auto* rt = parent.child(i)->GetBehaviour<engine::RectTransform>();
        if (!rt) continue;
        // Positions are centres measured down from the parent's top edge, so y is negative. The
        // row at index 2 has its top at 12 + 2 * 166 = 344, its centre half a row lower.
        rt->Place({0.5f, 1}, {0.5f, 0.5f},
                  {0, -(kListPadding + float(i) * kRowStep + ChefsCupContestantSlot::kRowHeight / 2)},
                  {ChefsCupContestantSlot::kRowWidth, ChefsCupContestantSlot::kRowHeight});
    }
}

void ChefsCupDialog::SnapTo(engine::RectTransform* target) {
    engine::RectTransform* content = contentPanel.Get();
    engine::ScrollView* scroll = scrollRect.Get();
    if (!target || !content || !scroll) return;
    // The target's top, measured down from the content's top edge.
    const float top = -(target->anchoredPosition().y + ChefsCupContestantSlot::kRowHeight / 2);
    const engine::RectTransform* viewport = scroll->viewport();
    const float room = viewport ? viewport->size().y : 0;
    const float maxScroll = std::max(0.0f, content->size().y - room);
    scroll->StopMovement();
    // A top at 3332 (index 20) scrolls to 3282; the first row's 12 - 50 is negative and becomes 0.
    // Rows near the end stop at maxScroll.
    content->SetAnchoredPosition({content->anchoredPosition().x, std::clamp(top - kSnapMargin, 0.0f, maxScroll)});
}

void ChefsCupDialog::ScrollIntoView(engine::RectTransform* target) {
    engine::RectTransform* content = contentPanel.Get();
    engine::ScrollView* scroll = scrollRect.Get();
    const engine::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    if (!target || !content || !viewport) return;
    const float top = -(target->anchoredPosition().y + ChefsCupContestantSlot::kRowHeight / 2);
    const float bottom = top + ChefsCupContestantSlot::kRowHeight;
    const float room = viewport->size().y - (currentPage == CurrentPage::Claim ? kClaimFootRoom : 0);
    float at = content->anchoredPosition().y;
    // A row already whole in view leaves the scroll alone. With room 1000 and the list at 300, a
    // row bottom at 1500 lies too low, so the list moves to 1500 + 12 - 1000 = 512.
    if (top - kListPadding < at) at = top - kListPadding;
    else if (bottom + kListPadding > at + room) at = bottom + kListPadding - room;
    // The full viewport is used here, not the reduced room: on the claim page the content already
    // carries the foot room in its height, which lets the last row rise clear of the pill.
    const float maxScroll = std::max(0.0f, content->size().y - viewport->size().y);
    scroll->StopMovement();
    content->SetAnchoredPosition({content->anchoredPosition().x, std::clamp(at, 0.0f, maxScroll)});
}

void ChefsCupDialog::SetupGifts(const TimedEvent& event, int latestShownReward) {
    SpeechBubble_Popup* bubble = speechBubble_Popup.Get();
    if (!bubble) return;
    std::vector<std::vector<EventStepReward>> rewards;
    for (const EventStepData& step : event.eventStepData) rewards.push_back(step.rewards);
    bubble->SetRewards(std::move(rewards));
    bubble->SetEventStepData(event.eventStepData);
    bubble->Set(int(event.eventStepData.size()), event.lastClaimedRewardIndex, latestShownReward);
}

// ---- the player's row ----

void ChefsCupDialog::AnimatePlayerRow(int from, int to) {
    // Both arguments are zero-based indexes. The sequence raises the row, waits, grows it, moves
    // it, shrinks it and lowers it again, 2.2 seconds in all.
    ChefsCupContestantSlot* slot = playerSlot.Get();
    if (!slot) return;
    engine::GameObject* row = &slot->gameObject();
    // The callbacks run in later frames, when the dialog or the row may be gone, so they hold
    // handles and check them.
    engine::Handle<ChefsCupDialog> self(this);
    engine::Handle<ChefsCupContestantSlot> hs(slot);
    rowMotion = engine::Tweens::NewSequence();
    rowMotion.SetTarget(&gameObject());
    rowMotion.AppendCallback([self] {
        if (ChefsCupDialog* d = self.Get()) d->DrawRowOnTop(true);
    });
    rowMotion.AppendInterval(kRowDelay);
    rowMotion.Append(engine::Tweens::Scale(row, kRowGrowScale, kRowGrowSeconds).SetEase(engine::Ease::OutBack));
    rowMotion.Append(engine::Tweens::Float(float(from), float(to), kRowMoveSeconds, [self, hs](float value) {
                         ChefsCupDialog* d = self.Get();
                         ChefsCupContestantSlot* s = hs.Get();
                         if (!d || !s) return;
                         // The tween's value is rounded to a list index, and work is done only
                         // when that index changes. Going from 11 to 7, the row takes index 10
                         // once the value falls below 10.5.
                         const int at = int(std::lround(value));
                         if (s->gameObject().GetSiblingIndex() == at) return;
                         s->gameObject().SetSiblingIndex(at);
                         s->Reposition(at + 1);
                         d->LayoutRows();
                         if (at > 1) d->SnapTo(s->gameObject().GetBehaviour<engine::RectTransform>());
                     }).SetEase(engine::Ease::OutSine));
    rowMotion.Append(engine::Tweens::Scale(row, 1.0f, kRowShrinkSeconds));
    rowMotion.AppendCallback([self, hs, to] {
        ChefsCupContestantSlot* s = hs.Get();
        if (s) s->Reposition(to + 1);
        if (ChefsCupDialog* d = self.Get()) {
            d->DrawRowOnTop(false);
            // Snapped to the top on the way, the row may end above the view (ranks 1 and 2).
            if (s) d->ScrollIntoView(s->gameObject().GetBehaviour<engine::RectTransform>());
        }
    });
}

void ChefsCupDialog::DrawRowOnTop(bool onTop) {
    ChefsCupContestantSlot* slot = playerSlot.Get();
    if (!slot) return;
    auto* canvas = slot->gameObject().GetBehaviour<engine::Canvas>();
    if (!canvas) {
        if (!onTop) return;
        canvas = slot->gameObject().AddBehaviour<engine::Canvas>();
    }
    canvas->overrideSorting = onTop;
    canvas->sortingOrder = UILoader::kSortingOrder + 2;
}

// ---- pages and buttons ----

void ChefsCupDialog::ShowClaimPage() {
    // leaderboardPage is not touched: the claim page is its child in the template and shows only
    // while it is on, so ShowLeaderboard must have run before.
    SetShown(landingPage, false);
    SetShown(claimPage, true);
    SetShown(claimButton, true);
    SetShown(playButton, false);
    SetShown(leaderboardCloseButton, false);
    // Set before SizeList and ScrollIntoView, which both read currentPage to keep room for the
    // result pill.
    currentPage = CurrentPage::Claim;
    pageShown = true;
    SizeList();
    if (ChefsCupContestantSlot* player = playerSlot.Get()) {
        ScrollIntoView(player->gameObject().GetBehaviour<engine::RectTransform>());
    }
    ChefsCupManager* cup = ChefsCupManager::TryInstance();
    if (engine::Text* t = claimButtonText.Get()) t->SetText(cup && cup->ThereIsReward() ? "Claim" : "Continue");
    if (engine::Text* t = claimText.Get()) {
        // Once claimed the tournament is cleared; its result's rank stays for this page.
        const int rank = !cup ? 0 : cup->GetPlayerRank() > 0 ? cup->GetPlayerRank() : cup->GetClaimedRank();
        t->SetText(rank > 0 ? "It's over! You finished " + Ordinal(rank) : "It's over!");
    }
}

void ChefsCupDialog::ContinueButtonOnClick() {
    if (isClickedHide) return;
    switch (currentPage) {
        case CurrentPage::Landing:
            ShowLeaderboard();
            break;
        case CurrentPage::Leaderboard:
            // The level starts from the hide action, not from the press, so the action has to be
            // added before Hide is called.
            AddOnHideCompleteAction([] {
                if (GameManager* game = GameManager::instance()) game->OnStart(false);
            });
            Hide();
            break;
        case CurrentPage::Claim: {
            ChefsCupManager* cup = ChefsCupManager::instance();
            // True means a prize was just paid: the page is drawn again, now with "Continue" and
            // the rank kept by the manager. With the tournament cleared, the next press gets false
            // and closes the dialog.
            if (cup && cup->ClaimRewardOrContinue()) {
                ShowClaimPage();
            } else {
                Hide();
            }
            break;
        }
    }
}

// ---- every frame ----

void ChefsCupDialog::Update() {
    if (!pageShown) {
        if (!isHiding) HideAndCleanUp();
        return;
    }
    const std::string text = CountdownText(endDate, TimeHelper::GetNow());
    if (engine::Text* t = timeRemainingText.Get()) t->SetText(text);
    if (engine::Text* t = timeRemainingText2.Get()) t->SetText(text);
}

void ChefsCupDialog::OnDialogDisabled() {
    rowMotion.Kill();
    // Another dialog may have become the current one since, and its handle must not be cleared by
    // this one closing.
    if (current_.Get() == this) current_.Reset();
}

}  // namespace Qorbin
