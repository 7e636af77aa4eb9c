// The tree of the Zere'z Ozi dialog (UIPrefabs::chefsCupDialog), in the look of
// the collection events' dialogs: a dimming backdrop and a tall cream panel with
// the event's banner and title and the close button; under them the landing
// page, the leaderboard page (countdown, scroll view, play button) and the claim
// page, which stands over the leaderboard's foot; the reward bubble on top.
// The dialog canvas is always 2340 units tall, so the 2000-unit panel fits
// every screen.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "events/chefs_cup_contestant_slot.h"
#include "events/chefs_cup_dialog.h"
#include "events/speech_bubble_popup.h"
#include "ui/dialog_parts.h"
#include "ui/palette.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;
namespace P = Palette;
using DialogParts::Picture;
using DialogParts::Label;
using DialogParts::PushButton;

// Positions are measured from the panel's centre, so the top edge is 1000 and the bottom edge
// -1000. The list's viewport runs from 670 down to -750, 1420 units, and the foot buttons are
// centred on -870. They are 160 tall and reach up to -790, which leaves 40 units below the list;
// changing one of these constants means checking that gap again.
constexpr float kPanelW = 980, kPanelH = 2000;
constexpr float kTop = kPanelH / 2, kBottom = -kPanelH / 2;
constexpr float kViewportW = 920, kViewportTop = kTop - 330, kViewportBottom = kBottom + 250;
constexpr float kButtonY = kBottom + 130;
constexpr const char* kRegularFont = "Fonts/Quicksand-Regular";

// Shorthand for the engine's factory, so that the calls below read as parent, position and size.
constexpr auto Box = &RectTransform::CreateCentred;

std::string UIPicture(const char* name) { return std::string(ChefsCupContestantSlot::kUIFolder) + name; }

// A wide button with its caption, at the panel's foot.
engine::Button* CaptionButton(Scene& s, const std::string& name, GameObject* parent, const char* caption,
                              engine::Text** text = nullptr) {
    engine::Button* b = PushButton(s, name, parent, {0, kButtonY}, {560, 160}, "Sprites/UI/button_play");
    // The caption is a child of the button, so it moves with it and is hidden with it. It sits 6
    // units above the button's centre.
    engine::Text* t = Label(s, name + "Text", &b->gameObject(), {0, 6}, {500, 130}, 68, P::kButtonLetter, caption);
    if (text) *text = t;
    return b;
}

// The countdown: a berry pill with the clock.
engine::Text* Countdown(Scene& s, const std::string& textName, GameObject* parent, float y) {
    auto* timer = Picture(s, textName + "Pill", parent, {0, y}, {400, 80}, "Sprites/UI/toast", P::kCupTimerPill);
    // The pill sprite has to fill 400 by 80 whatever its own proportions are.
    timer->preserveAspect = false;
    Picture(s, textName + "Icon", &timer->gameObject(), {-156, 2}, {54, 54}, "Sprites/Events/clock");
    return Label(s, textName, &timer->gameObject(), {24, 2}, {310, 72}, 46, P::kCupTimerLetter);
}

// Builds the page shown before joining and stores its handles in `d`, so the dialog component must
// exist before this runs.
void BuildLanding(Scene& s, GameObject* panel, ChefsCupDialog& d) {
    GameObject* page = &Box(s, "landingPage", panel, {0, 0}, {kPanelW, kPanelH})->gameObject();
    d.landingPage = page;
    Picture(s, "landingGlow", page, {0, 400}, {560, 560}, "Sprites/Rewards/chest_glow");
    Picture(s, "landingCup", page, {0, 400}, {340, 340}, "Sprites/Rewards/chefs_cup");
    engine::Text* line = Label(s, "landingLine", page, {0, 130}, {860, 150}, 64, P::kCupHeading,
                               "Race 39 bakers from around the world");
    line->wrap = true;
    Label(s, "landingNote", page, {0, 30}, {860, 56}, 38, P::kPopupLetter, "The other bakers are computer players")
        ->SetFont(kRegularFont);
    engine::Text* how = Label(s, "landingHow", page, {0, -110}, {820, 140}, 46, P::kPopupLetter,
                              "Collect the cups on your boards. The top 10 win prizes!");
    how->wrap = true;
    // The first three places' gifts, as a taste of the prizes.
    for (int i = 0; i < 3; ++i) {
        // The gifts stand at -220, 0 and 220 in podium order: rank 2 on the left, rank 1 in the
        // middle and larger, rank 3 on the right. The number in the object's name therefore counts
        // positions, not ranks: landingGift1 shows the rank 2 box.
        const float x = (float(i) - 1) * 220;
        const float size = i == 1 ? 190 : 160;
        Picture(s, "landingGift" + std::to_string(i + 1), page, {x, -340}, {size, size},
            UIPicture(i == 0 ? "rank 2 giftbox closed 1" : i == 1 ? "rank 1 giftbox closed 1" : "rank 3 giftbox closed 1"));
    }
    d.timeRemainingText2 = Countdown(s, "timeRemainingText2", page, -560);
    engine::Button* join = CaptionButton(s, "joinButton", page, "Join");
    // The listener holds a handle, not the reference `d`, because the click may come when the
    // dialog is gone; Get() then gives null and nothing happens.
    engine::Handle<ChefsCupDialog> self(&d);
    join->onClick.AddListener([self] {
        if (ChefsCupDialog* dialog = self.Get()) dialog->ContinueButtonOnClick();
    });
}

