/*
 * Registers the recipes for the objects the boosters put on screen: flying pictures, bursts, the
 * whisk, the bee, the spotlight and the buy popup. Each recipe is a function the scene runs to
 * build a fresh object under the given parent, and it returns the root. BoosterFx::Make skips a
 * picture whose path has no template, so Register has to run on the scene before a booster plays.
 */
#include "boosters/booster_templates.h"

#include <string>

#include "boosters/booster_popup.h"
#include "boosters/rocket_booster.h"
#include "boosters/spelling_bee.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "progression/particle_container.h"
#include "ui/palette.h"

namespace Qorbin::BoosterTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;

RectTransform* Box(Scene& s, const std::string& name, GameObject* parent, engine::Vec2 pos, engine::Vec2 size) {
    RectTransform* rt = RectTransform::Create(s, name, parent);
    // Both 0.5 pairs tie the object to its parent's middle, so `pos` is an offset from there.
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return rt;
}

engine::Image* Picture(Scene& s, const std::string& name, GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& sprite) {
    auto* image = Box(s, name, parent, pos, size)->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite(sprite);
    image->preserveAspect = true;
    // These pictures pass over the board and buttons; as raycast targets they could swallow
    // touches meant for what lies below.
    image->raycastTarget = false;
    return image;
}

// A burst of pictures that destroys itself when done.
GameObject* Burst(Scene& s, const std::string& name, GameObject* parent, const std::string& sprite,
                  engine::Color color, int count, float size, float minDistance, float maxDistance, float lifetime,
                  bool ring) {
    // The small box only marks where the burst sits; the pictures get their size from `size`.
    RectTransform* rt = Box(s, name, parent, {0, 0}, {10, 10});
    auto* burst = rt->gameObject().AddBehaviour<UiBurst>();
    burst->sprite = sprite;
    burst->color = color;
    burst->count = count;
    burst->size = size;
    burst->minDistance = minDistance;
    burst->maxDistance = maxDistance;
    burst->lifetime = lifetime;
    burst->ring = ring;
    return &rt->gameObject();
}

}  // namespace

void Register(Scene& scene) {
    // The popup builds its own template, so its layout stays next to the code that uses its parts.
    BoosterPopup::RegisterTemplate(scene);
    scene.RegisterTemplate("Boosters/FlyingHint", [](Scene& s, GameObject* parent) {
        RectTransform* root = Box(s, "flyingHint", parent, {0, 0}, {170, 170});
        // Made before the icon so that it lies behind it. At 240 against 170 it shows 35 units
        // beyond the icon on each side.
        Picture(s, "glow", &root->gameObject(), {0, 0}, {240, 240}, "Sprites/Boosters/glow");
        Picture(s, "icon", &root->gameObject(), {0, 0}, {170, 170}, "Sprites/Icons/hint");
        return &root->gameObject();
    });
    scene.RegisterTemplate("Boosters/FlyingSpatula", [](Scene& s, GameObject* parent) {
        // Drawn with its blade at the bottom left: the picture's centre rests up and
        // to the right of the tile while the blade lies on it.
        RectTransform* root = Box(s, "flyingSpatula", parent, {0, 0}, {640, 640});
        // The root is centred on the picture, not on the blade, so whoever places it must add the
        // offset from blade to centre.
        Picture(s, "model", &root->gameObject(), {0, 0}, {640, 640}, "Sprites/Boosters/spatula");
        return &root->gameObject();
    });
    scene.RegisterTemplate("Boosters/SpatulaGlow", [](Scene& s, GameObject* parent) {
        // Nine sparkles of size 46, thrown 50 to 130 units out in a ring, living 0.6 s.
        return Burst(s, "spatulaGlow", parent, "Sprites/Effects/sparkle", Palette::kGold, 9, 46, 50, 130, 0.6f, true);
    });
    scene.RegisterTemplate("Boosters/CreamWhisk", [](Scene& s, GameObject* parent) {
        RectTransform* root = Box(s, "creamWhisk", parent, {0, 0}, {420, 420});
        auto* rocket = root->gameObject().AddBehaviour<RocketBooster>();
        rocket->model = Picture(s, "model", &root->gameObject(), {0, 0}, {420, 420}, "Sprites/Boosters/whisk");
        // A child of the root, so it moves and turns with the whisk. At 150 above the centre it
        // lies 60 inside the top edge, which is at 210.
        rocket->particleSpawnPoint = &Box(s, "particleSpawnPoint", &root->gameObject(), {0, 150}, {10, 10})->gameObject();
        return &root->gameObject();
    });
    scene.RegisterTemplate("Boosters/CreamShot", [](Scene& s, GameObject* parent) {
        RectTransform* root = Box(s, "creamShot", parent, {0, 0}, {110, 110});
        Picture(s, "model", &root->gameObject(), {0, 0}, {110, 110}, "Sprites/Boosters/cream_shot");
        return &root->gameObject();
    });
    scene.RegisterTemplate("Boosters/CreamSplat", [](Scene& s, GameObject* parent) {
        // Shorter and tighter than the spatula's glow: six splats of size 60, 30 to 90 units out,
        // for 0.5 s.
        return Burst(s, "creamSplat", parent, "Sprites/Boosters/cream_splat", Palette::kCreamLight, 6, 60, 30, 90,
                     0.5f, true);
    });
    scene.RegisterTemplate("Boosters/SpellingBee", [](Scene& s, GameObject* parent) {
        RectTransform* root = Box(s, "spellingBeeFlyer", parent, {0, 0}, {190, 190});
        // The head point made below is 60 left of and 20 under the root's centre, so the root has
        // to sit 60 right of and 20 above a tile for the head to meet it.
        auto* bee = root->gameObject().AddBehaviour<SpellingBee>();
        bee->model = &Picture(s, "model", &root->gameObject(), {0, 0}, {190, 190}, "Sprites/Boosters/bee")
                          ->gameObject();
        // The bee faces left; its head is what lines up with each tile.
        bee->headPos = &Box(s, "headPos", &root->gameObject(), {-60, -20}, {10, 10})->gameObject();
        return &root->gameObject();
    });
    scene.RegisterTemplate("Boosters/SpotlightMask", [](Scene& s, GameObject* parent) {
        RectTransform* root = Box(s, "highlightMask", parent, {0, 0}, {100, 100});
        // Built without Picture, so preserveAspect is not set here and the image may stretch with
        // its box.
        auto* image = root->gameObject().AddBehaviour<engine::Image>();
        image->SetSprite("Sprites/Boosters/spotlight");
        image->raycastTarget = false;
        return &root->gameObject();
    });
}

}  // namespace Qorbin::BoosterTemplates
