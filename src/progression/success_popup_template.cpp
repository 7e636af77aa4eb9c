// The success popup's tree: the dimming mask, the wave title, the tier bar
// with the gift chest at its end, the area bar with the area's picture, and
// the two tap texts. Also the picture-unlock popup and the glow the
// chest wears while it waits.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/progression_look.h"
#include "progression/picture_unlock_success_popup.h"
#include "progression/success_popup.h"
#include "puzzle/text_wave_animation.h"
#include "services/singleton.h"
#include "ui/palette.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using Look::Label;
using Look::Make;
using Look::Picture;

// Turns its object slowly (the chest's glow).
class Spin : public engine::Behaviour {
public:
    float degreesPerSecond = 40;

protected:
    void Update() override {
        if (engine::TweenManager::ReducedMotion()) return;
        transform().SetLocalRotation(transform().localRotation() - degreesPerSecond * scene().clock().deltaTime());
    }
};

// A bar counter: the chocolate track, a fill of `fillSprite` and an "n/m" label.
UICounter* Bar(Scene& scene, const std::string& name, GameObject* parent, Vec2 position, float width,
               const std::string& fillSprite) {
    auto* back = Make(scene, name, parent, {0.5f, 0.5f}, position, {width, 64});
    auto* track = back->gameObject().AddBehaviour<engine::Image>();
    track->SetSprite("Sprites/UI/bar_back");
    track->type = engine::Image::Type::Sliced;
    track->border = {24, 0, 24, 0};
    track->raycastTarget = false;
    auto* slider = back->gameObject().AddBehaviour<engine::Slider>();
    slider->SetInteractable(false);
    auto* fillRt = Make(scene, name + "Fill", &back->gameObject(), {0.5f, 0.5f}, {0, 0}, {width, 64});
    auto* fill = fillRt->gameObject().AddBehaviour<engine::Image>();
    fill->SetSprite(fillSprite);
    fill->type = engine::Image::Type::Sliced;
    fill->border = {24, 0, 24, 0};
    fill->raycastTarget = false;
    fillRt->SetSizeDelta({0, 0});  // the slider stretches it from the left edge to the value
    slider->SetFillRect(fillRt);
    auto* text = Label(Make(scene, name + "Text", &back->gameObject(), {0.5f, 0.5f}, {0, 3}, {width, 60}), "0/0", 42,
                       Look::kChocolate);
    auto* counter = back->gameObject().AddBehaviour<UICounter>();
    counter->counterType = UICounter::CounterType::Bar;
    counter->fillSlider = slider;
    counter->counterText = text;
    return counter;
}

