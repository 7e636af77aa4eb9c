/*
 * Shows a word as separate letters that pop up one after another, then sends a sparkle along them.
 * SetText removes the previous letters and has CreateLetters lay the word out in a transparent
 * target text, which serves only as the template for one copy per character. MexicanWaveSpawn then
 * gives each copy its own delayed sequence, and the last one starts the sparkle when it completes.
 * The letters, their line numbers and their scales sit in three lists that share one index, so
 * they must be filled and cleared together.
 */
#include "puzzle/text_wave_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Qorbin {

using engine::GameObject;
using engine::Vec3;

void TextWaveAnimation::OnDestroy() {
    // The sequences are bound to the letters and the sparkle, not to this object, so they have to
    // be stopped by hand.
    for (engine::Sequence& s : waves_) s.Kill();
    vfxMoveSequence.Kill();
}

void TextWaveAnimation::ClearLetters() {
    // The sequences are stopped before the letters they animate are destroyed.
    for (engine::Sequence& s : waves_) s.Kill();
    waves_.clear();
    vfxMoveSequence.Kill();
    // The sparkle is normally switched off when its sequence completes. One stopped midway has to
    // be hidden here.
    if (GameObject* sparkle = vfx.Get()) sparkle->SetActive(false);
    for (auto& letter : letters) {
        if (engine::Text* t = letter.Get()) scene().Destroy(&t->gameObject());
    }
    letters.clear();
    letterLines_.clear();
    letterScales_.clear();
}

void TextWaveAnimation::SetText(const std::string& text) {
    ClearLetters();
    CreateLetters(text);
}

int TextWaveAnimation::LetterLine(int k) const {
    // An index outside the list gives -1, which matches no real line.
    return k >= 0 && k < int(letterLines_.size()) ? letterLines_[std::size_t(k)] : -1;
}

void TextWaveAnimation::CreateLetters(const std::string& word) {
    engine::Text* target = targetText.Get();
    if (!target) return;
    // Taken once: after the first call the target is transparent.
    if (!colorTaken_) {
        initialColor = target->color();
        colorTaken_ = true;
    }
    target->SetColor(initialColor.WithAlpha(0));
    target->SetText(word);
    const int n = target->characterCount();  // lays the text out now
    GameObject* parent = target->gameObject().parent();
    engine::RectTransform* targetRect = target->rectTransform();
    // Brings the transform up to date before its matrix is read; the letters are placed with it.
    if (targetRect) targetRect->Sync();
    const engine::Affine2D toParent = target->transform().LocalMatrix();
    const float size = target->resolvedFontSize();
    for (int k = 0; k < n; ++k) {
        engine::CharInfo c = target->character(k);
        engine::RectTransform* rt = engine::RectTransform::Create(scene(), "letter" + std::to_string(k), parent);
        // The box is one font size wider than the character: 20 wide at size 48 gives 68. The text
        // is centred, so the extra 24 on each side does not move it.
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {c.box.width + size, c.box.height});
        rt->Sync();
        engine::Vec2 at = toParent.Apply(c.center());
        engine::Transform& t = rt->transform();
        // Replaces the centred position given by Place. The letters are siblings of the target, so
        // its local matrix leads straight into their space.
        t.SetLocalPosition({at.x, at.y, target->transform().localPosition().z});
        t.SetLocalScale(target->transform().localScale());
        t.SetLocalRotation(target->transform().localRotation());
        rt->Sync();
        auto* letter = rt->gameObject().AddBehaviour<engine::Text>();
        letter->SetText(engine::EncodeUtf8(std::u32string(1, c.ch)));
        letter->SetFont(target->font());
        letter->fontSize = size;
        letter->richText = false;
        letter->wrap = false;
        letter->raycastTarget = false;
        letter->hAlign = engine::HAlign::Center;
        letter->vAlign = engine::VAlign::Middle;
        letter->SetColor(initialColor);
        letter->outline = target->outline;
        // Stays hidden until its turn in the wave.
        rt->gameObject().SetActive(false);
        letters.emplace_back(letter);
        letterLines_.push_back(c.line);
        // The resting scale is kept because the wave changes the live one; a wave restarted midway
        // would otherwise settle at a wrong size.
        letterScales_.push_back(t.localScale());
    }
    MexicanWaveSpawn();
}

