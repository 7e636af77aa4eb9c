/*
 * Small helpers for building UI, plus one calculation. Make creates a placed rectangle under a
 * parent, and AddImage or AddText then attaches a behaviour to that rectangle's object, returning
 * the pointer so the caller can adjust it further. CoverRect stands apart and touches no scene.
 */
#include "app/game_scene_parts.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Qorbin::App {

engine::Rect CoverRect(engine::Vec2 picture, engine::Vec2 screen) {
    // This return comes before the divisions, so a picture side of 0 can't reach them.
    if (picture.x <= 0 || picture.y <= 0 || screen.x <= 0 || screen.y <= 0) return {0, 0, screen.x, screen.y};
    // The larger ratio leaves no gap: a 100x100 picture on a 200x400 screen takes scale 4, becomes
    // 400x400 and starts at x = -100.
    const float scale = std::max(screen.x / picture.x, screen.y / picture.y);
    const engine::Vec2 size{picture.x * scale, picture.y * scale};
    return {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y};
}

engine::RectTransform* Make(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(scene, name, parent);
    rt->Place(anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

engine::Image* AddImage(engine::RectTransform* rt, const std::string& sprite, engine::Color color) {
    auto* image = rt->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

engine::Text* AddText(engine::RectTransform* rt, const std::string& text, float size, engine::Color color,
                      const std::string& font) {
    auto* t = rt->gameObject().AddBehaviour<engine::Text>();
    t->SetText(text);
    t->SetFont(font);
    t->fontSize = size;
    t->SetColor(color);
    t->hAlign = engine::HAlign::Center;
    t->vAlign = engine::VAlign::Middle;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

}  // namespace Qorbin::App
