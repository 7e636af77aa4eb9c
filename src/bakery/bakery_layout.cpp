// BakeryManager, layout: the bakery's templates, the counter the customers
// stand at (above the wheel, where a normal level has its board), and the move
// and star counters that take the coin counter's place at the top.

#include <algorithm>

#include "bakery/bakery_customer.h"
#include "bakery/bakery_letter_ball.h"
#include "bakery/bakery_manager.h"
#include "bakery/bakery_product_item.h"
#include "bakery/out_of_moves_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/constants.h"
#include "ui/palette.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"

namespace Qorbin {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;

namespace {
// Canvas units from the bottom edge: the counter's top sits this high, above the
// wheel, on the 1080x2340 screen the scene was drawn for.
constexpr float kReferenceHeight = 2340;
constexpr float kCounterY = 1250;
constexpr float kCustomerY = kCounterY + 150;  // their faces, over the counter
constexpr float kFrontY = -40, kFrontHeight = 200;
constexpr float kTopOut = 260;                 // where the top elements wait off screen
// The move counter's lower edge under the canvas's top, and a margin below it.
constexpr float kHudBottom = 316 + 24;
// The wheel is placed and sized from the screen's height: its plate's top edge
// lies under this share of the height (0.41 at 19.5:9, 0.42 at 16:9 and 4:3),
// and the counter keeps a margin above it.
constexpr float kWheelTopShare = 0.425f;
constexpr float kWheelMargin = 30;

RectTransform* Make(Scene& s, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform* rt = RectTransform::Create(s, name, parent);
    rt->Place(anchor, {0.5f, 0.5f}, pos, size);
    return rt;
}

engine::Image* Picture(RectTransform* rt, const char* sprite, engine::Color color = engine::Color::White()) {
    auto* image = rt->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(Scene& s, const char* name, GameObject* parent, Vec2 pos, Vec2 size, float fontSize,
                    engine::Color color) {
    auto* t = Make(s, name, parent, {0.5f, 0.5f}, pos, size)->gameObject().AddBehaviour<engine::Text>();
    t->fontSize = fontSize;
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    t->SetFont("Fonts/Quicksand-Bold");
    t->SetColor(color);
    return t;
}

// A chocolate pill with an icon and a number, waiting above the screen.
UICounter* PillCounter(Scene& s, const char* name, GameObject* holder, Vec2 offset, const char* icon,
                       const char* caption) {
    RectTransform* pill = Make(s, name, holder, {0.5f, 0.5f}, offset, {300, 112});
    auto* bg = pill->gameObject().AddBehaviour<engine::Image>();
    bg->SetSprite("Sprites/UI/toast");
    bg->SetColor(Palette::kChocolate.WithAlpha(0.88f));
    bg->raycastTarget = false;
    Picture(Make(s, "icon", &pill->gameObject(), {0.5f, 0.5f}, {-100, 2}, {92, 92}), icon);
    engine::Text* number = Label(s, "amount", &pill->gameObject(), {40, caption ? 14.0f : 4.0f}, {190, 80}, 60,
                                 Palette::kCreamLight);
    if (caption) Label(s, "caption", &pill->gameObject(), {40, -34}, {190, 36}, 26, Palette::kGold)->SetText(caption);
    auto* counter = pill->gameObject().AddBehaviour<UICounter>();
    counter->counterType = UICounter::CounterType::Text;
    counter->counterText = number;
    return counter;
}
}  // namespace

void BakeryManager::RegisterTemplates(Scene& scene) {
    scene.RegisterTemplate("BakeryLetterBall", [](Scene& s, GameObject* p) { return BakeryLetterBall::Build(s, p); });
    scene.RegisterTemplate(Constants::BakeryAdresses::ProductItem,
                           [](Scene& s, GameObject* p) { return BakeryProductItem::Build(s, p); });
    scene.RegisterTemplate(Constants::BakeryAdresses::OrderPromptItem,
                           [](Scene& s, GameObject* p) { return BakeryOrderPromptItem::Build(s, p); });
    scene.RegisterTemplate(Constants::BakeryAdresses::CustomerObject,
                           [](Scene& s, GameObject* p) { return BakeryCustomer::Build(s, p); });
    scene.RegisterTemplate("Bakery/Star", [](Scene& s, GameObject* p) {
        RectTransform* rt = RectTransform::Create(s, "BakeryStar", p);
        rt->SetSizeDelta({84, 84});
        Picture(rt, "Sprites/Bakery/star");
        return &rt->gameObject();
    });
    OutOfMovesDialog::RegisterTemplate(scene);
}

void BakeryManager::BuildLayout(Scene& scene, GameObject* root) {
    Scene::BuildScope scope(scene);
    // Behind the HUD's own elements, in front of nothing else: the bakery draws
    // first, right after the wheel's marker.
    RectTransform* bakery = RectTransform::Create(scene, "bakeryLayer", root);
    bakery->Stretch();
    bakery->gameObject().SetSiblingIndex(1);

    RectTransform* counter = Make(scene, "bakeryCounter", &bakery->gameObject(), {0.5f, 0}, {0, kCounterY}, {1080, 10});
    // Edge to edge on every screen.
    counter->SetAnchors({0, 0}, {1, 0});
    counter->SetSizeDelta({0, 10});
    RectTransform* customersAt =
        Make(scene, "bakeryCustomers", &counter->gameObject(), {0.5f, 0.5f}, {0, kCustomerY - kCounterY}, {1080, 10});
    // The counter top and its front panel, over the customers' lower half.
    RectTransform* front = Make(scene, "counterFront", &counter->gameObject(), {0.5f, 0.5f}, {0, -40}, {1240, 200});
    front->SetAnchors({0, 0.5f}, {1, 0.5f});
    front->SetSizeDelta({160, 200});
    auto* frontImage = front->gameObject().AddBehaviour<engine::Image>();
    frontImage->SetSprite("Sprites/Bakery/counter");
    frontImage->raycastTarget = false;
    counterFront = &front->gameObject();
    counter->gameObject().SetActive(false);
    customerLayer = &customersAt->gameObject();
    counterRoot = &counter->gameObject();

    RectTransform* products = RectTransform::Create(scene, "bakeryProducts", &bakery->gameObject());
    products->Stretch();
    productLayer = &products->gameObject();

    // The star counter waits where the coin counter waits; the move counter under the title.
    RectTransform* starHolder = Make(scene, "starCounterDummy", &bakery->gameObject(), {1, 1}, {-190, kTopOut}, {300, 112});
    starHolder->gameObject().AddBehaviour<UIElementAnimator>()->screenPosType = UIElementAnimator::ScreenPosType::Top;
    RectTransform* moveHolder = Make(scene, "moveCounterDummy", &bakery->gameObject(), {0.5f, 1}, {0, kTopOut}, {300, 112});
    moveHolder->gameObject().AddBehaviour<UIElementAnimator>()->screenPosType = UIElementAnimator::ScreenPosType::Top;
    UICounter* starsShown = PillCounter(scene, "starCounter", &starHolder->gameObject(), {0, 0}, "Sprites/Bakery/star", nullptr);
    UICounter* movesShown =
        PillCounter(scene, "moveCounter", &moveHolder->gameObject(), {0, -140}, "Sprites/Bakery/moves", "MOVES");
    starCounter = starsShown;
    moveCounter = movesShown;
}

void BakeryManager::FitToScreen() {
    GameObject* counterObject = counterRoot.Get();
    auto* counter = counterObject ? counterObject->GetBehaviour<RectTransform>() : nullptr;
    RectTransform* layer = counter ? counter->parentRect() : nullptr;
    if (!layer) return;
    const float height = layer->rect().height;
    if (height <= 0) return;
    fittedCanvasHeight = height;

    int lines = 1;
    for (const BakeryOrder& order : levelOrders) lines = std::max(lines, int(order.size()));
    // From the counter's top: the front panel's lower edge, the tallest bubble's top.
    const float below = kFrontHeight / 2 - kFrontY;
    const float above = kCustomerY - kCounterY + BakeryCustomerOrderPrompt::BubbleCentreY(lines) +
                        BakeryCustomerOrderPrompt::BubbleHeight(lines) / 2;
    const float bandBottom = height * kWheelTopShare + kWheelMargin;
    const float bandTop = height - kHudBottom;
    const float scale = std::clamp((bandTop - bandBottom) / (below + above), 0.3f, 1.0f);
    // Where the screen the scene was drawn for has it, as a share of the height,
    // kept inside the band.
    const float lowest = bandBottom + below * scale;
    const float highest = std::max(lowest, bandTop - above * scale);
    const float counterY = std::clamp(kCounterY * height / kReferenceHeight, lowest, highest);
    customerScale = scale;

    counter->SetAnchoredPosition({counter->anchoredPosition().x, counterY});
    if (GameObject* o = counterFront.Get()) {
        if (auto* front = o->GetBehaviour<RectTransform>()) {
            front->SetAnchoredPosition({0, kFrontY * scale});
            front->SetSizeDelta({front->sizeDelta().x, kFrontHeight * scale});
        }
    }
    if (GameObject* o = customerLayer.Get()) {
        if (auto* customersAt = o->GetBehaviour<RectTransform>()) {
            customersAt->SetAnchoredPosition({0, (kCustomerY - kCounterY) * scale});
        }
        o->transform().SetLocalScale({scale, scale, 1});
    }
}

void BakeryManager::LateUpdate() {
    if (!active) return;
    GameObject* counterObject = counterRoot.Get();
    auto* counter = counterObject ? counterObject->GetBehaviour<RectTransform>() : nullptr;
    RectTransform* layer = counter ? counter->parentRect() : nullptr;
    if (layer && layer->rect().height != fittedCanvasHeight) FitToScreen();
}

}  // namespace Qorbin
