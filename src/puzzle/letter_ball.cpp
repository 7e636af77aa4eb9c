/*
 * Builds the object tree of a wheel letter and switches its look as the ball joins or leaves a
 * word and as the wheel opens or closes. Build wires renderers, label and touch area to the ball;
 * the start step then records the resting scale and colours. Drawn colours are worked out afresh
 * from those remembered ones at every change, so dimming and selection combine without one
 * spoiling the other. Parts are tested before use, so a ball lacking a sprite, glow or label skips
 * that step.
 */
#include "puzzle/letter_ball.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/touch_area.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "puzzle/world_text.h"
#include "ui/palette.h"

namespace Qorbin {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kBallSize = 1.1f;       // world units across at wheel scale 1
constexpr float kTouchRadius = 0.5f;    // a little inside the picture, so diagonal slides pass between balls
constexpr float kGlowSize = 1.6f;
constexpr float kLabelSize = 0.66f;     // letter height in world units, inside the icing
constexpr int kBallOrder = 2;           // background; the label draws above it, the glow below
constexpr float kRestingShade = 0.6f;   // a ball that takes no trace: its colours this much darker

// The label as the ball sees it, drawn by a WorldText on the label object.
class WorldTextLabel : public LetterBallLabel {
public:
    explicit WorldTextLabel(WorldText* text) : text_(text) {}
    void SetText(const std::string& text) override {
        if (WorldText* t = text_.Get()) t->SetText(text);
    }
    std::string Text() const override { return text_ ? text_->text() : std::string(); }
    void SetFont(const std::string& fontPath) override {
        if (WorldText* t = text_.Get()) t->SetFont(fontPath);
    }
    std::string Font() const override { return text_ ? text_->fontPath() : std::string(); }
    engine::Color Color() const override { return text_ ? text_->color : engine::Color(); }
    void SetColor(engine::Color c) override {
        if (WorldText* t = text_.Get()) t->color = c;
    }

private:
    // May stop pointing at a text, so each method tests it: the setters then do nothing, and the
    // getters return an empty string or a default colour.
    engine::Handle<WorldText> text_;
};

}  // namespace

std::string ToUpperAscii(const std::string& text) {
    std::string out = text;
    // Works byte by byte, which suits UTF-8: the bytes of a multi-byte character all lie outside
    // a..z, so "né" becomes "Né" with its accent intact.
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return out;
}

GameObject* LetterBall::Build(engine::Scene& scene, GameObject* parent) {
    return Build(scene, parent, [](GameObject& o) -> LetterBall* { return o.AddBehaviour<LetterBall>(); });
}

GameObject* LetterBall::Build(engine::Scene& scene, GameObject* parent,
                              const std::function<LetterBall*(GameObject&)>& addBall) {
    engine::Scene::BuildScope scope(scene);
    GameObject* root = scene.CreateObject("LetterBall", parent);
    // The behaviour is added first because the sprite and font paths used below are read from it,
    // which lets a subclass supply its own. addBall must not return null.
    LetterBall* ball = addBall(*root);

    GameObject* glowObject = scene.CreateObject("glow", root);
    auto* glowRenderer = glowObject->AddBehaviour<engine::SpriteRenderer>();
    glowRenderer->SetSprite("Sprites/Wheel/ball_glow");
    glowRenderer->size = {kGlowSize, kGlowSize};
    glowRenderer->sortingOrder = kBallOrder - 1;
    glowObject->SetActive(false);
    ball->glow = glowObject;

    auto* background = root->AddBehaviour<engine::SpriteRenderer>();
    background->SetSprite(ball->unselectedSprite);
    background->size = {kBallSize, kBallSize};
    background->sortingOrder = kBallOrder;
    ball->sr = background;

    GameObject* labelObject = scene.CreateObject("letterText", root);
    auto* label = labelObject->AddBehaviour<WorldText>();
    label->SetSize(kLabelSize);
    label->color = Palette::kBallLetter;
    label->sortingOrder = kBallOrder + 1;
    label->SetFont(ball->fontUnselected);
    ball->letterText = std::make_unique<WorldTextLabel>(label);

    auto* area = root->AddBehaviour<engine::CircleTouchArea>();
    area->radius = kTouchRadius;
    return root;
}

