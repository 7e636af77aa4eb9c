/*
 * Praises answer words with a ribbon and fits it into the free strip of screen. Update ages two
 * timers during play; CallFeedback weighs them, picks a random word, has PlaceInFreeBand move and
 * scale the marker, then starts the ribbon, which the template hangs under that marker.
 */
#include "puzzle/answer_feedback.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/feedback.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"

namespace Qorbin {

using engine::GameObject;

AnswerFeedback* AnswerFeedback::instance() { return Util::TryFindInstance(inst_); }

void AnswerFeedback::Awake() { inst_ = this; }

void AnswerFeedback::OnDestroy() {
    // A newer instance may have registered since, so only this one's own registration is cleared.
    if (inst_.Get() == this) inst_.Reset();
}

void AnswerFeedback::Update() {
    GameManager* game = GameManager::TryInstance();
    if (game && game->isInGame) {
        const float dt = scene().clock().deltaTime();
        lastCorrectTimer += dt;
        lastFeedBackTimer += dt;
    } else {
        // Both start a level at 0, so with the default limits its first call isn't quick on
        // elapsed time alone: that would have to be under 3 s and over 4 s.
        lastCorrectTimer = 0;
        lastFeedBackTimer = 0;
    }
}

void AnswerFeedback::CallFeedback(bool hype, bool forceFeedBack) {
    // Judged before the timers restart below: a call 2 s after the previous one and 5 s after the
    // last ribbon is quick.
    const bool quick = lastCorrectTimer < correctWaitTime && lastFeedBackTimer > feedbackWaitTime;
    GameManager* game = GameManager::TryInstance();
    const bool blocked = game && game->blockFeedback;
    const std::vector<std::string>& words = hype ? hypeWords : nonHypeWords;
    Feedback* f = ribbon.Get();
    if ((forceFeedBack || quick) && !blocked && f && !words.empty()) {
        lastFeedBackTimer = 0;
        if (engine::Text* text = f->wordText.Get()) text->gameObject().SetActive(true);
        const std::string& word = words[std::size_t(engine::Random::Shared().Range(0, int(words.size())))];
        PlaceInFreeBand();
        f->Initialize(word, feedBackPosition.Get(), hype);
    }
    // Restarts even without a ribbon, so blocked finds still count towards a succession.
    lastCorrectTimer = 0;
}

namespace {
constexpr float kBandFill = 0.9f;  // share of the free band the ribbon may take
constexpr float kBandAir = 4;      // canvas units kept clear under the board
}  // namespace

void AnswerFeedback::PlaceInFreeBand() {
    if (!freeBand) return;
    GameObject* marker = feedBackPosition.Get();
    auto* rt = marker ? marker->GetBehaviour<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    Feedback* f = ribbon.Get();
    auto* ribbonRect = f ? f->gameObject().GetBehaviour<engine::RectTransform>() : nullptr;
    if (!canvas || !ribbonRect) return;
    const std::optional<engine::Vec2> band = freeBand();
    if (!band || band->y <= band->x) return;
    const float perUnit = canvas->scaleFactor();
    if (perUnit <= 0) return;
    // The marker sits at its parent's middle, which fills the canvas.
    const float screenMiddle = engine::Canvas::screenSize().y / 2;
    // A little air above and below; a band too narrow even for the smallest
    // ribbon keeps the tiles clear and lets the ribbon reach down over the plate.
    const float bandUnits = (band->y - band->x) / perUnit;
    const float ribbonHeight = ribbonRect->sizeDelta().y;
    // With the template's height of about 255, a band of 200 units gives 0.71; one of 100 gives
    // 0.35, raised to 0.45.
    const float scale = std::clamp(kBandFill * bandUnits / ribbonHeight, minRibbonScale, 1.0f);
    const float topUnits = (band->y - screenMiddle) / perUnit;
    // The lower of two centres wins: the band's own, or the one keeping the ribbon's top 4 units
    // under the band's top. In that 100-unit band the second wins, about 61 below the top against
    // 50.
    const float middle = std::min(((band->x + band->y) / 2 - screenMiddle) / perUnit,
                                  topUnits - ribbonHeight * scale / 2 - kBandAir);
    rt->SetAnchoredPosition({0, middle});
    marker->transform().SetLocalScale({scale, scale, 1});
}

void AnswerFeedback::FeedbackVisible(bool visible) {
    if (visible) return;
    if (Feedback* f = ribbon.Get()) f->FadeOut();
}

}  // namespace Qorbin
