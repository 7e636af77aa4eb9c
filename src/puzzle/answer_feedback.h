#pragma once
// AnswerFeedback: decides when the praise ribbon shows. The HUD calls it after an
// answer word's letters have landed; a ribbon comes for a forced (big) moment or
// for a quick succession of finds, never while the level controller blocks
// feedback (the tutorial's forced drawing). One lives on the game screen.

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Qorbin {

class Feedback;

class AnswerFeedback : public engine::Behaviour {
public:
    // ---- settings (scene data) ----
    std::vector<std::string> hypeWords{"Wonderful!", "Amazing!", "Fantastic!", "Delicious!", "Brilliant!"};
    std::vector<std::string> nonHypeWords{"Nice!", "Sweet!", "Tasty!", "Well Done!", "Great!"};
    float correctWaitTime = 3;   // s: a call this soon after the previous one is a quick succession
    float feedbackWaitTime = 4;  // s: least time between two unforced ribbons

    // The free band of the screen the ribbon should sit in, as (bottom, top) in
    // screen pixels (bottom-left origin): the layout's answer, asked at every
    // ribbon. Unset, or no answer: the ribbon shows at feedBackPosition's home.
    std::function<std::optional<engine::Vec2>()> freeBand;
    float minRibbonScale = 0.45f;  // how far the ribbon shrinks to fit a narrow band

    // ---- scene objects ----
    engine::Handle<Feedback> ribbon;                        // the one ribbon, reused
    engine::Handle<engine::GameObject> feedBackPosition;    // where the ribbon shows

    // ---- state ----
    float lastCorrectTimer = std::numeric_limits<float>::infinity();  // s since the last call
    float lastFeedBackTimer = 0;                                      // s since a ribbon was last shown

    // The registered instance, else the scene's; null (without a log line) when none.
    static AnswerFeedback* instance();

    // The template (answer_feedback_template.cpp): "answerFeedback" filling
    // `parent` (a canvas object), its "feedBackPosition" marker at `position`
    // (canvas units from the parent's middle) and the ribbon under it.
    static AnswerFeedback* Build(engine::Scene& scene, engine::GameObject* parent,
                                 engine::Vec2 position = {0, 150});

    // After an answer word landed: shows a praise (hype list when `hype`) when
    // forced or quick and not blocked; restarts the quick-succession timer always.
    void CallFeedback(bool hype, bool forceFeedBack);
    // false: the ribbon fades out (a new trace began); true: nothing.
    void FeedbackVisible(bool visible);
    void ResetLastCorrectTimer() { lastCorrectTimer = 0; }
    void BreakCorrectTimer() { lastCorrectTimer = std::numeric_limits<float>::infinity(); }
    void ResetLastFeedBackTimer() { lastFeedBackTimer = 0; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Both timers grow while a level is in game, else stay at 0.
    void Update() override;

private:
    // Centres feedBackPosition in the free band and scales it so the ribbon fits.
    void PlaceInFreeBand();

    inline static engine::Handle<AnswerFeedback> inst_;
};

}  // namespace Qorbin