// Builds the page with the rows and, inside it, the claim page. The rows themselves are not made
// here; the content starts empty.
void BuildLeaderboard(Scene& s, GameObject* panel, ChefsCupDialog& d) {
    GameObject* page = &Box(s, "leaderboardPage", panel, {0, 0}, {kPanelW, kPanelH})->gameObject();
    d.leaderboardPage = page;
    // The pill is centred on 730 and 80 tall, so its lower edge at 690 stays 20 units above the
    // list's top edge at 670.
    d.timeRemainingText = Countdown(s, "timeRemainingText", page, kTop - 270);

    const float viewportH = kViewportTop - kViewportBottom;
    RectTransform* viewport = Box(s, "scrollRect", page, {0, (kViewportTop + kViewportBottom) / 2}, {kViewportW, viewportH});
    viewport->gameObject().AddBehaviour<engine::Image>()->SetColor(P::kCupListWell.WithAlpha(0.55f));
    // Rows scrolled past the viewport's edges are clipped here; otherwise they would run over the
    // countdown and the button.
    viewport->gameObject().AddBehaviour<engine::RectMask>();
    auto* scroll = viewport->gameObject().AddBehaviour<engine::ScrollView>();
    RectTransform* content = RectTransform::Create(s, "scrollViewContent", &viewport->gameObject());
    // The content hangs from the viewport's top centre, so extra height grows downwards and the
    // first row stays at the top. It starts exactly as tall as the viewport, which leaves nothing
    // to scroll.
    content->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {ChefsCupContestantSlot::kRowWidth, viewportH});
    scroll->SetContent(content);
    d.scrollRect = scroll;
    d.scrollViewContent = content;
    // Both handles name the same object: the rows' parent is also the panel that scrolls.
    d.contentPanel = content;

    engine::Button* play = CaptionButton(s, "playButton", page, "Play");
    d.playButton = play;
    engine::Handle<ChefsCupDialog> self(&d);
    // Join, play and claim call the same method, so what a click does depends on the dialog's
    // state and not on which button was pressed.
    play->onClick.AddListener([self] {
        if (ChefsCupDialog* dialog = self.Get()) dialog->ContinueButtonOnClick();
    });

    // The claim page: the result over the list's foot and the claim button.
    GameObject* claim = &Box(s, "claimPage", page, {0, 0}, {kPanelW, kPanelH})->gameObject();
    d.claimPage = claim;
    // The pill spans -770 to -670 and so covers the lowest 80 units of the list. kClaimFootRoom
    // (110) keeps the rows clear of that with 30 units to spare; move the pill and that constant
    // has to follow.
    auto* pill = Picture(s, "claimPill", claim, {0, kViewportBottom + 30}, {760, 100}, "Sprites/UI/toast", P::kClaimPill);
    pill->preserveAspect = false;
    d.claimText = Label(s, "claimText", &pill->gameObject(), {0, 2}, {720, 86}, 50, P::kClaimLetter);
    d.claimText.Get()->autoSize = true;
    engine::Text* caption = nullptr;
    engine::Button* button = CaptionButton(s, "claimButton", claim, "CLAIM", &caption);
    d.claimButton = button;
    d.claimButtonText = caption;
    button->onClick.AddListener([self] {
        if (ChefsCupDialog* dialog = self.Get()) dialog->ContinueButtonOnClick();
    });
    // Starts hidden, so turning on the leaderboard page alone does not bring up the claim button.
    claim->SetActive(false);
}

