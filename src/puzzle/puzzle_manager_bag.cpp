// PuzzleManager: the bag of bonus words found in the level.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_manager.h"
#include "ui/ui_manager.h"

namespace Qorbin {

using engine::GameObject;

namespace {
// Shrinking and moving share this time, so the copy reaches size 0 just as it reaches the counter.
constexpr float kBagFlightTime = 0.6f;
}  // namespace

void PuzzleManager::FlyBagWord() {
    // The single letters have done their pop and are replaced by one copy of the whole word. This
    // comes before the bakery test, so there too the letters go away, just without a flight.
    ClearAboveTextLetters();
    GameManager* gm = GameManager::instance();
    if (gm && gm->GetCurrentLevelType() == LevelType::Bakery) return;
    engine::Text* source = currentText.Get();
    if (!source) return;

    // A copy of the whole word, lifted above the bubble so the bubble's own motions leave it alone.
    GameObject* parent = source->gameObject().parent();
    // The text is read from the hidden above text, because wordBeingWritten was emptied when the
    // outcome started. It still holds the word, as a new press completes the sequence before
    // writing another.
    GameObject* copy = CopyText(*source, parent, source->text());
    auto* copyText = copy->GetBehaviour<engine::Text>();
    copyText->hAlign = source->hAlign;
    copyText->vAlign = source->vAlign;
    // CopyText turns rich text and wrapping off for single letters; the whole word takes its rich
    // text setting and alignment from the source again.
    copyText->richText = source->richText;
    auto* copyRt = copy->GetBehaviour<engine::RectTransform>();
    if (engine::RectTransform* sourceRt = source->rectTransform()) {
        copyRt->SetPivot(sourceRt->pivot());
        copyRt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, sourceRt->size().x);
        copyRt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, sourceRt->size().y);
    }
    copy->transform().SetPosition(source->transform().position());
    if (GameObject* grandparent = parent ? parent->parent() : nullptr) copy->SetParent(grandparent, true);
    copy->SetActive(true);

    // Without a counter the target is the copy's own place, so the word shrinks where it stands.
    engine::Vec3 target = copy->transform().position();
    UIManager* ui = UIManager::instance();
    if (engine::Transform* counter = ui ? ui->GetBonusWordCounterTransform() : nullptr) target = counter->position();
    engine::Handle<GameObject> handle(copy);
    // This flight is separate from the member sequence, so a new press does not cut it short. Its
    // callback holds a handle and not the controller, so it can outlive both the copy and the
    // controller.
    engine::Tweens::NewSequence()
        .Insert(0, engine::Tweens::Scale(copy, 0.0f, kBagFlightTime).SetEase(engine::Ease::InQuint))
        .Insert(0, engine::Tweens::Move(copy, target, kBagFlightTime))
        .AppendCallback([handle] {
            if (UIManager* ui = UIManager::instance()) ui->BonusWordCounterHit();
            if (GameObject* o = handle.Get()) o->scene().Destroy(o);
        })
        .SetTarget(copy);
}

std::string PuzzleManager::BonusWords() const {
    // An empty bag gives an empty text.
    std::string text;
    for (const std::string& word : foundBagWords) {
        text += '*';
        text += word;
        text += ' ';
    }
    return text;
}

}  // namespace Qorbin
