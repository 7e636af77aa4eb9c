/*
 * Pins a UI picture to the corner of a letter in the world by projecting the letter's position
 * through the main camera each frame. Follow stores the letter and places the picture at once, and
 * LateUpdate repeats that until Release empties the handle. From then on nothing here moves the
 * object, which leaves it free for tweens. Kind and picture change together through Set.
 */
#include "bakery/bakery_product_item.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "profile/constants.h"

namespace Qorbin {

const char* BakeryProductItem::KindName(ItemType kind) {
    switch (kind) {
        case ItemType::Cupcake: return "Cupcake";
        case ItemType::Coffee: return "Coffee";
        case ItemType::Macaron: return "Macaron";
        case ItemType::ChocolateCookie: return "ChocolateCookie";
        case ItemType::None: break;
    }
    return "None";
}

std::string BakeryProductItem::SpritePath(ItemType kind) {
    return std::string(Constants::BakeryAdresses::ProductSprites) + KindName(kind);
}

void BakeryProductItem::Set(ItemType kind) {
    myType = kind;
    SetSprite();
}

void BakeryProductItem::SetSprite() {
    // None has no product picture, and SpritePath would turn it into a path ending in "None", so
    // it is handled apart.
    if (engine::Image* i = image.Get()) i->SetSprite(myType == ItemType::None ? std::string() : SpritePath(myType));
}

void BakeryProductItem::SendToCustomer(BakeryCustomer*) {}

void BakeryProductItem::Follow(engine::GameObject* letter) {
    followed = letter;
    // Places the picture right away instead of leaving it at its old spot until the next frame.
    LateUpdate();
}

void BakeryProductItem::Release() { followed.Reset(); }

void BakeryProductItem::LateUpdate() {
    engine::GameObject* letter = followed.Get();
    engine::Camera* cam = engine::Camera::main();
    // Also covers a letter destroyed while followed: the picture then stays where it was last
    // placed.
    if (!letter || !cam) return;
    // The letter's corner, in world units: its own offset scaled as the letter is.
    const engine::Transform& t = letter->transform();
    engine::Vec3 scale = t.lossyScale();
    engine::Vec3 world = t.position() + engine::Vec3{followOffset.x * scale.x, followOffset.y * scale.y, 0};
    engine::Vec3 screen = cam->WorldToScreenPoint(world);
    transform().SetPosition({screen.x, screen.y, 0});
    // As big as the letter is on screen, about half its width.
    engine::Vec3 edge = cam->WorldToScreenPoint(world + engine::Vec3{scale.x, 0, 0});
    const float letterPixels = edge.x - screen.x;
    if (auto* rt = gameObject().GetBehaviour<engine::RectTransform>(); rt && letterPixels > 1) {
        engine::Vec3 parentScale = gameObject().parent() ? gameObject().parent()->transform().lossyScale()
                                                         : engine::Vec3{1, 1, 1};
        // Dividing by the parent's scale turns pixels into local units: a letter 100 pixels wide
        // under a parent scaled by 2 gives 100 * 0.55 / 2 = 27.5. A parent scale of zero or less
        // counts as 1, which avoids dividing by zero.
        const float units = letterPixels * 0.55f / (parentScale.x > 0 ? parentScale.x : 1);
        rt->SetSizeDelta({units, units});
    }
}

engine::GameObject* BakeryProductItem::Build(engine::Scene& scene, engine::GameObject* parent) {
    engine::RectTransform* rt = engine::RectTransform::Create(scene, "BakeryProductItem", parent);
    rt->SetSizeDelta({96, 96});
    auto* picture = rt->gameObject().AddBehaviour<engine::Image>();
    picture->preserveAspect = true;
    // Keeps the picture from catching pointer hits meant for what lies beneath it.
    picture->raycastTarget = false;
    auto* item = rt->gameObject().AddBehaviour<BakeryProductItem>();
    item->image = picture;
    return &rt->gameObject();
}

}  // namespace Qorbin