GameObject* BuildSuccessPopup(Scene& scene, GameObject* parent) {
    auto* root = engine::RectTransform::Create(scene, "successPopup", parent);
    root->Stretch();
    GameObject* r = &root->gameObject();
    auto* popup = r->AddBehaviour<SuccessPopup>();

    // The title, the card and "Tap to continue": one block from its top, laid
    // out and scaled for the canvas's height when the popup starts.
    using L = SuccessPopupLayout;
    auto* block = engine::RectTransform::Create(scene, "successContent", r);
    block->Place({0.5f, 1}, {0.5f, 1}, {0, -L::kTitleY}, {1080, L::kBlockHeight});
    GameObject* b = &block->gameObject();
    popup->content = b;

    // "WELL DONE!" as a wave; the sparkle runs along it.
    auto* titleRt = Make(scene, "successTitle", b, {0.5f, 1}, {0, -L::kTitleY}, {1000, L::kTitleHeight});
    auto* title = Label(titleRt, "", 150, Look::kBerry);
    // A cream rim keeps the title apart from whatever the area's wall holds behind it.
    title->outline.width = 8;
    title->outline.color = Palette::kCreamLight;
    auto* sparkle = Make(scene, "successSparkle", b, {0.5f, 1}, {0, -L::kTitleY}, {110, 110});
    Picture(sparkle, "Sprites/Effects/sparkle", Look::kGold);
    sparkle->gameObject().SetActive(false);
    auto* wave = titleRt->gameObject().AddBehaviour<TextWaveAnimation>();
    wave->targetText = title;
    wave->vfx = &sparkle->gameObject();
    popup->animatedText = wave;

    // The card holding the two bars.
    auto* card = Make(scene, "successCard", b, {0.5f, 1}, {0, -L::kCardY}, {780, L::kCardHeight});
    auto* panel = card->gameObject().AddBehaviour<engine::Image>();
    panel->SetSprite("Sprites/UI/panel");
    panel->type = engine::Image::Type::Sliced;
    panel->border = {64, 64, 64, 64};
    panel->raycastTarget = false;
    GameObject* c = &card->gameObject();

    Label(Make(scene, "rewardProgressTitle", c, {0.5f, 0.5f}, {-70, 190}, {500, 70}), "NEXT GIFT", 50,
          Palette::kPanelHeading);
    popup->rewardProgressBar = Bar(scene, "rewardProgressBar", c, {-70, 110}, 500, "Sprites/UI/bar_fill");

    auto* areaFrame = Make(scene, "currentAreaFrame", c, {0.5f, 0.5f}, {-270, -120}, {150, 230});
    auto* frame = areaFrame->gameObject().AddBehaviour<engine::Image>();
    frame->SetSprite("Sprites/Rewards/area_frame");
    frame->raycastTarget = false;
    popup->currentAreaIcon =
        Picture(Make(scene, "currentAreaIcon", &areaFrame->gameObject(), {0.5f, 0.5f}, {0, 0}, {120, 200}), "");
    popup->areaTitle = Label(Make(scene, "areaProgressTitle", c, {0.5f, 0.5f}, {70, -60}, {440, 70}), "AREA 1", 50,
                             Palette::kPanelHeading);
    popup->areaProgressBar = Bar(scene, "areaProgressBar", c, {70, -140}, 440, "Sprites/Rewards/bar_fill_mint");

    auto* next = Make(scene, "tapToContinueText", b, {0.5f, 1}, {0, -L::kContinueY}, {900, L::kContinueHeight});
    Label(next, "Tap to continue", 60, Look::kChocolate);
    next->gameObject().SetActive(false);
    popup->tapToContinueText = &next->gameObject();

    // The dimming under the waiting chest, over the title and the bars.
    auto* mask = Make(scene, "mask", r, {0.5f, 0.5f}, {0, 0}, {1080, 2340});
    mask->Stretch();
    popup->mask = Picture(mask, "Sprites/UI/blocker", Look::kChocolateDark.WithAlpha(0));
    popup->mask.Get()->preserveAspect = false;

    // The gift chest at the tier bar's end.
    auto* chestRt = Make(scene, "rewardButton", r, {0.5f, 1}, {L::kChestX, -L::kCardY}, {L::kChestSize, L::kChestSize});
    auto* hit = chestRt->gameObject().AddBehaviour<engine::Image>();
    hit->SetSprite("Sprites/UI/blocker");
    hit->SetColor(engine::Color(1, 1, 1, 0));
    auto* chest = chestRt->gameObject().AddBehaviour<engine::Button>();
    auto* chestAnimator = chestRt->gameObject().AddBehaviour<UIElementAnimator>();
    popup->rewardButton = chest;
    popup->rewardButtonAnimator = chestAnimator;
    popup->boxImage = Picture(Make(scene, "boxImage", &chestRt->gameObject(), {0.5f, 0.5f}, {0, 0},
                                   {L::kChestSize, L::kChestSize}),
                              popup->boxCloseSprite);
    engine::Handle<SuccessPopup> handle(popup);
    chest->onClick.AddListener([handle] {
        if (SuccessPopup* p = handle.Get()) p->ProgressRewardOnClick();
    });

    // "Tap to open your gift!" on its own chocolate pill: readable over the
    // bright wall before the dimming has come in, and over the dimming after.
    popup->chestWaitPoint = &Make(scene, "chestWaitPoint", r, {0.5f, 1}, {0, 0}, {10, 10})->gameObject();
    auto* claim = Make(scene, "tapToClaimText", r, {0.5f, 1}, {0, 0}, {820, L::kClaimHeight});
    auto* pill = claim->gameObject().AddBehaviour<engine::Image>();
    pill->SetSprite("Sprites/UI/toast");
    pill->type = engine::Image::Type::Sliced;
    pill->border = {48, 48, 48, 48};
    pill->raycastTarget = false;
    Label(Make(scene, "tapToClaimLabel", &claim->gameObject(), {0.5f, 0.5f}, {0, 4}, {780, 100}),
          "Tap to open your gift!", 64, Palette::kClaimLetter);
    claim->gameObject().SetActive(false);
    popup->tapToClaimText = &claim->gameObject();
    return r;
}

}  // namespace

void SuccessPopup::RegisterTemplates(Scene& scene, std::string_view successPath, std::string_view pictureUnlockPath) {
    scene.RegisterTemplate(std::string(successPath), BuildSuccessPopup);
    PictureUnlockSuccessPopup::RegisterTemplates(scene, pictureUnlockPath);
    scene.RegisterTemplate("Rewards/ChestGlow", [](Scene& s, GameObject* parent) {
        auto* rt = Make(s, "glowParticle", parent, {0.5f, 0.5f}, {0, 0}, {330, 330});
        Picture(rt, "Sprites/Rewards/chest_glow");
        rt->gameObject().AddBehaviour<Spin>();
        return &rt->gameObject();
    });
}

}  // namespace Qorbin
