// The settings panel's template: a dimming backdrop that takes every touch, the
// body with its title strip, the two switch rows, the support button, the
// version line and the close button.

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/settings.h"
#include "ui/dialog_parts.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Color kBackdrop = Color::Hex(0x3D2619, 0.6f);  // chocolate-dark, see-through
constexpr Color kInk = Color::Hex(0x5B3A26);             // chocolate
constexpr Color kCreamDark = Color::Hex(0xEBCB9B);
constexpr const char* kFont = "Fonts/Quicksand-Bold";
constexpr float kKnobOnX = 62;  // the knob's x when its switch is on; off is the mirror

// A UI object centred on its parent.
constexpr auto Box = &RectTransform::CreateCentred;

Image* Picture(engine::Scene& s, const char* name, GameObject* parent, Vec2 pos, Vec2 size, const char* sprite) {
    Image* image = Box(s, name, parent, pos, size)->gameObject().AddBehaviour<Image>();
    image->SetSprite(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::Scene& s, const char* name, GameObject* parent, Vec2 pos, Vec2 size, float fontSize,
                    Color color, engine::HAlign align = engine::HAlign::Center) {
    engine::Text* t = Box(s, name, parent, pos, size)->gameObject().AddBehaviour<engine::Text>();
    t->SetFont(kFont);
    t->fontSize = fontSize;
    t->hAlign = align;
    t->vAlign = engine::VAlign::Middle;
    t->wrap = false;
    t->SetColor(color);
    return t;
}

// A row: icon, name, and a switch track (the button) holding its knob. Returns the knob.
GameObject* SwitchRow(engine::Scene& s, GameObject* body, const char* rowName, const char* title, float y,
                      Image** icon) {
    GameObject* row = &Box(s, rowName, body, {0, y}, {700, 150})->gameObject();
    Image* iconBase = Picture(s, "iconBase", row, {-280, 0}, {120, 120}, "Sprites/UI/button_round");
    *icon = Picture(s, "icon", &iconBase->gameObject(), {0, 0}, {76, 76}, "");
    Label(s, "label", row, {-40, 0}, {300, 110}, 60, kInk, engine::HAlign::Left);

    // A finger-sized switch: 130 units tall at least.
    RectTransform* trackRect = Box(s, "switch", row, {220, 0}, {240, 130});
    Image* track = trackRect->gameObject().AddBehaviour<Image>();
    track->SetSprite("Sprites/UI/bar_back");
    track->type = Image::Type::Sliced;
    track->border = {24, 0, 24, 0};
    track->pixelsPerUnit = 0.37f;  // the 48 px ends of the track fill its 130 unit height
    trackRect->gameObject().AddBehaviour<engine::Button>();
    Image* knob = Picture(s, "knob", &trackRect->gameObject(), {kKnobOnX, 0}, {116, 116}, "Sprites/UI/button_round");
    row->GetBehaviourInChildren<engine::Text>()->SetText(title);
    return &knob->gameObject();
}

}  // namespace

void Settings::RegisterTemplate(engine::Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::settings), [](engine::Scene& s, GameObject* parent) {
        RectTransform* root = RectTransform::Create(s, "Settings", parent);
        root->Stretch();
        RectTransform* backdrop = RectTransform::Create(s, "backdrop", &root->gameObject());
        backdrop->Stretch();
        backdrop->gameObject().AddBehaviour<Image>()->SetColor(kBackdrop);

        GameObject* body = &Box(s, "bg", &root->gameObject(), {0, 0}, {860, 1060})->gameObject();
        Image* panel = body->AddBehaviour<Image>();
        panel->SetSprite("Sprites/UI/panel");
        panel->type = Image::Type::Sliced;
        panel->border = {64, 64, 64, 64};
        panel->pixelsPerUnit = 0.75f;

        Image* header = Picture(s, "header", body, {0, 500}, {560, 150}, "Sprites/UI/panel_header");
        header->preserveAspect = false;
        header->type = Image::Type::Sliced;
        header->border = {60, 0, 60, 0};
        Label(s, "title", &header->gameObject(), {0, 4}, {560, 130}, 76, Color::White())->SetText("Settings");

        Image* soundIcon = nullptr;
        Image* musicIcon = nullptr;
        GameObject* soundKnob = SwitchRow(s, body, "soundRow", "Sound", 250, &soundIcon);
        GameObject* musicKnob = SwitchRow(s, body, "musicRow", "Music", 70, &musicIcon);

        RectTransform* supportRect = Box(s, "supportButton", body, {0, -160}, {560, 150});
        supportRect->gameObject().AddBehaviour<Image>()->SetSprite("Sprites/UI/button_play");
        engine::Button* support = supportRect->gameObject().AddBehaviour<engine::Button>();
        Picture(s, "mailIcon", &supportRect->gameObject(), {-180, 4}, {96, 96}, "Sprites/Icons/mail");
        Label(s, "supportText", &supportRect->gameObject(), {40, 4}, {340, 120}, 60, Color::White())
            ->SetText("Support");

        engine::Text* version = Label(s, "txtVersion", body, {0, -380}, {600, 80}, 44, kInk);

        engine::Button* close = DialogParts::CloseButton(s, body, {430 - 75, 530 - 75});

        // A thin rule between the switches and the support button.
        Box(s, "rule", body, {0, -30}, {680, 6})->gameObject().AddBehaviour<Image>()->SetColor(kCreamDark);

        Settings* settings = root->gameObject().AddBehaviour<Settings>();
        settings->bg = body;
        settings->txtVersion = version;
        settings->soundSwitch = soundKnob;
        settings->musicSwitch = musicKnob;
        settings->soundIcon = soundIcon;
        settings->musicIcon = musicIcon;

        engine::Handle<Settings> self(settings);
        engine::Button* soundButton = soundKnob->parent()->GetBehaviour<engine::Button>();
        engine::Button* musicButton = musicKnob->parent()->GetBehaviour<engine::Button>();
        soundButton->onClick.AddListener([self] {
            if (Settings* p = self.Get()) p->SwitchSound(true);
        });
        musicButton->onClick.AddListener([self] {
            if (Settings* p = self.Get()) p->SwitchSound(false);
        });
        support->onClick.AddListener([self] {
            if (Settings* p = self.Get()) p->SupportOnClick();
        });
        close->onClick.AddListener([self] {
            if (Settings* p = self.Get()) p->CloseMenu();
        });
        return &root->gameObject();
    });
}

}  // namespace Qorbin
