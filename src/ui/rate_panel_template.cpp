// The tree of the rate-us popup (UIPrefabs::ratePopup): a dimming backdrop and a
// cream card holding the three panels. Sized in the HUD's units (RatePanel's
// `fit`), the card is 1100 units tall, so it fits a tablet's 1440-unit HUD.
//
//   RatePopup1        title, cupcake, question, StarGroup (star0..star4, each
//                     with its lit `fullHeart`), closeButton (closes, no answer)
//   RatePopup2_Good   title, StarGroupHappy (the stars come here), txtHappyHint,
//                     btnHappySure, btnHappyLater, btnHappyClose
//   RatePopup3_Bad    title, letter, text, btnFeedback, btnUnHappyLater, btnUnHappyClose

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialog_parts.h"
#include "ui/palette.h"
#include "ui/rate_panel.h"
#include "ui/rate_popup_star.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;
namespace P = Palette;
using DialogParts::Picture;
using DialogParts::PushButton;

constexpr float kCardW = 940, kCardH = 1100;
constexpr float kStarSize = 150, kStarStep = 166;
constexpr float kStarsY = -190;                 // the stars on the question panel
constexpr float kHappyStarsTopY = 250;          // where they slide to on the happy panel
constexpr Vec2 kClosePos{kCardW / 2 - 75, kCardH / 2 - 75};  // inside the card's corner, as every dialog's

constexpr auto Box = &RectTransform::CreateCentred;

engine::Text* Words(Scene& s, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, float fontSize,
                    engine::Color color, const std::string& text) {
    engine::Text* t = DialogParts::BoldLabel(s, name, parent, pos, size, fontSize, color, text);
    t->wrap = true;
    return t;
}

// A berry answer button with its cream caption.
engine::Button* AnswerButton(Scene& s, const std::string& name, GameObject* parent, float y, const std::string& text) {
    engine::Button* b = PushButton(s, name, parent, {0, y}, {580, 160}, "Sprites/UI/button_play");
    Words(s, name + "Text", &b->gameObject(), {0, 6}, {540, 120}, 60, P::kRateButtonLetter, text);
    return b;
}

// The quiet "Later" pill.
engine::Button* LaterButton(Scene& s, const std::string& name, GameObject* parent, float y) {
    engine::Button* b = PushButton(s, name, parent, {0, y}, {460, 140}, "Sprites/Rate/button_later");
    Words(s, name + "Text", &b->gameObject(), {0, 4}, {420, 110}, 54, P::kRateLaterLetter, "Later");
    return b;
}

engine::Button* CloseButton(Scene& s, const std::string& name, GameObject* parent) {
    return DialogParts::CloseButton(s, parent, kClosePos, name);
}

GameObject* SubPanel(Scene& s, const char* name, GameObject* card, const std::string& title) {
    RectTransform* rt = RectTransform::Create(s, name, card);
    rt->Stretch();
    engine::Text* t = Words(s, std::string(name) + "Title", &rt->gameObject(), {0, 430}, {660, 110}, 68,
                            P::kPanelHeading, title);
    t->wrap = false;
    t->autoSize = true;
    t->minSize = 48;
    return &rt->gameObject();
}

// The five stars: dark sockets that take taps, each with its lit picture over it.
GameObject* Stars(Scene& s, const char* name, GameObject* parent) {
    GameObject* group = &Box(s, name, parent, {0, kStarsY}, {kStarStep * 4 + kStarSize, kStarSize + 20})->gameObject();
    for (int i = 0; i < RatePanel::kStars; ++i) {
        engine::Button* button = PushButton(s, "star" + std::to_string(i), group, {(i - 2) * kStarStep, 0},
                                            {kStarSize, kStarSize}, "Sprites/Rate/star_empty");
        button->gameObject().GetBehaviour<engine::Image>()->preserveAspect = true;
        auto* star = button->gameObject().AddBehaviour<RatePopupStar>();
        engine::Image* lit = Picture(s, "fullHeart", &button->gameObject(), {0, 0}, {kStarSize, kStarSize},
                                 "Sprites/Rate/star_full");
        star->fullHeart = &lit->gameObject();
        lit->gameObject().SetActive(false);
    }
    return group;
}

