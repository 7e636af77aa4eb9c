#pragma once
// The praise ribbon: a ribbon picture with a word bent along it. It glows in
// (the picture's material parameter "_SourceGlowDissolveFade" runs 0 -> 4),
// stays for a moment and drifts up while fading out. One ribbon is reused for
// every praise (AnswerFeedback owns the choice of word).
//
// The material effects that make the parameter visible live here too: the
// ribbon unrolls from its middle as the value rises, and a soft glow flares
// over it while the value is between its ends.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class Material;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

class CurveText;

class Feedback : public engine::Behaviour {
public:
    static constexpr const char* kGlowParameter = "_SourceGlowDissolveFade";
    static constexpr float kGlowShown = 4;  // the parameter while the ribbon is fully shown

    std::string feedBackWord;                  // the praise shown last
    engine::Handle<engine::Text> wordText;     // the word, laid out on the curve
    engine::Handle<CurveText> curveText;       // the curve on wordText
    std::string welldoneRibbon = "Sprites/UI/ribbon";   // sprite for ordinary praise
    std::string wonderfulRibbon = "Sprites/UI/ribbon";  // sprite for hype praise
    engine::Handle<engine::Image> img;         // the ribbon picture; its material carries kGlowParameter
    engine::Vec2 textTempPos;                  // wordText's anchored position when the ribbon was made

    // The ribbon template (answer_feedback_template.cpp): "ribbon" with "img",
    // "glow" and "wordText" (hidden), everything transparent, under `parent`.
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent);
    // A material for img: kGlowParameter at 0, with the unrolling effect.
    static std::shared_ptr<engine::Material> GlowDissolveMaterial();
    // A material for the glow over the ribbon: its alpha follows `ribbon`'s
    // kGlowParameter (none at 0 and at kGlowShown, most halfway) and alpha.
    static std::shared_ptr<engine::Material> GlowFlareMaterial(engine::Handle<engine::Image> ribbon);

    // Shows `word`: finishes what the ribbon was doing, picks the sprite (hype:
    // wonderfulRibbon, the word 10 units lower), fades in, and moves the ribbon
    // under `target` at its position.
    void Initialize(const std::string& word, engine::GameObject* target, bool hype);
    // img alpha to 1 in 0.1 s; text alpha to 1 in 0.1 s after 0.1 s; glow 0 -> 4
    // in 0.25 s; FadeOut() 0.7 s after the glow ends (0.95 s from the start).
    engine::Sequence FadeIn();
    // img alpha to 0 in 0.3 s, text alpha to 0 in 0.2 s, glow 4 -> 0 in 0.25 s,
    // the ribbon 80 units up in 0.3 s, then the text is hidden. Stops a fade-in
    // in flight; does nothing (inert handle) unless the ribbon is fading in or shown.
    engine::Sequence FadeOut();
    // Fading in or shown (not fading out, not hidden).
    bool isShowing() const { return phase_ == Phase::In; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Phase { Hidden, In, Out };
    void SetTextPosition(engine::Vec2 anchored);
    // A tween of img's kGlowParameter from `from` to `to`.
    engine::Tween Glow(float from, float to, float duration);

    engine::Sequence sequence_;  // the fade running now
    Phase phase_ = Phase::Hidden;
};

}  // namespace Qorbin
