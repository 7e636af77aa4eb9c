// The tutorial's templates: the three steps (a dimming filled in when the step
// starts, a card with the step's line), the hand and the tile frame.

#include "tutorial/tutorial_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tutorial/tutorial_step.h"
#include "ui/palette.h"

namespace Qorbin::TutorialTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;

// Makes a child that fills its parent. The step roots and their dimming are built this way, so
// both take the size of what they are placed in.
RectTransform* Stretched(Scene& s, const std::string& name, GameObject* parent) {
    RectTransform* rt = RectTransform::Create(s, name, parent);
    rt->Stretch();
    return rt;
}

// The pivot is fixed at the centre, so `pos` says where the middle of the box lies from the
// anchor: anchor {0.5, 1} with pos {0, -230} puts the middle 230 units below the parent's top
// edge.
RectTransform* Box(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform* rt = RectTransform::Create(s, name, parent);
    rt->Place(anchor, {0.5f, 0.5f}, pos, size);
    return rt;
}

engine::Text* Line(Scene& s, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, float fontSize,
                   engine::Color color, const std::string& text = "") {
    auto* t = Box(s, name, parent, {0.5f, 0.5f}, pos, size)->gameObject().AddBehaviour<engine::Text>();
    t->SetFont("Fonts/Quicksand-Bold");
    t->fontSize = fontSize;
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    // The steps' sentences differ in length, so the letters may adapt to the box, with 30 as the
    // lower limit.
    t->autoSize = true;
    t->minSize = 30;
    t->SetColor(color);
    t->SetText(text);
    return t;
}

// The panel behind a step's line: its frame keeps its thickness and its round
// corners whatever size the step gives the card.
engine::Image* Panel(RectTransform* card) {
    auto* image = card->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite("Sprites/UI/panel");
    image->type = engine::Image::Type::Sliced;
    image->border = {64, 64, 64, 64};
    image->raycastTarget = false;
    return image;
}

// Room between a card's frame and its line, canvas units.
constexpr float kPadX = 70, kPadY = 44;

// The card that carries the step's line.
engine::Text* Card(Scene& s, GameObject* root, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& name) {
    RectTransform* card = Box(s, name, root, anchor, pos, size);
    Panel(card);
    auto* text = Line(s, "tutorialText", &card->gameObject(), {0, 0}, {size.x - 2 * kPadX, size.y - 2 * kPadY}, 58,
                      Palette::kTutorialLetter);
    // The line keeps to the card when the card is resized to its place.
    text->gameObject().GetBehaviour<RectTransform>()->Stretch(kPadX, kPadY, kPadX, kPadY);
    return text;
}

// Builds what the three steps share: a full-size root carrying the step behaviour and an empty
// dimming child. Step must derive from TutorialStep, whose fields are filled here.
template <class Step>
Step* StepRoot(Scene& s, GameObject* parent, const char* name, TutorialStep::StepType type) {
    RectTransform* root = Stretched(s, name, parent);
    auto* step = root->gameObject().AddBehaviour<Step>();
    step->stepType = type;
    step->dim = &Stretched(s, "tutorialDim", &root->gameObject())->gameObject();
    return step;
}

}  // namespace

void Register(Scene& scene) {
    scene.RegisterTemplate(ForceDraw_Step::kTemplate, [](Scene& s, GameObject* parent) {
        auto* step = StepRoot<ForceDraw_Step>(s, parent, "tutorialForceDraw", TutorialStep::StepType::ForceDraw);
        step->toastMessage = Card(s, &step->gameObject(), {0.5f, 1}, {0, -230}, {900, 300}, "toastMessageHolder");
        step->toastMessageHolder = step->toastMessage.Get()->gameObject().parent();
        return &step->gameObject();
    });
    scene.RegisterTemplate(ForceButton_Step::kTemplate, [](Scene& s, GameObject* parent) {
        auto* step = StepRoot<ForceButton_Step>(s, parent, "tutorialForceButton", TutorialStep::StepType::ForceButton);
        // In the middle; the step moves it clear of the board, the wheel and its button.
        step->toastMessage = Card(s, &step->gameObject(), {0.5f, 0.5f}, {0, 230}, {820, 320}, "toastMessageHolder");
        return &step->gameObject();
    });
    scene.RegisterTemplate(ButtonClickInfo_Step::kTemplate, [](Scene& s, GameObject* parent) {
        auto* step = StepRoot<ButtonClickInfo_Step>(s, parent, "tutorialInfo", TutorialStep::StepType::ForceButton);
        RectTransform* card = Box(s, "infoCard", &step->gameObject(), {0.5f, 0.5f}, {0, 120}, {920, 700});
        Panel(card);
        step->card = &card->gameObject();
        // The line over the button; both keep to the card when the step resizes it.
        RectTransform* ok = RectTransform::Create(s, "gotItButton", &card->gameObject());
        ok->Place({0.5f, 0}, {0.5f, 0}, {0, kPadY + 6}, {420, 150});
        auto* face = ok->gameObject().AddBehaviour<engine::Image>();
        face->SetSprite("Sprites/UI/button_play");
        step->gotItButton = ok->gameObject().AddBehaviour<engine::Button>();
        Line(s, "gotItLabel", &ok->gameObject(), {0, 6}, {360, 110}, 64, Palette::kButtonLetter, "Got it!");
        step->toastMessage = Line(s, "tutorialText", &card->gameObject(), {0, 0}, {780, 420}, 58,
                                  Palette::kTutorialLetter);
        step->toastMessage.Get()->gameObject().GetBehaviour<RectTransform>()->Stretch(kPadX, kPadY + 180, kPadX,
                                                                                     kPadY + 10);
        return &step->gameObject();
    });
    scene.RegisterTemplate("Tutorial/Hand", [](Scene& s, GameObject* parent) {
        // The pivot is the fingertip: the hand's position is the point it presses.
        RectTransform* rt = RectTransform::Create(s, "tutorialHand", parent);
        rt->Place({0.5f, 0.5f}, {0.3f, 0.93f}, {0, 0}, {230, 270});
        auto* image = rt->gameObject().AddBehaviour<engine::Image>();
        image->SetSprite("Sprites/Tutorial/hand");
        image->preserveAspect = true;
        image->raycastTarget = false;
        rt->gameObject().AddBehaviour<TutorialHandTrail>();
        return &rt->gameObject();
    });
    scene.RegisterTemplate(ForceButton_Step::kPointerTemplate, [](Scene& s, GameObject* parent) {
        // Drawn pointing right; the step turns it towards its button.
        RectTransform* rt = Box(s, "tutorialPointer", parent, {0.5f, 0.5f}, {0, 0}, {170, 120});
        auto* image = rt->gameObject().AddBehaviour<engine::Image>();
        image->SetSprite("Sprites/Tutorial/arrow");
        image->raycastTarget = false;
        return &rt->gameObject();
    });
    scene.RegisterTemplate("Tutorial/HighlightMask", [](Scene& s, GameObject* parent) {
        RectTransform* rt = Box(s, "highlightMask", parent, {0.5f, 0.5f}, {0, 0}, {100, 100});
        auto* image = rt->gameObject().AddBehaviour<engine::Image>();
        image->SetSprite("Sprites/Boosters/spotlight");
        image->raycastTarget = false;
        return &rt->gameObject();
    });
}

}  // namespace Qorbin::TutorialTemplates
