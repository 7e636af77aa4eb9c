// The tree of the Zere'z Ozi dialog (UIPrefabs::chefsCupDialog), in the look of
// the collection events' dialogs: a dimming backdrop and a tall cream panel with
// the event's banner and title and the close button; under them the landing
// page, the leaderboard page (countdown, scroll view, play button) and the claim
// page, which stands over the leaderboard's foot; the reward bubble on top.
// The dialog canvas is 1080 units wide and as tall as the screen's shape makes
// it, so the panel takes the canvas's height up to 2000 units: on a tablet the
// list is shorter and the landing page's pictures closer.

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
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

constexpr float kPanelW = 980, kTallestPanel = 2000, kMargin = 60;
constexpr float kViewportW = 920;

// The panel's heights, from the canvas it opens on.
struct Geometry {
    float panelH, top, bottom, viewportTop, viewportBottom, buttonY;
    explicit Geometry(float canvasH) {
        panelH = std::clamp(canvasH - 2 * kMargin, 1200.0f, kTallestPanel);
        top = panelH / 2;
        bottom = -panelH / 2;
        viewportTop = top - 330;
        viewportBottom = bottom + 250;
        buttonY = bottom + 130;
    }
};

// The dialog canvas's height in units: 1080 units across the screen.
float CanvasHeight() {
    const engine::Vec2 screen = engine::Canvas::screenSize();
    return screen.x > 0 && screen.y > 0 ? screen.y * 1080.0f / screen.x : 2340.0f;
}
constexpr const char* kRegularFont = "Fonts/Quicksand-Regular";

// Shorthand for the engine's factory, so that the calls below read as parent, position and size.
constexpr auto Box = &RectTransform::CreateCentred;

std::string UIPicture(const char* name) { return std::string(ChefsCupContestantSlot::kUIFolder) + name; }

// A wide button with its caption, at the panel's foot.
engine::Button* CaptionButton(Scene& s, const Geometry& g, const std::string& name, GameObject* parent,
                              const char* caption, engine::Text** text = nullptr) {
    return DialogParts::CaptionButton(s, name, parent, {0, g.buttonY}, caption, text);
}

// The countdown: a berry pill with the clock.
engine::Text* Countdown(Scene& s, const std::string& textName, GameObject* parent, float y) {
    auto* timer = Picture(s, textName + "Pill", parent, {0, y}, {400, 80}, "Sprites/UI/toast", P::kCupTimerPill);
    // The pill sprite has to fill 400 by 80 whatever its own proportions are.
    timer->preserveAspect = false;
    Picture(s, textName + "Icon", &timer->gameObject(), {-156, 2}, {54, 54}, "Sprites/Events/clock");
    return Label(s, textName, &timer->gameObject(), {24, 2}, {310, 72}, 46, P::kCupTimerLetter);
}

void BuildLanding(Scene& s, const Geometry& g, GameObject* panel, ChefsCupDialog& d) {
    GameObject* landing = &Box(s, "landingPage", panel, {0, 0}, {kPanelW, g.panelH})->gameObject();
    d.landingPage = landing;
    // The pictures and words span 570 to -600; on a short panel they draw closer
    // together between the banner and the button.
    const float roomTop = g.top - 190, roomBottom = g.buttonY + 100;
    const float fit = std::min(1.0f, (roomTop - roomBottom) / 1200.0f);
    RectTransform* body = Box(s, "landingBody", landing, {0, (roomTop + roomBottom) / 2 + 15 * fit}, {kPanelW, 1200});
    body->transform().SetLocalScale({fit, fit, 1});
    GameObject* page = &body->gameObject();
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
        const float x = (float(i) - 1) * 220;
        const float size = i == 1 ? 190 : 160;
        Picture(s, "landingGift" + std::to_string(i + 1), page, {x, -340}, {size, size},
            UIPicture(i == 0 ? "rank 2 giftbox closed 1" : i == 1 ? "rank 1 giftbox closed 1" : "rank 3 giftbox closed 1"));
    }
    d.timeRemainingText2 = Countdown(s, "timeRemainingText2", page, -560);
    engine::Button* join = CaptionButton(s, g, "joinButton", landing, "Join");
    engine::Handle<ChefsCupDialog> self(&d);
    join->onClick.AddListener([self] {
        if (ChefsCupDialog* dialog = self.Get()) dialog->ContinueButtonOnClick();
    });
}

