/*
 * Screen geometry and small UI builders shared by the scene's files. CoverRect is plain
 * arithmetic, while SpriteScreenRect needs the main camera at the time of the call. The builders
 * chain: Make creates the object, and its result goes to AddImage or AddText, which attach a
 * component to it. Nothing is remembered between calls.
 */
#include "app/game_scene_parts.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Qorbin::App {

engine::Rect CoverRect(engine::Vec2 picture, engine::Vec2 screen) {
    if (picture.x <= 0 || picture.y <= 0 || screen.x <= 0 || screen.y <= 0) return {0, 0, screen.x, screen.y};
    // The larger ratio leaves no gap: a 100x200 picture on a 1080x2340 screen scales by 11.7 to
    // 1170x2340, with x at -45.
    const float scale = std::max(screen.x / picture.x, screen.y / picture.y);
    const engine::Vec2 size{picture.x * scale, picture.y * scale};
    return {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y};
}

engine::Rect SpriteScreenRect(const engine::SpriteRenderer& sprite) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    engine::Vec2 c[4];
    sprite.WorldCorners(c);
    // Starts inside out, so the first corner replaces all four limits.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const engine::Vec2& p : c) {
        const engine::Vec3 s = cam->WorldToScreenPoint({p.x, p.y, 0});
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    // The top edge is the largest engine y, so it is y1 that gets flipped.
    return {x0, cam->screenSize().y - y1, x1 - x0, y1 - y0};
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