void LetterBall::OnStart() {
    // wheelScale is read only here; a later change to it reaches neither startScale nor the bounce
    // built on it.
    startScale = {wheelScale, wheelScale, wheelScale};
    TakeStartColors();
}

void LetterBall::TakeStartColors() {
    // SetReady can run before the start. Without this guard OnStart would then record the dimmed
    // colour as the base, and a channel of 1.0 would later dim to 0.36 instead of 0.6.
    if (colorsTaken_) return;
    colorsTaken_ = true;
    if (engine::SpriteRenderer* bg = sr.Get()) startBgColor = bg->color;
    if (letterText) startTextColor = letterText->Color();
}

engine::Color LetterBall::Shown(engine::Color c) const {
    if (ready) return c;
    return {c.r * kRestingShade, c.g * kRestingShade, c.b * kRestingShade, c.a};
}

void LetterBall::SetReady(bool isReady) {
    if (ready == isReady) return;
    TakeStartColors();
    ready = isReady;
    // The colour comes from the remembered base but the alpha from what is drawn now, so switching
    // readiness during a fade does not make the ball jump to full opacity.
    if (engine::SpriteRenderer* bg = sr.Get()) bg->color = Shown(startBgColor).WithAlpha(bg->color.a);
    if (letterText) {
        const engine::Color base = selected ? Palette::kBallLetterSelected : startTextColor;
        letterText->SetColor(Shown(base).WithAlpha(letterText->Color().a));
    }
}

void LetterBall::Initialize(GameObject* parent, Vec3 position, const std::string& newLetter) {
    gameObject().SetParent(parent, false);
    transform().SetLocalPosition(position);
    SetLetter(newLetter);
    if (letterText) letterText->SetFont(fontUnselected);
}

void LetterBall::SetLetter(const std::string& newLetter) {
    // The case is kept here because the traced word is joined from this field and compared with
    // the answers case included; only the label is upper-cased.
    letter = newLetter;
    if (letterText) letterText->SetText(ToUpperAscii(newLetter));
}

void LetterBall::OnSuccess() { GetUnselected(); }

void LetterBall::OnFail() { GetUnselected(); }

void LetterBall::GetSelected() {
    if (selected) return;
    selected = true;
    GameObject* self = &gameObject();
    // Both targets are absolute, taken from startScale rather than the current scale, so repeated
    // bounces cannot add up: a ball resting at 0.8 goes to 0.96 and back to 0.8.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(self, startScale * 1.2f, 0.1f))
        .Append(engine::Tweens::Scale(self, startScale, 0.1f))
        .SetTarget(self);
    if (engine::SpriteRenderer* bg = sr.Get()) bg->SetSprite(selectedSprite);
    if (letterText) {
        letterText->SetFont(fontSelected);
        // Cream on the berry glaze of the selected sprite.
        letterText->SetColor(Shown(Palette::kBallLetterSelected).WithAlpha(letterText->Color().a));
    }
    if (GameObject* g = glow.Get()) g->SetActive(true);
}

void LetterBall::GetUnselected() {
    if (!selected) return;
    selected = false;
    if (engine::SpriteRenderer* bg = sr.Get()) bg->SetSprite(unselectedSprite);
    if (letterText) {
        letterText->SetFont(fontUnselected);
        letterText->SetColor(Shown(startTextColor).WithAlpha(letterText->Color().a));
    }
    if (GameObject* g = glow.Get()) g->SetActive(false);
}

engine::TouchArea* LetterBall::touchArea() const { return gameObject().GetBehaviour<engine::TouchArea>(); }

}  // namespace Qorbin
