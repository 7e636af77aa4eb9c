/*
 * Fills the bonus-word list and builds the popup's opening and closing animations. Both animations
 * are returned as sequences that skip a missing panel or backdrop, and closing is only passed on
 * to the onCloseRequested callback.
 */
#include "puzzle/bonus_word_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Qorbin {

void BonusWordPopup::Initialize(const std::string& words) {
    engine::Text* text = bonusWords.Get();
    if (!text) return;
    // An empty string passes this test too, so both no text and only spaces show emptyText.
    const bool empty = std::all_of(words.begin(), words.end(), [](char c) { return c == ' '; });
    text->SetText(empty ? emptyText : words);
}

engine::Sequence BonusWordPopup::AppearAnim() {
    engine::Sequence s = engine::Tweens::NewSequence();
    if (engine::GameObject* bg = popupBg.Get()) {
        // Set at once, not by the sequence, so the panel is already hidden before the first tween
        // step.
        bg->transform().SetLocalScale(0.0f);
        s.Append(engine::Tweens::Scale(bg, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
    }
    if (engine::Image* dim = backdrop.Get()) {
        dim->SetColor(dim->color().WithAlpha(0));
        // Inserted at time 0, so it runs beside the panel's scaling instead of after it.
        s.Insert(0, engine::UiTweens::Fade(dim, backdropAlpha, 0.25f));
    }
    return s;
}

engine::Sequence BonusWordPopup::DisappearAnim() {
    engine::Sequence s = engine::Tweens::NewSequence();
    if (engine::GameObject* bg = popupBg.Get()) s.Append(engine::Tweens::Scale(bg, 0.0f, 0.2f));
    if (engine::Image* dim = backdrop.Get()) s.Insert(0, engine::UiTweens::Fade(dim, 0, 0.2f));
    return s;
}

void BonusWordPopup::RequestClose() {
    if (onCloseRequested) onCloseRequested();
}

}  // namespace Qorbin
