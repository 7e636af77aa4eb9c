// The praise ribbon's template and the answer-feedback object that holds it.
//
// The ribbon art (640 x 190) is an arched band: its middle line runs 27 px above
// the picture's centre at the middle and bows down by 22 px over the 250 px to
// each end, i.e. a circle of about 1430 px. The word follows that circle.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/answer_feedback.h"
#include "puzzle/curve_text.h"
#include "puzzle/feedback.h"

namespace Qorbin {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr float kRibbonWidth = 860;
constexpr float kArtScale = kRibbonWidth / 640;   // canvas units per art pixel
constexpr float kRibbonHeight = 190 * kArtScale;
constexpr float kBandMiddle = 27 * kArtScale;     // the band's middle above the ribbon's centre
constexpr float kBandRadius = 1430 * kArtScale;
constexpr float kWordDrop = 3;  // the caps' optical middle sits above the line cell's
constexpr float kWordWidth = 600, kWordHeight = 120;
constexpr float kWordSize = 84, kWordMinSize = 48;
constexpr const char* kFont = "Fonts/Quicksand-Bold";
constexpr const char* kGlowSprite = "Sprites/Wheel/ball_glow";
constexpr engine::Color kWordColor = engine::Color::Hex(0xFFF6E6, 0);  // cream-light, faded out

RectTransform* Place(engine::Scene& scene, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
    RectTransform* rt = RectTransform::Create(scene, name, parent);
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rt;
}

}  // namespace

GameObject* Feedback::Build(engine::Scene& scene, GameObject* parent) {
    engine::Scene::BuildScope scope(scene);
    RectTransform* root = Place(scene, "ribbon", parent, {0, 0}, {kRibbonWidth, kRibbonHeight});
    auto* feedback = root->gameObject().AddBehaviour<Feedback>();

    RectTransform* picture = Place(scene, "img", &root->gameObject(), {0, 0}, {kRibbonWidth, kRibbonHeight});
    auto* image = picture->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite(feedback->welldoneRibbon);
    image->SetAlpha(0);
    image->raycastTarget = false;
    image->SetMaterial(GlowDissolveMaterial());
    feedback->img = image;

    // The glow sits over the band and under the word.
    RectTransform* glowRect =
        Place(scene, "glow", &root->gameObject(), {0, kBandMiddle}, {kRibbonWidth * 1.1f, kRibbonHeight * 1.5f});
    auto* glow = glowRect->gameObject().AddBehaviour<engine::Image>();
    glow->SetSprite(kGlowSprite);
    glow->raycastTarget = false;
    glow->SetMaterial(GlowFlareMaterial(image));

    RectTransform* wordRect = Place(scene, "wordText", &root->gameObject(), {0, kBandMiddle - kWordDrop}, {kWordWidth, kWordHeight});
    auto* word = wordRect->gameObject().AddBehaviour<engine::Text>();
    word->SetFont(kFont);
    word->fontSize = kWordSize;
    word->autoSize = true;
    word->minSize = kWordMinSize;
    word->wrap = false;
    word->richText = false;
    word->hAlign = engine::HAlign::Center;
    word->vAlign = engine::VAlign::Middle;
    word->SetColor(kWordColor);
    auto* curve = wordRect->gameObject().AddBehaviour<CurveText>();
    curve->text = word;
    curve->radius = kBandRadius;
    curve->tilt = 0;  // upright letters stay crisp on every renderer; the arc alone shows the curve
    feedback->wordText = word;
    feedback->curveText = curve;
    wordRect->gameObject().SetActive(false);
    return &root->gameObject();
}

AnswerFeedback* AnswerFeedback::Build(engine::Scene& scene, GameObject* parent, Vec2 position) {
    engine::Scene::BuildScope scope(scene);
    RectTransform* root = RectTransform::Create(scene, "answerFeedback", parent);
    root->Stretch();
    auto* answer = root->gameObject().AddBehaviour<AnswerFeedback>();
    RectTransform* marker = Place(scene, "feedBackPosition", &root->gameObject(), position, {10, 10});
    answer->feedBackPosition = &marker->gameObject();
    answer->ribbon = Feedback::Build(scene, &marker->gameObject())->GetBehaviour<Feedback>();
    return answer;
}

}  // namespace Qorbin