// Gives the letter's place in the space of the sparkle's parent, ready for use as a local
// position. k must be a valid index; a destroyed letter gives the origin.
Vec3 TextWaveAnimation::LetterPosition(int k) const {
    const engine::Text* letter = letters[std::size_t(k)].Get();
    if (!letter) return {};
    GameObject* sparkle = vfx.Get();
    const GameObject& o = letter->gameObject();
    if (sparkle && sparkle->parent() == o.parent()) return o.transform().localPosition();
    Vec3 world = o.transform().position();
    if (sparkle && sparkle->parent()) return sparkle->parent()->transform().InverseTransformPoint(world);
    return world;
}

void TextWaveAnimation::MexicanWaveSpawn() {
    for (engine::Sequence& s : waves_) s.Kill();
    waves_.clear();
    const int n = int(letters.size());
    if (n == 0) return;
    if (GameObject* sparkle = vfx.Get(); sparkle && n > 1) {
        sparkle->transform().SetLocalPosition(LetterPosition(0));
    }
    engine::Handle<TextWaveAnimation> self(this);
    for (int k = 0; k < n; ++k) {
        engine::Text* letter = letters[std::size_t(k)].Get();
        if (!letter) continue;
        GameObject* o = &letter->gameObject();
        const Vec3 base = letterScales_[std::size_t(k)];
        engine::Handle<GameObject> handle(o);
        engine::Sequence s = engine::Tweens::NewSequence();
        // All sequences start together and the delay makes the wave: letter 3 waits three steps,
        // letter 0 none.
        if (k > 0) s.AppendInterval(kLetterStep * float(k));
        s.AppendCallback([handle] {
            if (GameObject* g = handle.Get()) g->SetActive(true);
        });
        if (engine::TweenManager::ReducedMotion()) {
            s.AppendInterval(kGrowTime + kSettleTime);  // the letters appear in turn, still
        } else {
            s.Append(engine::Tweens::Scale(o, base * 2, kGrowTime));
            s.Append(engine::Tweens::Scale(o, base, kSettleTime).SetEase(engine::Ease::OutBack, kSettleOvershoot));
        }
        s.SetTarget(engine::Handle<engine::Object>(o));
        // Only the last letter starts the sparkle, by which time the others have settled.
        if (k == n - 1) {
            s.OnComplete([self] {
                if (TextWaveAnimation* w = self.Get()) w->StartSparkle();
            });
        }
        waves_.push_back(s);
    }
}

void TextWaveAnimation::StartSparkle() {
    GameObject* sparkle = vfx.Get();
    const int n = int(letters.size());
    if (!sparkle || n == 0 || engine::TweenManager::ReducedMotion()) return;
    sparkle->SetActive(true);
    sparkle->SetAsLastSibling();
    Vec3 start = sparkle->transform().localPosition();
    // Only x comes from the first letter; the sparkle keeps its own height for the first line.
    start.x = LetterPosition(0).x;
    start.z = 0;
    sparkle->transform().SetLocalPosition(start);
    vfxMoveSequence.Kill();
    engine::Sequence s = engine::Tweens::NewSequence();
    s.AppendInterval(kSparkleWait);
    for (int k = 0; k < n; ++k) {
        const Vec3 to = LetterPosition(k);
        // Within a line only x moves, so the height stays level; a new line needs the full move.
        // Dividing by n keeps the pace tied to the whole word: eight letters on one line take
        // eight steps of kLineSweep / 8, the same total as four steps of kLineSweep / 4. The first
        // step ends where the sparkle already stands, so it is a short hold.
        if (k == 0 || LetterLine(k) == LetterLine(k - 1)) {
            s.Append(engine::Tweens::LocalMoveX(sparkle, to.x, kLineSweep / float(n)));
        } else {
            s.Append(engine::Tweens::LocalMove(sparkle, to, kLineJump / float(n)));
        }
    }
    engine::Handle<GameObject> handle(sparkle);
    s.OnComplete([handle] {
        if (GameObject* g = handle.Get()) g->SetActive(false);
    });
    s.SetTarget(engine::Handle<engine::Object>(sparkle));
    vfxMoveSequence = s;
}

}  // namespace Qorbin
