/*
 * Builds the out-of-moves dialog and carries out the player's choice. The buttons only note the
 * choice and start the hide; the action that runs once the dialog is hidden reads it and either
 * restarts the bakery level or goes to the menu. The choice starts as Home, so a close that came
 * from neither button leads to the menu.
 */
#include "bakery/out_of_moves_dialog.h"

#include <string>

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialog_parts.h"
#include "ui/palette.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;
using engine::RectTransform;

namespace {
// A UI object centred on its parent.
constexpr auto Box = &RectTransform::CreateCentred;
using DialogParts::BoldLabel;

}  // namespace

// Looks the dialog up by kPath, the same key RegisterTemplate files its builder under, so the
// registration has to come first.
OutOfMovesDialog* OutOfMovesDialog::Push() {
    UILoader* loader = UILoader::Instance();
    GameObject* o = loader ? loader->PushDialog(kPath) : nullptr;
    return o ? o->GetBehaviour<OutOfMovesDialog>() : nullptr;
}

void OutOfMovesDialog::TryAgain() {
    // With isClickedHide set, a tap changes nothing, so a quick tap on the other button cannot
    // replace the first choice.
    if (isClickedHide) return;
    // Set before Hide, because the hide-complete action decides by it.
    choice = Choice::TryAgain;
    Hide();
}

void OutOfMovesDialog::GoHome() {
    if (isClickedHide) return;
    choice = Choice::Home;
    Hide();
}

void OutOfMovesDialog::RegisterTemplate(engine::Scene& scene) {
    // The builder makes a fresh tree on each call, so every dialog has its own listeners and its
    // own choice.
    scene.RegisterTemplate(std::string(kPath), [](engine::Scene& s, GameObject* parent) {
        RectTransform* root = DialogParts::ModalRoot(s, "OutOfMoves", parent);

        // The cream panel and the glazed buttons of every dialog, both buttons well inside its frame.
        GameObject* panel = &Box(s, "panel", &root->gameObject(), {0, 0}, {880, 1060})->gameObject();
        auto* panelImage = panel->AddBehaviour<engine::Image>();
        panelImage->SetSprite("Sprites/UI/panel");
        panelImage->type = engine::Image::Type::Sliced;
        panelImage->border = {64, 64, 64, 64};
        BoldLabel(s, "title", panel, {0, 400}, {760, 110}, 76, Palette::kBerryDark, "Out of moves");
        auto* picture = Box(s, "picture", panel, {0, 190}, {280, 280})->gameObject().AddBehaviour<engine::Image>();
        picture->SetSprite("Bakery/BakeryProductSprites/Cupcake");
        picture->preserveAspect = true;
        BoldLabel(s, "message", panel, {0, -20}, {760, 110}, 44, Palette::kChocolate,
                  "The customers are still waiting!");
        engine::Button* again = DialogParts::CaptionButton(s, "tryAgainButton", panel, {0, -190}, "Try again");
        // The panel is 1060 high, so its lower edge is at -530; this button's centre at -380 sits
        // 150 above it.
        engine::Button* home = DialogParts::CaptionButton(s, "homeButton", panel, {0, -380}, "Home");

        auto* dialog = root->gameObject().AddBehaviour<OutOfMovesDialog>();
        // The scale animation is given the panel, not the modal root around it.
        dialog->animationPart = panel;
        dialog->animationType = AnimationType::Scale;
        // The listeners hold a handle rather than the pointer, so a call that comes after the
        // dialog is gone finds null and does nothing.
        engine::Handle<OutOfMovesDialog> self(dialog);
        again->onClick.AddListener([self] {
            if (OutOfMovesDialog* d = self.Get()) d->TryAgain();
        });
        home->onClick.AddListener([self] {
            if (OutOfMovesDialog* d = self.Get()) d->GoHome();
        });
        // Whichever way it closes (the back button pops it too), the level goes on from there.
        dialog->AddOnHideCompleteAction([self] {
            OutOfMovesDialog* d = self.Get();
            // A dialog that is already gone counts as Home, the same as one closed without a
            // choice.
            const bool again = d && d->choice == Choice::TryAgain;
            if (again) {
                if (BakeryManager* bakery = BakeryManager::instance()) bakery->RestartLevel();
            } else if (UIManager* ui = UIManager::instance()) {
                ui->GameToMenu();
            }
        });
        return &root->gameObject();
    });
}

}  // namespace Qorbin
