// The settings panel's template: a dimming backdrop that takes every touch, the
// body with its title strip, the sound and music rows, the three comfort rows,
// the support button, the version line and the close button.

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/comfort_settings.h"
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
constexpr Color kInkSoft = Color::Hex(0x6E4A33);  // the rows' explanations, 6:1 on the panel
constexpr float kRowHeight = 140;
constexpr float kRowPitch = 150;
constexpr const char* kFont = "Fonts/Quicksand-Bold";
constexpr float kKnobOnX = 62;  // the knob's x when its switch is on; off is the mirror

// A UI object centred on its parent.
constexpr auto Box = &RectTransform::CreateCentred;

// Builds a decorative image. With raycastTarget off it does not take the taps meant for a button
// beneath it, which matters for the knob and for the icons lying on buttons. Callers that need a
// stretched sprite must turn preserveAspect off again.
Image* Picture(engine::Scene& s, const char* name, GameObject* parent, Vec2 pos, Vec2 size, const char* sprite) {
    Image* image = Box(s, name, parent, pos, size)->gameObject().AddBehaviour<Image>();
    image->SetSprite(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Builds one line of text, centred vertically in its box. Wrapping is off, so a longer string runs
// on in the same line, and the box must be sized for the text. The text itself is left to the
// caller.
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

// A finger-sized switch track (the button) holding its knob, 130 units tall at
// least, named for the driver. Returns the knob.
GameObject* SwitchTrack(engine::Scene& s, GameObject* row, const char* name) {
    RectTransform* trackRect = Box(s, name, row, {220, 0}, {240, 130});
    Image* track = trackRect->gameObject().AddBehaviour<Image>();
    track->SetSprite("Sprites/UI/bar_back");
    track->type = Image::Type::Sliced;
    track->border = {24, 0, 24, 0};
    track->pixelsPerUnit = 0.37f;  // the 48 px ends of the track fill its 130 unit height
    trackRect->gameObject().AddBehaviour<engine::Button>();
    Image* knob = Picture(s, "knob", &trackRect->gameObject(), {kKnobOnX, 0}, {116, 116}, "Sprites/UI/button_round");
    return &knob->gameObject();
}

// A row: icon, name, and a switch. Returns the knob.
GameObject* SwitchRow(engine::Scene& s, GameObject* body, const char* rowName, const char* title, float y,
                      Image** icon) {
    GameObject* row = &Box(s, rowName, body, {0, y}, {700, kRowHeight})->gameObject();
    Image* iconBase = Picture(s, "iconBase", row, {-280, 0}, {120, 120}, "Sprites/UI/button_round");
    *icon = Picture(s, "icon", &iconBase->gameObject(), {0, 0}, {76, 76}, "");
    Label(s, "label", row, {-40, 0}, {300, 110}, 60, kInk, engine::HAlign::Left)->SetText(title);
    return SwitchTrack(s, row, "switch");
}

// A comfort row: what the switch is and, below, what it does; then the switch.
GameObject* ComfortRow(engine::Scene& s, GameObject* body, const char* rowName, const char* toggleName,
                       const char* title, const char* what, float y) {
    GameObject* row = &Box(s, rowName, body, {0, y}, {700, kRowHeight})->gameObject();
    Label(s, "label", row, {-125, 26}, {450, 70}, 50, kInk, engine::HAlign::Left)->SetText(title);
    Label(s, "explanation", row, {-125, -34}, {450, 50}, 34, kInkSoft, engine::HAlign::Left)->SetText(what);
    return SwitchTrack(s, row, toggleName);
}

}  // namespace

void Settings::RegisterTemplate(engine::Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::settings), [](engine::Scene& s, GameObject* parent) {
        RectTransform* root = RectTransform::Create(s, "Settings", parent);
        root->Stretch();
        RectTransform* backdrop = RectTransform::Create(s, "backdrop", &root->gameObject());
        backdrop->Stretch();
        backdrop->gameObject().AddBehaviour<Image>()->SetColor(kBackdrop);

        // Five switch rows, the support button and the version: it fits a 4:3 tablet's
        // 1440 unit canvas with its switches still a finger wide.
        constexpr float kHalfHeight = 630;
        GameObject* body = &Box(s, "bg", &root->gameObject(), {0, 0}, {860, 2 * kHalfHeight})->gameObject();
        Image* panel = body->AddBehaviour<Image>();
        panel->SetSprite("Sprites/UI/panel");
        panel->type = Image::Type::Sliced;
        panel->border = {64, 64, 64, 64};
        panel->pixelsPerUnit = 0.75f;

        Image* header = Picture(s, "header", body, {0, kHalfHeight - 30}, {560, 150}, "Sprites/UI/panel_header");
        header->preserveAspect = false;
        header->type = Image::Type::Sliced;
        header->border = {60, 0, 60, 0};
        Label(s, "title", &header->gameObject(), {0, 4}, {560, 130}, 76, Color::White())->SetText("Settings");

        Image* soundIcon = nullptr;
        Image* musicIcon = nullptr;
        float y = kHalfHeight - 200;
        GameObject* soundKnob = SwitchRow(s, body, "soundRow", "Sound", y, &soundIcon);
        GameObject* musicKnob = SwitchRow(s, body, "musicRow", "Music", y -= kRowPitch, &musicIcon);
        GameObject* motionKnob = ComfortRow(s, body, "reduceMotionRow", "reduceMotionToggle", "Reduce motion",
                                            "Calmer, shorter animations", y -= kRowPitch);
        GameObject* textKnob = ComfortRow(s, body, "largerTextRow", "largerTextToggle", "Larger text",
                                          "All words drawn bigger", y -= kRowPitch);
        GameObject* handKnob = ComfortRow(s, body, "leftHandedRow", "leftHandedToggle", "Left-handed",
                                          "Boosters move to the left", y -= kRowPitch);

        // A thin rule between the switches and the support button.
        Box(s, "rule", body, {0, y - 95}, {680, 6})->gameObject().AddBehaviour<Image>()->SetColor(kCreamDark);

        RectTransform* supportRect = Box(s, "supportButton", body, {0, y - 200}, {560, 150});
        supportRect->gameObject().AddBehaviour<Image>()->SetSprite("Sprites/UI/button_play");
        engine::Button* support = supportRect->gameObject().AddBehaviour<engine::Button>();
        Picture(s, "mailIcon", &supportRect->gameObject(), {-180, 4}, {96, 96}, "Sprites/Icons/mail");
        Label(s, "supportText", &supportRect->gameObject(), {40, 4}, {340, 120}, 60, Color::White())
            ->SetText("Support");

        engine::Text* version = Label(s, "txtVersion", body, {0, y - 345}, {600, 70}, 44, kInk);

        engine::Button* close = DialogParts::CloseButton(s, body, {430 - 75, kHalfHeight - 75});

        Settings* settings = root->gameObject().AddBehaviour<Settings>();
        settings->bg = body;
        settings->txtVersion = version;
        settings->soundSwitch = soundKnob;
        settings->musicSwitch = musicKnob;
        settings->soundIcon = soundIcon;
        settings->musicIcon = musicIcon;
        settings->comfortSwitches = {motionKnob, textKnob, handKnob};

        engine::Handle<Settings> self(settings);
        engine::Button* soundButton = soundKnob->parent()->GetBehaviour<engine::Button>();
        engine::Button* musicButton = musicKnob->parent()->GetBehaviour<engine::Button>();
        soundButton->onClick.AddListener([self] {
            if (Settings* p = self.Get()) p->SwitchSound(true);
        });
        musicButton->onClick.AddListener([self] {
            if (Settings* p = self.Get()) p->SwitchSound(false);
        });
        for (ComfortOption option : ComfortSettings::kAll) {
            GameObject* knob = settings->comfortSwitches[static_cast<std::size_t>(option)].Get();
            knob->parent()->GetBehaviour<engine::Button>()->onClick.AddListener([self, option] {
                if (Settings* p = self.Get()) p->SwitchComfort(option);
            });
        }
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
