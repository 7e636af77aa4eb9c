/*
 * Builds the common pieces of dialogs out of engine UI objects, the richer ones from the plainer:
 * a caption button is a push button with a bold label on it, a close button is a push button with
 * a picture on it. Touch handling follows from that layering, since pictures and bold labels let
 * touches through to the button below. FitToScreenWidth stands apart and rescales a finished
 * dialog's content to the screen.
 */
#include "ui/dialog_parts.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/palette.h"

namespace Qorbin::DialogParts {

using engine::RectTransform;

// Returns the root, not the backdrop, so content added to it becomes the backdrop's sibling and
// can move or scale without it.
RectTransform* ModalRoot(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    RectTransform* root = RectTransform::Create(s, name, parent);
    root->Stretch();
    RectTransform* backdrop = RectTransform::Create(s, "backdrop", &root->gameObject());
    backdrop->Stretch();
    backdrop->gameObject().AddBehaviour<engine::Image>()->SetColor(Palette::kChocolateDark.WithAlpha(0.6f));
    return root;
}

engine::Image* Picture(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                       engine::Vec2 size, const std::string& sprite, engine::Color color) {
    auto* img = RectTransform::CreateCentred(s, name, parent, pos, size)->gameObject().AddBehaviour<engine::Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    // The size is a box to fit into: a sprite of other proportions keeps its shape instead of
    // being stretched.
    img->preserveAspect = true;
    // Lets a tap on an icon reach the button it lies on, as in CloseButton.
    img->raycastTarget = false;
    return img;
}

engine::Text* Label(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::Color color, const std::string& text) {
    auto* t = RectTransform::CreateCentred(s, name, parent, pos, size)->gameObject().AddBehaviour<engine::Text>();
    t->fontSize = fontSize;
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    t->SetColor(color);
    t->SetText(text);
    return t;
}

engine::Text* BoldLabel(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                        engine::Vec2 size, float fontSize, engine::Color color, const std::string& text) {
    engine::Text* t = Label(s, name, parent, pos, size, fontSize, color, text);
    t->SetFont("Fonts/Quicksand-Bold");
    t->raycastTarget = false;
    return t;
}

// Unlike Picture, leaves the image's raycastTarget alone, because the image is the surface that a
// tap on the button hits.
engine::Button* PushButton(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                           engine::Vec2 size, const std::string& sprite, engine::Color color) {
    RectTransform* rt = RectTransform::CreateCentred(s, name, parent, pos, size);
    auto* img = rt->gameObject().AddBehaviour<engine::Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    return rt->gameObject().AddBehaviour<engine::Button>();
}

engine::Button* CloseButton(engine::Scene& s, engine::GameObject* parent, engine::Vec2 pos, const std::string& name) {
    engine::Button* b = PushButton(s, name, parent, pos, {kCloseSize, kCloseSize}, "Sprites/UI/button_round");
    // At 0.54 of the button's size, the centred icon leaves 23% of the width free on each side.
    Picture(s, "closeIcon", &b->gameObject(), {0, 0}, {kCloseSize * 0.54f, kCloseSize * 0.54f}, "Sprites/Icons/close",
            Palette::kChocolate);
    return b;
}

engine::Button* CaptionButton(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                              const std::string& text, engine::Text** caption, engine::Vec2 size) {
    engine::Button* b = PushButton(s, name, parent, pos, size, "Sprites/UI/button_play");
    // The plate must fill the whole given size, since the caption's margins are reckoned from it.
    b->gameObject().GetBehaviour<engine::Image>()->preserveAspect = false;
    // The caption box leaves 30 free at each side, 9 above and 21 below, being raised by 6. The
    // font follows the button's height up to a cap: a height of 100 gives 42, while 160 would give
    // 67.2 and is held at 64.
    engine::Text* t = BoldLabel(s, name + "Text", &b->gameObject(), {0, 6}, {size.x - 60, size.y - 30},
                                std::min(64.0f, size.y * 0.42f), Palette::kButtonLetter, text);
    t->autoSize = true;
    if (caption) *caption = t;
    return b;
}

void FitToScreenWidth(const engine::GameObject& root, engine::GameObject* holder) {
    const auto* rt = root.GetBehaviour<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    const float screenWidth = engine::Canvas::screenSize().x;
    // Without a canvas, a holder or usable sizes, the holder keeps the scale it has.
    if (!canvas || !holder || canvas->scaleFactor() <= 0 || screenWidth <= 0) return;
    // The root's scale relative to its canvas; the lower bound keeps the division below from
    // hitting zero when the root is scaled to nothing.
    const float own = std::max(1e-6f, root.transform().lossyScale().x / canvas->transform().lossyScale().x);
    const float k = screenWidth / 1080.0f / canvas->scaleFactor() / own;
    holder->transform().SetLocalScale({k, k, 1});
}

}  // namespace Qorbin::DialogParts