GameObject* BuildRatePopup(Scene& s, GameObject* parent) {
    RectTransform* root = DialogParts::ModalRoot(s, "RatePopup", parent);
    RectTransform* fit = RectTransform::Create(s, "fit", &root->gameObject());
    fit->Stretch();
    GameObject* card = &Box(s, "panel", &fit->gameObject(), {0, 0}, {kCardW, kCardH})->gameObject();
    auto* cardImage = card->AddBehaviour<engine::Image>();
    cardImage->SetSprite("Sprites/UI/panel");
    cardImage->type = engine::Image::Type::Sliced;
    cardImage->border = {60, 60, 60, 60};

    auto* panel = root->gameObject().AddBehaviour<RatePanel>();
    panel->animationPart = card;
    panel->animationType = Dialog::AnimationType::Scale;
    panel->fit = &fit->gameObject();
    engine::Handle<RatePanel> self(panel);
    auto on = [self](void (RatePanel::*action)()) {
        return [self, action] {
            if (RatePanel* p = self.Get()) (p->*action)();
        };
    };

    // The question.
    GameObject* ask = SubPanel(s, "RatePopup1", card, "Enjoying Crumbelle?");
    Picture(s, "cupcake", ask, {0, 230}, {250, 250}, "Sprites/Events/cupcake");
    Words(s, "question", ask, {0, 20}, {800, 130}, 48, P::kRateText, "How sweet is our bakery?\nTap a star to tell us.");
    panel->StarGroup = Stars(s, "StarGroup", ask);
    Words(s, "starHint", ask, {0, -360}, {760, 80}, 40, P::kRateText, "One star: not for me. Five: delicious!");
    CloseButton(s, "closeButton", ask)->onClick.AddListener(on(&RatePanel::Hide));

    // The happy answer: the stars arrive at the question's place and slide up.
    GameObject* good = SubPanel(s, "RatePopup2_Good", card, "Thank you!");
    panel->StarGroupHappy = &Box(s, "StarGroupHappy", good, {0, kStarsY}, {kStarStep * 4 + kStarSize, kStarSize + 20})
                                 ->gameObject();
    panel->happyStarGroupTopPosition = {0, kHappyStarsTopY};
    panel->txtHappyHint = Words(s, "txtHappyHint", good, {0, 40}, {820, 200}, 48, P::kRateText,
                                "Would you rate Crumbelle on the store? A few words help our little bakery grow.");
    panel->btnHappySure = AnswerButton(s, "btnHappySure", good, -190, "Rate us");
    panel->btnHappySure.Get()->onClick.AddListener(on(&RatePanel::btnHappy_RateClicked));
    panel->btnHappyLater = LaterButton(s, "btnHappyLater", good, -375);
    panel->btnHappyLater.Get()->onClick.AddListener(on(&RatePanel::btnHappy_LaterClicked));
    CloseButton(s, "btnHappyClose", good)->onClick.AddListener(on(&RatePanel::btnHappy_CloseClicked));
    good->SetActive(false);

    // The unhappy answer.
    GameObject* bad = SubPanel(s, "RatePopup3_Bad", card, "Sorry to hear that");
    Picture(s, "letter", bad, {0, 235}, {250, 250}, "Sprites/Rate/letter");
    Words(s, "feedbackText", bad, {0, 30}, {820, 200}, 48, P::kRateText,
          "What could we bake better? Send us a note: we read every one.");
    AnswerButton(s, "btnFeedback", bad, -190, "Send feedback")
        ->onClick.AddListener(on(&RatePanel::ContactQorbinGames_Clicked));
    LaterButton(s, "btnUnHappyLater", bad, -375)->onClick.AddListener(on(&RatePanel::btnUnHappy_LaterClicked));
    CloseButton(s, "btnUnHappyClose", bad)->onClick.AddListener(on(&RatePanel::btnUnHappy_CloseClicked));
    bad->SetActive(false);

    panel->RatePopup1 = ask;
    panel->RatePopup2_Good = good;
    panel->RatePopup3_Bad = bad;
    return &root->gameObject();
}

}  // namespace

void RatePanel::RegisterTemplate(Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::ratePopup), BuildRatePopup);
}

}  // namespace Qorbin