void BuildLeaderboard(Scene& s, const Geometry& g, GameObject* panel, ChefsCupDialog& d) {
    GameObject* page = &Box(s, "leaderboardPage", panel, {0, 0}, {kPanelW, g.panelH})->gameObject();
    d.leaderboardPage = page;
    d.timeRemainingText = Countdown(s, "timeRemainingText", page, g.top - 270);

    const float viewportH = g.viewportTop - g.viewportBottom;
    RectTransform* viewport =
        Box(s, "scrollRect", page, {0, (g.viewportTop + g.viewportBottom) / 2}, {kViewportW, viewportH});
    viewport->gameObject().AddBehaviour<engine::Image>()->SetColor(P::kCupListWell.WithAlpha(0.55f));
    viewport->gameObject().AddBehaviour<engine::RectMask>();
    auto* scroll = viewport->gameObject().AddBehaviour<engine::ScrollView>();
    RectTransform* content = RectTransform::Create(s, "scrollViewContent", &viewport->gameObject());
    content->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {ChefsCupContestantSlot::kRowWidth, viewportH});
    scroll->SetContent(content);
    d.scrollRect = scroll;
    d.scrollViewContent = content;
    d.contentPanel = content;

    engine::Button* play = CaptionButton(s, g, "playButton", page, "Play");
    d.playButton = play;
    engine::Handle<ChefsCupDialog> self(&d);
    play->onClick.AddListener([self] {
        if (ChefsCupDialog* dialog = self.Get()) dialog->ContinueButtonOnClick();
    });

    // The claim page: the result over the list's foot and the claim button.
    GameObject* claim = &Box(s, "claimPage", page, {0, 0}, {kPanelW, g.panelH})->gameObject();
    d.claimPage = claim;
    auto* pill = Picture(s, "claimPill", claim, {0, g.viewportBottom + 30}, {760, 100}, "Sprites/UI/toast", P::kClaimPill);
    pill->preserveAspect = false;
    d.claimText = Label(s, "claimText", &pill->gameObject(), {0, 2}, {720, 86}, 50, P::kClaimLetter);
    d.claimText.Get()->autoSize = true;
    engine::Text* caption = nullptr;
    engine::Button* button = CaptionButton(s, g, "claimButton", claim, "Claim", &caption);
    d.claimButton = button;
    d.claimButtonText = caption;
    button->onClick.AddListener([self] {
        if (ChefsCupDialog* dialog = self.Get()) dialog->ContinueButtonOnClick();
    });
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

GameObject* BuildDialog(Scene& s, GameObject* parent) {
    RectTransform* root = DialogParts::ModalRoot(s, "ChefsCup", parent);
    const Geometry g(CanvasHeight());

    GameObject* panel = &Box(s, "panel", &root->gameObject(), {0, 0}, {kPanelW, g.panelH})->gameObject();
    auto* face = panel->AddBehaviour<engine::Image>();
    face->SetSprite("Sprites/UI/panel");
    face->type = engine::Image::Type::Sliced;
    face->border = {64, 64, 64, 64};

    auto* dialog = root->gameObject().AddBehaviour<ChefsCupDialog>();
    dialog->animationPart = panel;
    dialog->animationType = Dialog::AnimationType::Scale;

    Picture(s, "banner", panel, {0, g.top - 60}, {940, 250}, UIPicture("banner"));
    engine::Text* title = Label(s, "title", panel, {0, g.top - 72}, {700, 110}, 76, P::kCreamLight, "Zere'z Ozi");
    title->outline.width = 5;
    title->outline.color = P::kChocolateDark;
    dialog->title = title;

    BuildLanding(s, g, panel, *dialog);
    BuildLeaderboard(s, g, panel, *dialog);
    dialog->landingPage.Get()->SetActive(false);
    dialog->leaderboardPage.Get()->SetActive(false);
    dialog->speechBubble_Popup = BuildBubble(s, panel);

    engine::Button* close = DialogParts::CloseButton(s, panel, {kPanelW / 2 - 75, g.top - 75});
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
