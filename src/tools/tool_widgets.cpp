/*
 * Assembles labels, buttons and toggles from rectangles, images and text for the tool screens.
 * MakeButton and MakeToggle build a root object, then call MakeLabel for a child named "label",
 * the name LabelOf later searches for. Sizes inside a control are derived from its height, so one
 * size argument scales box, mark and font together.
 */
#include "tools/tool_widgets.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/palette.h"

namespace Qorbin::ToolWidgets {

namespace P = Palette;

engine::Text* MakeLabel(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                        const std::string& text, float fontSize, engine::Color color, engine::Vec2 anchor,
                        engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place(anchor, pivot, position, size);
    auto* t = rt->gameObject().AddBehaviour<engine::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->SetColor(color);
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    return t;
}

engine::Button* MakeButton(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                           const std::string& text, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place(anchor, {0.5f, 0.5f}, position, size);
    auto* image = rt->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite("Sprites/UI/button_play");
    auto* button = rt->gameObject().AddBehaviour<engine::Button>();
    engine::Text* label =
        MakeLabel(scene, "label", &rt->gameObject(), text, size.y * 0.36f, P::kCreamLight, {0.5f, 0.5f},
                  {0.5f, 0.5f}, {0, size.y * 0.04f}, {size.x - 30, size.y});
    label->wrap = false;
    label->autoSize = true;
    return button;
}

engine::Toggle* MakeToggle(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                           const std::string& text, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place(anchor, {0.5f, 0.5f}, position, size);
    auto* back = rt->gameObject().AddBehaviour<engine::Image>();
    back->SetColor(P::kCreamDark);
    auto* toggle = rt->gameObject().AddBehaviour<engine::Toggle>();

    // At a height of 80 the box is 40 wide and starts 20 from the left edge; the mark's inset of
    // 7.2 a side leaves it 25.6.
    const float box = size.y * 0.5f;
    auto* boxRt = engine::RectTransform::Create(scene, "box", &rt->gameObject());
    boxRt->Place({0, 0.5f}, {0, 0.5f}, {size.y * 0.25f, 0}, {box, box});
    boxRt->gameObject().AddBehaviour<engine::Image>()->SetColor(P::kCreamLight);
    auto* mark = engine::RectTransform::Create(scene, "check", &boxRt->gameObject());
    mark->Stretch(box * 0.18f, box * 0.18f, box * 0.18f, box * 0.18f);
    auto* markImage = mark->gameObject().AddBehaviour<engine::Image>();
    markImage->SetColor(P::kBerry);
    toggle->SetGraphic(markImage);

    // Continues from the box: at a height of 80 the text starts at 20 + 40 + 20 = 80, and a
    // control 400 wide leaves it 304, with 16 free at the right.
    const float textLeft = size.y * 0.25f + box + 20;
    engine::Text* label = MakeLabel(scene, "label", &rt->gameObject(), text, size.y * 0.3f, P::kChocolate, {0, 0.5f},
                                    {0, 0.5f}, {textLeft, 0}, {size.x - textLeft - 16, size.y});
    // Overrides the centring set by MakeLabel, so the text begins right beside the box.
    label->hAlign = engine::HAlign::Left;
    label->wrap = false;
    label->autoSize = true;
    return toggle;
}

// Searches direct children only and stops at the first one named "label". A null control or one
// without such a child gives null, so callers must check the result.
engine::Text* LabelOf(engine::GameObject* control) {
    if (!control) return nullptr;
    for (std::size_t i = 0; i < control->childCount(); ++i) {
        if (control->child(i)->name() == "label") return control->child(i)->GetBehaviour<engine::Text>();
    }
    return nullptr;
}

}  // namespace Qorbin::ToolWidgets
