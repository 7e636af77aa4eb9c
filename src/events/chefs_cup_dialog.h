#pragma once
// The Zere'z Ozi dialog (UIPrefabs::chefsCupDialog), three pages in one panel:
//   - landing: what the tournament is and the join button (before joining);
//   - leaderboard: a scroll view of all 40 rows, gifts on the first ten, and
//     the player's row climbing (or falling) from where it was last shown to
//     its rank now, once per change;
//   - claim: the leaderboard with the claim button, once the tournament ended.
// A countdown to the end runs on the landing page and the leaderboard.
//
// Also here: ChefsCupLandingDialog (a plain Dialog) and EventUIManager (an
// empty per-frame object), kept for the scene's structure.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "events/timed_event.h"
#include "ui/dialog.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class ChefsCupContestantSlot;
class SpeechBubble_Popup;

class ChefsCupDialog : public Dialog {
public:
    enum class CurrentPage { Landing = 0, Leaderboard = 1, Claim = 2 };

    // The motion of the player's row (seconds).
    static constexpr float kRowDelay = 0.3f, kRowGrowSeconds = 0.4f, kRowMoveSeconds = 1.2f, kRowShrinkSeconds = 0.3f;
    static constexpr float kRowGrowScale = 1.5f;
    // Rows: their step in the list and the space above the first.
    static constexpr float kRowStep = 166, kListPadding = 12;
    // The claim page's result pill covers the list's foot: the rows keep clear of it.
    static constexpr float kClaimFootRoom = 110;

    // The open dialog (null when none); the state dump's page.
    static ChefsCupDialog* Current();
    static const char* PageName(CurrentPage page);
    // The countdown's text: the time left to `endDate` (game date format), or
    // "Finished" once it has passed (also for an unreadable date).
    static std::string CountdownText(const std::string& endDate, engine::DateTime now);

    // ---- layout ----
    engine::Handle<engine::RectTransform> scrollViewContent;  // the rows' parent
    engine::Handle<engine::GameObject> landingPage, leaderboardPage, claimPage;
    engine::Handle<engine::Button> claimButton, playButton;
    engine::Handle<engine::Text> claimButtonText, claimText;
    engine::Handle<engine::Text> timeRemainingText, timeRemainingText2, title;
    engine::Handle<SpeechBubble_Popup> speechBubble_Popup;
    engine::Handle<engine::GameObject> leaderboardCloseButton;
    engine::Handle<engine::ScrollView> scrollRect;
    engine::Handle<engine::RectTransform> contentPanel;

    // ---- state ----
    CurrentPage currentPage = CurrentPage::Landing;
    bool pageShown = false;  // a page was chosen (the dialog had an event to show)
    std::string eventID, endDate;
    std::optional<TimedEvent> ownerEvent;
    std::vector<engine::Handle<ChefsCupContestantSlot>> slots;  // rank order
    engine::Handle<ChefsCupContestantSlot> playerSlot;
    engine::Sequence rowMotion;  // the player's row moving; empty when none ran

    void Show() override;
    void SetData(const TimedEvent* event);
    void ShowLandingPage();
    void ShowLeaderboard();
    void ShowClaimPage();
    void SetupGifts(const TimedEvent& event, int latestShownReward);
    // Scrolls the list so that `target` (a row) is at the top, as far as the list goes.
    void SnapTo(engine::RectTransform* target);
    // Scrolls as little as needed for `target` to be whole in view (above the claim
    // page's pill).
    void ScrollIntoView(engine::RectTransform* target);
    // The page's button: join, play the current level, or claim.
    void ContinueButtonOnClick();
    // The rows at their places by sibling index.
    void LayoutRows();

    static void RegisterTemplate(engine::Scene& scene);

protected:
    void OnDialogDisabled() override;
    void Update() override;

private:
    void BuildRows();
    void AnimatePlayerRow(int from, int to);
    void DrawRowOnTop(bool onTop);
    void SizeList();

    inline static engine::Handle<ChefsCupDialog> current_;
};

class ChefsCupLandingDialog : public Dialog {};

class EventUIManager : public engine::Behaviour {};

}  // namespace Qorbin
