// The HUD operations of UIManager (stand-in): the level label and the above-text
// bubble are real; messages, boosters and the answer feedback only say what they skip.

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "puzzle/game_manager.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {

void PlaceAt(engine::GameObject* object, engine::Vec2 p) {
    if (auto* rect = object->GetBehaviour<engine::RectTransform>()) {
        rect->SetAnchoredPosition(p);
    } else {
        engine::Vec3 local = object->transform().localPosition();
        object->transform().SetLocalPosition({p.x, p.y, local.z});
    }
}

void ScaleTo(engine::GameObject* object, engine::Vec2 s) {
    engine::Vec3 local = object->transform().localScale();
    object->transform().SetLocalScale({s.x, s.y, local.z});
}

}  // namespace

void UIManager::SetLevelText(const std::string& levelNumber) {
    GameManager* game = GameManager::instance();
    const LevelType type = game ? game->CheckLevelType(levelNumber) : LevelType::Normal;
    if (type == LevelType::None) {
        levelLabel = "COMING SOON";
    } else if (type == LevelType::PictureUnlock) {
        levelLabel = "BONUS LEVEL";
    } else {
        levelLabel = "LEVEL " + levelNumber;
    }
}

void UIManager::ComingSoonToastMessage(bool isPuzzleButton) {
    lastMessage = isPuzzleButton ? "Coming Soon" : "More Levels Coming Soon";
    engine::Log::Info("Toast: " + lastMessage);
}

void UIManager::CallAnswerFeedback(bool /*hype*/, bool /*forceFeedback*/) {
    Util::LogOnce("UIManager stand-in: no answer feedback ribbon");
}

void UIManager::DisableFeedback() { Util::LogOnce("UIManager stand-in: no answer feedback ribbon"); }

void UIManager::PushWarningMessage() {
    lastMessage = "warningMessage";
    Util::LogOnce("UIManager stand-in: messages are recorded, not shown");
}

void UIManager::PushOneLetterMessagePopup() {
    lastMessage = "oneLetterMessagePopup";
    Util::LogOnce("UIManager stand-in: messages are recorded, not shown");
}

void UIManager::ScaleAboveTextImage(float value) {
    aboveTextOrScale = {1.6f, 1.6f};
    if (engine::GameObject* image = aboveTextImage.Get()) ScaleTo(image, {value, value});
    aboveTextChanged = true;
}

void UIManager::PlaceAboveTextImage(float y) {
    aboveTextOrPos.y = -125;
    if (engine::GameObject* image = aboveTextImage.Get()) PlaceAt(image, {aboveTextOrPos.x, y});
    aboveTextChanged = true;
}

void UIManager::ReturnAboveTextToOriginalState() {
    if (!aboveTextChanged) return;
    if (engine::GameObject* image = aboveTextImage.Get()) {
        PlaceAt(image, aboveTextOrPos);
        ScaleTo(image, aboveTextOrScale);
    }
    aboveTextChanged = false;
}

engine::GameObject* UIManager::GetAboveTextImage() { return aboveTextImage.Get(); }

void UIManager::ToggleAboveTextImage(bool active) {
    if (engine::GameObject* image = aboveTextImage.Get()) image->SetActive(active);
}

void UIManager::PunchAboveTextImage() {
    engine::GameObject* image = aboveTextImage.Get();
    if (!image) return;
    engine::Tweens::CompleteTweensOf(image);
    engine::Tweens::PunchScale(image, {0.2f, 0.2f, 0}, 0.2f, 1, 0.1f);
}

void UIManager::ShakeRandomBooster() { Util::LogOnce("UIManager stand-in: no booster buttons to shake"); }

engine::Transform* UIManager::GetBonusWordCounterTransform() {
    engine::GameObject* counter = bonusWord.Get();
    return counter ? &counter->transform() : nullptr;
}

engine::GameObject* UIManager::GetBonusWordCounter() { return bonusWord.Get(); }

void UIManager::VibrateBonusWordCounter() { Util::LogOnce("UIManager stand-in: the bonus-word counter does not shake"); }

void UIManager::BonusWordCounterHit() {
    engine::GameObject* counter = bonusWord.Get();
    if (!counter) return;
    engine::Tweens::CompleteTweensOf(counter);
    engine::Tweens::PunchScale(counter, {0.3f, 0.3f, 0}, 0.4f, 10, 1);
}

}  // namespace Qorbin
