#include "puzzle/answer_feedback.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "puzzle/feedback.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"

namespace Qorbin {

AnswerFeedback* AnswerFeedback::instance() { return Util::TryFindInstance(inst_); }

void AnswerFeedback::Awake() { inst_ = this; }

void AnswerFeedback::OnDestroy() {
    if (inst_.Get() == this) inst_.Reset();
}

void AnswerFeedback::Update() {
    GameManager* game = GameManager::TryInstance();
    if (game && game->isInGame) {
        const float dt = scene().clock().deltaTime();
        lastCorrectTimer += dt;
        lastFeedBackTimer += dt;
    } else {
        lastCorrectTimer = 0;
        lastFeedBackTimer = 0;
    }
}

void AnswerFeedback::CallFeedback(bool hype, bool forceFeedBack) {
    const bool quick = lastCorrectTimer < correctWaitTime && lastFeedBackTimer > feedbackWaitTime;
    GameManager* game = GameManager::TryInstance();
    const bool blocked = game && game->blockFeedback;
    const std::vector<std::string>& words = hype ? hypeWords : nonHypeWords;
    Feedback* f = ribbon.Get();
    if ((forceFeedBack || quick) && !blocked && f && !words.empty()) {
        lastFeedBackTimer = 0;
        if (engine::Text* text = f->wordText.Get()) text->gameObject().SetActive(true);
        const std::string& word = words[std::size_t(engine::Random::Shared().Range(0, int(words.size())))];
        f->Initialize(word, feedBackPosition.Get(), hype);
    }
    lastCorrectTimer = 0;
}

void AnswerFeedback::FeedbackVisible(bool visible) {
    if (visible) return;
    if (Feedback* f = ribbon.Get()) f->FadeOut();
}

}  // namespace Qorbin
