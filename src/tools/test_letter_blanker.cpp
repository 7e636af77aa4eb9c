/*
 * Builds a square letter tile whose press blanks it. The text behaviour is the sole store of the
 * letter: SetLetter writes it and letter() reads it back, so an empty label means an empty button.
 */
#include "tools/test_letter_blanker.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/palette.h"

namespace Qorbin {

TestLetterBlanker* TestLetterBlanker::Create(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                             float size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
    rt->gameObject().AddBehaviour<engine::Image>()->SetSprite("Sprites/Board/tile_empty");
    auto* label = engine::RectTransform::Create(scene, "letter", &rt->gameObject());
    label->Stretch();
    auto* t = label->gameObject().AddBehaviour<engine::Text>();
    t->fontSize = size * 0.6f;
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    t->SetColor(Palette::kTileLetter);
    auto* blanker = rt->gameObject().AddBehaviour<TestLetterBlanker>();
    blanker->letterText = t;
    // The listener holds a handle instead of a raw pointer and checks it on each press, so a
    // blanker that is gone is skipped.
    engine::Handle<TestLetterBlanker> handle = blanker;
    rt->gameObject().AddBehaviour<engine::Button>()->onClick.AddListener([handle] {
        if (TestLetterBlanker* b = handle.Get()) b->OnClick();
    });
    return blanker;
}

void TestLetterBlanker::OnClick() { SetLetter(""); }

// A missing label reads as an empty letter, the same answer as a blanked button.
std::string TestLetterBlanker::letter() const { return letterText ? letterText->text() : std::string(); }

void TestLetterBlanker::SetLetter(const std::string& letter) {
    if (letterText) letterText->SetText(letter);
}

}  // namespace Qorbin