SpeechBubble_Popup* BuildBubble(Scene& s, GameObject* panel) {
    // The component sits on the panel and not on bubbleParent, which is switched off between uses;
    // the component itself stays active.
    auto* bubble = panel->AddBehaviour<SpeechBubble_Popup>();
    bubble->hover = true;
    RectTransform* rt = Box(s, "bubbleParent", panel, {0, 0}, {330, 190});
    auto* bg = Picture(s, "bubbleBackground", &rt->gameObject(), {0, 0}, {330, 190}, "Sprites/Events/bubble");
    bg->preserveAspect = false;
    // The bubble's lower edge is at -95 and the tip reaches from -132 to -92, so the two overlap
    // by 3 units and show no seam.
    auto* tip = Picture(s, "bubbleTick", &rt->gameObject(), {0, -112}, {60, 40}, "Sprites/Events/bubble_tip");
    bubble->bubbleParent = &rt->gameObject();
    bubble->bgImg = bg;
    bubble->tick = &tip->gameObject();
    rt->gameObject().SetActive(false);
    return bubble;
}

// Assembles the tree and returns its root. Children created later lie over earlier ones, so the
// order of the calls is also the order of the layers.
GameObject* BuildDialog(Scene& s, GameObject* parent) {
    RectTransform* root = DialogParts::ModalRoot(s, "ChefsCup", parent);

    GameObject* panel = &Box(s, "panel", &root->gameObject(), {0, 0}, {kPanelW, kPanelH})->gameObject();
    auto* face = panel->AddBehaviour<engine::Image>();
    face->SetSprite("Sprites/UI/panel");
    // Slicing keeps the 64-unit corners undistorted while the middle stretches to the panel's
    // size.
    face->type = engine::Image::Type::Sliced;
    face->border = {64, 64, 64, 64};

    // Added before the pages are built, because their builders write their handles into it.
    auto* dialog = root->gameObject().AddBehaviour<ChefsCupDialog>();
    dialog->animationPart = panel;
    dialog->animationType = Dialog::AnimationType::Scale;
    dialog->scaleToTablet = 1.12f;  // the canvas is as tall on a tablet, and wider

    // Centred on 940 and 250 tall, the banner rises 65 units above the panel's top edge.
    Picture(s, "banner", panel, {0, kTop - 60}, {940, 250}, UIPicture("banner"));
    engine::Text* title = Label(s, "title", panel, {0, kTop - 72}, {700, 110}, 76, P::kCreamLight, "Zere'z Ozi");
    title->outline.width = 5;
    title->outline.color = P::kChocolateDark;
    dialog->title = title;

    BuildLanding(s, panel, *dialog);
    BuildLeaderboard(s, panel, *dialog);
    // Both pages start hidden; the dialog turns on the one it needs.
    dialog->landingPage.Get()->SetActive(false);
    dialog->leaderboardPage.Get()->SetActive(false);
    dialog->speechBubble_Popup = BuildBubble(s, panel);

    // Created after the pages so that it stays above them and can be clicked on each. It is
    // centred on (420, 970) and sticks out 35 units above the panel.
    engine::Button* close = PushButton(s, "closeButton", panel, {kPanelW / 2 - 70, kTop - 30}, {130, 130},
                                       "Sprites/UI/button_round");
    Picture(s, "closeIcon", &close->gameObject(), {0, 0}, {70, 70}, "Sprites/Icons/close", P::kChocolate);
    dialog->leaderboardCloseButton = &close->gameObject();
    engine::Handle<ChefsCupDialog> self(dialog);
    close->onClick.AddListener([self] {
        if (ChefsCupDialog* d = self.Get()) d->Hide();
    });
    // The bubble goes when the list moves under it.
    engine::Handle<SpeechBubble_Popup> bubble(dialog->speechBubble_Popup.Get());
    dialog->scrollRect.Get()->onValueChanged.AddListener([bubble](engine::Vec2) {
        if (SpeechBubble_Popup* b = bubble.Get()) {
            if (engine::GameObject* o = b->bubbleParent.Get()) o->SetActive(false);
        }
    });
    return &root->gameObject();
}

}  // namespace

// The rows' templates are registered together with the dialog's, so one call provides both.
void ChefsCupDialog::RegisterTemplate(Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::chefsCupDialog), BuildDialog);
    ChefsCupContestantSlot::RegisterTemplates(scene);
}

}  // namespace Qorbin
