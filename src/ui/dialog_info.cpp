/*
 * Builds a message panel and fills in its texts. RegisterTemplate stores a builder under
 * UIPrefabs::panelInfo; when it runs, it creates the objects first and then adds a DialogInfo that
 * holds handles to them. The setters later write through those handles, and a handle that gives
 * null is skipped, so a panel lacking some parts still shows the rest.
 */
#include "ui/dialog_parts.h"
#include "ui/dialog_info.h"

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

void DialogInfo::SetText(const std::string& messageText) {
    if (engine::Text* t = message.Get()) t->SetText(messageText);
}

void DialogInfo::SetTitleAndMessageWithKeys(const std::string& titleText, const std::string& messageText,
                                            bool showRibbon, bool showButton) {
    // The message is written whichever title style is chosen; only the title depends on
    // showRibbon.
    SetText(messageText);
    engine::Text* plain = title.Get();
    if (showRibbon) {
        // In the template the plain title spans y 240 to 340 and the ribbon 310 to 450, so text
        // left in both would overlap.
        if (plain) plain->SetText("");
        if (GameObject* ribbon = titleRibbon.Get()) ribbon->SetActive(true);
        if (engine::Text* t = ribbonTitleText.Get()) t->SetText(titleText);
    } else {
        // The ribbon's own text needs no clearing: in the template it is a child of the ribbon and
        // is hidden with it.
        if (GameObject* ribbon = titleRibbon.Get()) ribbon->SetActive(false);
        if (plain) plain->SetText(titleText);
    }
    if (showButton) {
        if (engine::Button* b = button.Get()) b->gameObject().SetActive(true);
    }
}

namespace {

constexpr Color kBackdrop = Color::Hex(0x2B1B14, 0.6f);  // chocolate, see-through
constexpr Color kPanel = Color::Hex(0xFFF4E0);           // cream
constexpr Color kRibbon = Color::Hex(0xB23A5B);          // berry
constexpr Color kMessageBack = Color::Hex(0xF3DDB8);     // light caramel
constexpr Color kButton = Color::Hex(0xC98A4B);          // caramel
constexpr Color kInk = Color::Hex(0x5A3825);             // chocolate

// A UI object centred on its parent.
constexpr auto Box = &RectTransform::CreateCentred;

// Gives the label no text: title, ribbon and message get theirs from the setters once the dialog
// exists.
engine::Text* Label(engine::Scene& s, const char* name, GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                    float fontSize, Color color) {
    engine::Text* t = Box(s, name, parent, pos, size)->gameObject().AddBehaviour<engine::Text>();
    t->fontSize = fontSize;
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    t->SetColor(color);
    return t;
}

}  // namespace

void DialogInfo::RegisterTemplate(engine::Scene& scene) {
    // The builder captures nothing and works only from its arguments, so each run makes a separate
    // panel whose handles point at its own parts.
    scene.RegisterTemplate(std::string(UIPrefabs::panelInfo), [](engine::Scene& s, GameObject* parent) {
        RectTransform* root = RectTransform::Create(s, "PanelInfo", parent);
        root->Stretch();
        // The backdrop takes every touch outside the panel: the dialog is modal.
        RectTransform* backdrop = RectTransform::Create(s, "backdrop", &root->gameObject());
        backdrop->Stretch();
        backdrop->gameObject().AddBehaviour<engine::Image>()->SetColor(kBackdrop);

        GameObject* panel = &Box(s, "panel", &root->gameObject(), {0, 0}, {860, 760})->gameObject();
        panel->AddBehaviour<engine::Image>()->SetColor(kPanel);
        engine::Text* title = Label(s, "title", panel, {0, 290}, {760, 100}, 64, kInk);

        // Centred on the panel's top edge (760 / 2 = 380), so half its height stands above the
        // panel; at 900 wide it overhangs the 860 panel by 20 on each side.
        GameObject* ribbon = &Box(s, "titleRibbon", panel, {0, 380}, {900, 140})->gameObject();
        ribbon->AddBehaviour<engine::Image>()->SetColor(kRibbon);
        engine::Text* ribbonText = Label(s, "ribbonTitleText", ribbon, {0, 0}, {820, 120}, 64, Color::White());

        GameObject* messageBack = &Box(s, "messageBackground", panel, {0, 20}, {760, 360})->gameObject();
        messageBack->AddBehaviour<engine::Image>()->SetColor(kMessageBack);
        engine::Text* message = Label(s, "message", messageBack, {0, 0}, {700, 320}, 48, kInk);

        engine::Button* button = DialogParts::CaptionButton(s, "button", panel, {0, -270}, "OK");

        DialogInfo* info = root->gameObject().AddBehaviour<DialogInfo>();
        // The backdrop is the panel's sibling, not its child, so the dimming keeps covering the
        // screen while the panel scales.
        info->animationPart = panel;
        info->animationType = AnimationType::Scale;
        info->title = title;
        info->message = message;
        info->titleRibbon = ribbon;
        info->ribbonTitleText = ribbonText;
        info->messageBackground = messageBack;
        info->button = button;
        // The listener keeps a handle instead of the raw pointer, so a click that comes after the
        // dialog is gone finds null and does nothing. A second tap during the closing motion is
        // harmless too, as Hide acts once.
        engine::Handle<DialogInfo> self(info);
        button->onClick.AddListener([self] {
            if (DialogInfo* d = self.Get()) d->Hide();
        });
        return &root->gameObject();
    });
}

}  // namespace Qorbin
