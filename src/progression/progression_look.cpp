/*
 * Builds plain UI objects in two steps: Make creates a placed rectangle, then Picture or Label
 * adds an image or text to it and returns that for further changes.
 */
#include "progression/progression_look.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Qorbin::Look {

engine::RectTransform* Make(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    // The fixed middle pivot makes position the object's centre, whatever the anchor.
    rt->Place(anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

engine::Image* Picture(engine::RectTransform* rt, const std::string& sprite, engine::Color color) {
    auto* image = rt->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // The sprite keeps its proportions inside the rectangle instead of stretching to it.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::RectTransform* rt, const std::string& text, float size, engine::Color color) {
    auto* t = rt->gameObject().AddBehaviour<engine::Text>();
    t->SetText(text);
    t->SetFont(kBoldFont);
    t->fontSize = size;
    t->SetColor(color);
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    // Text wider than its rectangle runs past it on one line.
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

}  // namespace Qorbin::Look
