#pragma once
// RatePanel: the rate-us popup (UIPrefabs::ratePopup). The player picks one to
// five stars on the first panel; half a second later four or five stars show
// the happy panel (the stars slide up, then the hint, then "Rate us" and
// "Later"), one to three the unhappy one (send feedback, or later). Every
// answer writes "RateStatus", which decides whether the popup comes back, and
// closes the popup at once, without the click sound:
//   1 rate (the store review, or the store page) · 2 happy, later · 3 unhappy,
//   later, or feedback sent · 4 happy, closed · 5 unhappy, closed.
// The back key closes it like any dialog and leaves the status as it was.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "ui/dialog.h"

namespace engine {
class Button;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

class RatePopupStar;

class RatePanel : public Dialog {
public:
    static constexpr int kStars = 5;
    static constexpr float kReceiveDelay = 0.5f;      // from the star's tap to the answer panel
    static constexpr float kSlideSeconds = 0.3f;      // the stars' slide up on the happy panel
    static constexpr float kButtonsDelay = 0.3f;      // from the hint to the two buttons

    // What each answer writes into "RateStatus".
    enum Status { NeverAnswered = 0, Rated = 1, HappyLater = 2, UnhappyLaterOrFeedback = 3, HappyClosed = 4,
                  UnhappyClosed = 5 };

    int starCount = 0;                                       // stars chosen (0 before a tap)
    engine::Handle<engine::GameObject> StarGroup;            // the five stars, children 0 to 4
    std::vector<engine::Handle<RatePopupStar>> rateStars;    // filled before the first frame
    engine::Handle<engine::GameObject> RatePopup1;           // the star question
    engine::Handle<engine::GameObject> RatePopup2_Good;      // the happy answer
    engine::Handle<engine::GameObject> RatePopup3_Bad;       // the unhappy answer
    engine::Handle<engine::GameObject> StarGroupHappy;       // where the stars go on the happy panel
    engine::Vec2 happyStarGroupTopPosition;                  // where StarGroupHappy slides to (anchored)
    engine::Handle<engine::Text> txtHappyHint;
    engine::Handle<engine::Button> btnHappySure;
    engine::Handle<engine::Button> btnHappyLater;
    engine::Handle<engine::GameObject> fit;                  // holds the card; scaled to the HUD's units

    // A star was tapped: stars 0..id lit (those above dimmed), and the answer
    // panel half a second later; a new tap in that half second starts it again.
    void OnStarClicked(int id);
    // The answer panel for starCount: unhappy below 4 ("negative"), else happy ("positive").
    void OnReceiveRating();
    void HidePanels();
    // The happy panel: the stars under StarGroupHappy, untappable, slide up;
    // then the hint, then the two buttons.
    void PrepareHappyUI();

    void btnHappy_RateClicked();
    void btnHappy_LaterClicked();
    void btnHappy_CloseClicked();
    void btnUnHappy_LaterClicked();
    void btnUnHappy_CloseClicked();
    // Sends the feedback mail (FeedbackMail::kRateSubject, FeedbackMail::RateBody).
    void ContactQorbinGames_Clicked();

    // The mail link's escaping (FeedbackMail::MyEscapeURL).
    static std::string MyEscapeURL(std::string_view text);
    // "stars", "happy", "unhappy", or "" when none shows.
    std::string ShownPanel() const;

    static void RegisterTemplate(engine::Scene& scene);

protected:
    // The stars take their ids; the card is sized in the HUD's units.
    void Start() override;

private:
    // An answer: report it (when named), write the status, close at once. False once closing.
    bool Answer(std::string_view action, Status status);
    void FitToHud();

    engine::Tween pendingReceive_;  // the half-second wait after a star's tap
    engine::Tween happySlide_;
};

}  // namespace Qorbin
