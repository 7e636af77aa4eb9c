#include "puzzle/bonus_word_popup.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace Qorbin {

void BonusWordPopup::Initialize(const std::string& words) {
    if (engine::Text* text = bonusWords.Get()) text->SetText(words);
}

engine::Sequence BonusWordPopup::AppearAnim() {
    engine::Sequence s = engine::Tweens::NewSequence();
    if (engine::GameObject* bg = popupBg.Get()) {
        bg->transform().SetLocalScale(0.0f);
        s.Append(engine::Tweens::Scale(bg, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
    }
    return s;
}

engine::Sequence BonusWordPopup::DisappearAnim() {
    engine::Sequence s = engine::Tweens::NewSequence();
    if (engine::GameObject* bg = popupBg.Get()) s.Append(engine::Tweens::Scale(bg, 0.0f, 0.2f));
    return s;
}

}  // namespace Qorbin
