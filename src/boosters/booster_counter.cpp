/*
 * Keeps one booster button's badge in step with the profile. Start hooks a single refresh callback
 * to the level start and to the use event of this booster's kind, and OnDestroy takes both off
 * again by the stored ids. A refresh copies the profile's count into `counter`, and Show turns
 * that number into text and badge picture.
 */
#include "boosters/booster_counter.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"

namespace Qorbin {

namespace {
// Start and OnDestroy both find their event here, so boosterType must stay the same between them
// or the removal goes to the wrong event.
Util::Event* UseEvent(GameManager& gm, BoosterCounter::BoosterType type) {
    switch (type) {
        case BoosterCounter::BoosterType::Hint: return &gm.onHintUse;
        case BoosterCounter::BoosterType::TargettedHint: return &gm.onTargettedHintUse;
        case BoosterCounter::BoosterType::Rocket: return &gm.onRocketUse;
        case BoosterCounter::BoosterType::SpellingBee: return &gm.onSpellingBeeUse;
    }
    return nullptr;
}
}  // namespace

int BoosterCounter::ProfileCount(BoosterType type) {
    PlayerData* profile = PlayerData::instance();
    if (!profile) return 0;
    switch (type) {
        case BoosterType::Hint: return profile->GetHintAmount();
        case BoosterType::TargettedHint: return profile->GetTargettedHintAmount();
        case BoosterType::Rocket: return profile->GetRocketAmount();
        case BoosterType::SpellingBee: return profile->GetSpellingBeesAmount();
    }
    return 0;
}

void BoosterCounter::Start() {
    if (GameManager* gm = GameManager::TryInstance()) {
        engine::Handle<BoosterCounter> self(this);
        auto update = [self] {
            if (BoosterCounter* c = self.Get()) c->UpdateCounter();
        };
        levelStartId_ = gm->onLevelStart.Add(update);
        if (Util::Event* use = UseEvent(*gm, boosterType)) useId_ = use->Add(update);
    }
    // Runs even without a game manager, so the badge is right before the first event.
    UpdateCounter();
}

void BoosterCounter::OnDestroy() {
    GameManager* gm = GameManager::TryInstance();
    if (!gm) return;
    if (levelStartId_) gm->onLevelStart.Remove(levelStartId_);
    if (Util::Event* use = UseEvent(*gm, boosterType); use && useId_) use->Remove(useId_);
}

void BoosterCounter::UpdateCounter() {
    counter = ProfileCount(boosterType);
    Show(boosterType != BoosterType::SpellingBee);
}

void BoosterCounter::AddToCounter(int amount) {
    // Changes only the shown copy; the next UpdateCounter replaces it with the profile's count.
    counter += amount;
    Show(true);
}

void BoosterCounter::Show(bool plusAtZero) {
    engine::Text* text = counterText.Get();
    engine::Image* badge = counterBg.Get();
    if (counter > 0) {
        if (text) text->SetText(std::to_string(counter));
        if (badge) badge->SetSprite(counterNotificationImg);
    } else if (plusAtZero) {
        if (text) text->SetText("");
        if (badge) badge->SetSprite(plusBg);
    } else if (text) {
        text->SetText(std::to_string(counter));
    }
}

}  // namespace Qorbin
