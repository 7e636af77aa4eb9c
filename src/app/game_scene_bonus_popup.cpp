// The bonus-word popup of the level screen: a dimmed backdrop over the whole
// screen (a tap on it closes the popup), and over the wheel a cream panel with
// its ribbon title, a close button and the list of the level's bonus words.

#include "app/game_scene_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/bonus_word_popup.h"
#include "ui/dialog_parts.h"

namespace Qorbin::App {

namespace P = Palette;

BonusWordPopup* BuildBonusWordPopup(engine::Scene& scene, engine::GameObject* root) {
    auto* popup = Make(scene, "bonuswordPopup", root, {0.5f, 0.5f}, {0, 0}, {1080, 2340});
    popup->Stretch();
    engine::GameObject* object = &popup->gameObject();

    auto* backdropRect = Make(scene, "bonuswordPopupBackdrop", object, {0.5f, 0.5f}, {0, 0}, {1080, 2340});
    backdropRect->Stretch();
    engine::Image* backdrop = AddImage(backdropRect, "", P::kChocolateDark.WithAlpha(0));
    auto* backdropButton = backdropRect->gameObject().AddBehaviour<engine::Button>();

    // Just below the screen's middle, over the wheel's upper half: clear of the coin counter on
    // every canvas height (1440 on tablets to 2520 on the tallest phones).
    auto* panelRect = Make(scene, "bonuswordPopupBg", object, {0.5f, 0.5f}, {0, -110}, {860, 500});
    engine::Image* panel = AddImage(panelRect, "Sprites/UI/panel");
    panel->type = engine::Image::Type::Sliced;
    panel->border = {64, 64, 64, 64};
    panel->pixelsPerUnit = 0.75f;
    engine::GameObject* body = &panelRect->gameObject();

    auto* headerRect = Make(scene, "bonuswordPopupHeader", body, {0.5f, 0.5f}, {0, 240}, {560, 140});
    engine::Image* header = AddImage(headerRect, "Sprites/UI/panel_header");
    header->type = engine::Image::Type::Sliced;
    header->border = {60, 0, 60, 0};
    header->raycastTarget = false;
    AddText(Make(scene, "bonuswordPopupTitle", &headerRect->gameObject(), {0.5f, 0.5f}, {0, 4}, {540, 120}),
            "Bonus Words", 68, P::kCreamLight);

    // Every dialog's close button, inside the panel's corner.
    engine::Button* closeButton = DialogParts::CloseButton(scene, body, {430 - 75, 250 - 75}, "bonuswordPopupClose");

    engine::Text* words = AddText(Make(scene, "bonusWords", body, {0.5f, 0.5f}, {0, -50}, {740, 300}), "", 54,
                                  P::kChocolate);
    words->wrap = true;
    words->vAlign = engine::VAlign::Top;
    // The found words, a grid of labels over the same room.
    auto* grid = Make(scene, "bonusWordGrid", body, {0.5f, 0.5f}, {0, -50}, {740, 300});

    auto* bonusPopup = object->AddBehaviour<BonusWordPopup>();
    bonusPopup->bonusWords = words;
    bonusPopup->wordGrid = &grid->gameObject();
    bonusPopup->popupBg = body;
    bonusPopup->backdrop = backdrop;
    bonusPopup->backdropAlpha = 0.55f;
    engine::Handle<BonusWordPopup> self(bonusPopup);
    for (engine::Button* button : {backdropButton, closeButton}) {
        button->onClick.AddListener([self] {
            if (BonusWordPopup* p = self.Get()) p->RequestClose();
        });
    }
    object->SetActive(false);
    return bonusPopup;
}

}  // namespace Qorbin::App
