#pragma once
// One letter of the wheel: a world object with a round background sprite, a
// glow shown while selected, an upper-case letter label and a circle touch
// area (the tracing hit test finds the ball through it). The wheel's balls are
// made by the level controller from the "LetterBall" template and handed to
// the PuzzleManager; BakeryLetterBall derives from this class.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
class TouchArea;
}  // namespace engine

namespace Qorbin {

// What a ball needs of its letter label, so the ball does not depend on the
// text renderer that draws it.
class LetterBallLabel {
public:
    virtual ~LetterBallLabel() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    // Font by resource path ("Fonts/Quicksand-Bold").
    virtual void SetFont(const std::string& fontPath) = 0;
    virtual std::string Font() const = 0;
    virtual engine::Color Color() const = 0;
    virtual void SetColor(engine::Color color) = 0;
};

class LetterBall : public engine::Behaviour {
public:
    // The standard ball: sprite, glow, label and touch area under `parent`
    // (the "LetterBall" template builds it). Returns the ball object.
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent = nullptr);
    // The same tree with the ball behaviour `addBall` adds (a subclass of LetterBall).
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent,
                                     const std::function<LetterBall*(engine::GameObject&)>& addBall);

    std::string letter;                      // as in the level (case kept); what tracing appends
    bool selected = false;                   // part of the word being traced
    int index = 0;                           // wheel slot (bakery levels)
    std::unique_ptr<LetterBallLabel> letterText;  // shows the letter in upper case
    engine::Handle<engine::SpriteRenderer> sr;    // the background
    std::string selectedSprite = "Sprites/Wheel/ball_selected";
    std::string unselectedSprite = "Sprites/Wheel/ball_unselected";
    std::string fontSelected = "Fonts/Quicksand-Bold";
    std::string fontUnselected = "Fonts/Quicksand-Bold";
    engine::Handle<engine::GameObject> glow;      // on only while selected
    std::string completeParticle;                 // effect template path, for subclasses
    engine::Vec3 startScale{1, 1, 1};             // taken when the ball starts
    float wheelScale = 1;                         // the ball's size on its wheel, set before it starts
    engine::Color startBgColor, startTextColor;   // taken when the ball starts
    bool ready = true;                            // takes a trace now; drawn dimmed while not

    // Once before the first frame (from Start): startScale = wheelScale on every axis, colours remembered.
    virtual void OnStart();
    // Child of `parent` at local `position`, with `letter` shown in upper case, unselected font.
    virtual void Initialize(engine::GameObject* parent, engine::Vec3 position, const std::string& letter);
    // The word this ball was part of was accepted (bakery balls deliver their product too).
    virtual void OnSuccess();
    // The word was rejected.
    void OnFail();

    void SetLetter(const std::string& letter);
    void SetIndex(int index) { this->index = index; }
    // Joins the word: 1.2x bounce over 0.2 s, selected sprite and font, glow on. Idempotent.
    void GetSelected();
    // Leaves the word: unselected sprite and font, glow off. Idempotent.
    void GetUnselected();
    // Whether the ball takes a trace now (the wheel's touch switch): one that does not,
    // while a booster or the level's start holds the wheel, is drawn dimmed, so a swipe
    // then is not lost without a sign.
    void SetReady(bool isReady);

    // The ball's touch area (null when the object has none).
    engine::TouchArea* touchArea() const;

protected:
    void Start() override { OnStart(); }

private:
    // The colours as drawn: dimmed while not ready.
    engine::Color Shown(engine::Color c) const;
    // The start colours, once: before the first dimming, or at the start.
    void TakeStartColors();
    bool colorsTaken_ = false;
};

// Upper-cases ASCII letters; other characters pass through unchanged.
std::string ToUpperAscii(const std::string& text);

}  // namespace Qorbin
