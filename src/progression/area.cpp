/*
 * Builds an area's background as a sprite with child decorations, laid out in world units for the
 * camera's start view, and animates it out and in during an area change. Build fixes the layout
 * once, from the camera's aspect at that moment, and leaves the decorations hidden until
 * ActivateExtraObjects. DecorationScreenRects turns the same layout back into pixel boxes.
 * SetScale also records the scale at which GoLeftAndScaleUp ends.
 */
#include "progression/area.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace Qorbin {

using engine::Ease;
using engine::GameObject;
using engine::Tweens;

namespace {

constexpr float kPictureW = 1080, kPictureH = 2340;
constexpr float kStartHalfHeight = 5;  // the camera's half-height at start: the picture covers that view
constexpr int kAreaSortingOrder = -90;  // over the plain wall, under the board

}  // namespace

GameObject* Area::Build(engine::Scene& scene, GameObject* parent, int n, const std::string& picture,
                        const std::vector<Decoration>& decorations) {
    GameObject* root = scene.CreateObject("area" + std::to_string(n), parent);
    auto* area = root->AddBehaviour<Area>();
    area->picture = picture;
    auto* sprite = root->AddBehaviour<engine::SpriteRenderer>();
    sprite->SetSprite(picture);
    sprite->sortingOrder = kAreaSortingOrder;
    // Cover the start view at any aspect: the full height, wider screens crop the top.
    const float aspect = engine::Camera::main() ? engine::Camera::main()->aspect() : kPictureW / kPictureH;
    // Takes the larger of the view's height and the height at which the picture is as wide as the
    // view. Aspect 0.5 gives max(10, 10.83) = 10.83, so 0.83 units go off the top; aspect 0.4
    // gives max(10, 8.67) = 10, and the sides are cropped instead.
    const float height = std::max(2 * kStartHalfHeight, 2 * kStartHalfHeight * aspect * kPictureH / kPictureW);
    const float unit = height / kPictureH;  // world units per picture pixel
    sprite->size = {kPictureW * unit, height};
    // The picture's foot on the view's foot: its middle is this far above the view's.
    const float pictureY = height / 2 - kStartHalfHeight;
    // Lowering the pivot keeps the object itself at the view's middle: at height 10.83 the pivot's
    // y is about 0.46, which is 5 units above the picture's foot.
    sprite->pivot = {0.5f, 0.5f - pictureY / height};
    area->sr = sprite;
    // World units per unit of a 1080-wide screen.
    const float screenUnit = 2 * kStartHalfHeight * aspect / 1080;
    // The picture rows under the top bar at this crop: the view's top row plus the bar.
    const float viewTopRow = kPictureH - 2 * kStartHalfHeight / unit;
    // At aspect 0.5 the view starts at picture row 180 and both units are equal, so the first
    // clear row is 180 + 185 + 30 = 395.
    const float clearRow = viewTopRow + (kTopBarBottom + kTopBarClearance) * screenUnit / unit;
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        const Decoration& d = decorations[i];
        GameObject* deco = scene.CreateObject("extraObject" + std::to_string(i), root);
        auto* r = deco->AddBehaviour<engine::SpriteRenderer>();
        r->SetSprite(d.sprite);
        r->sortingOrder = kAreaSortingOrder + 1;
        if (d.fromScreenTop) {
            const float w = d.widthPixels * screenUnit;
            // With no sprite to give an aspect, the decoration becomes a square of its width.
            r->size = {w, r->sprite ? w / r->sprite->aspect() : w};
            deco->transform().SetLocalPosition(
                {(d.pixel.x - 540) * screenUnit, kStartHalfHeight - d.pixel.y * screenUnit, 0});
        } else {
            const float w = d.widthPixels * unit;
            r->size = {w, r->sprite ? w / r->sprite->aspect() : w};
            const float halfRows = r->size.y / unit / 2;
            // The row is the decoration's middle, so half its height is added to the limit; one
            // that already stands lower keeps its place.
            const float row = std::max(d.pixel.y, clearRow + halfRows);
            deco->transform().SetLocalPosition(
                {(d.pixel.x - kPictureW / 2) * unit, -kStartHalfHeight + (kPictureH - row) * unit, 0});
        }
        deco->SetActive(false);
        area->extraObjects.push_back(deco);
    }
    return root;
}

std::vector<engine::Rect> Area::DecorationScreenRects(engine::Vec2 screen) const {
    std::vector<engine::Rect> out;
    // Pixels per world unit: the view is 10 units high, so a screen 1920 pixels high gives 192.
    // World y grows upward and the boxes count down from the top, hence the subtraction for y
    // below.
    const float perUnit = screen.y / (2 * kStartHalfHeight);
    for (const auto& handle : extraObjects) {
        const GameObject* deco = handle.Get();
        const auto* r = deco ? deco->GetBehaviour<engine::SpriteRenderer>() : nullptr;
        if (!r) continue;
        const engine::Vec3 p = deco->transform().localPosition();
        const engine::Vec2 size = r->worldSize();
        out.push_back({screen.x / 2 + (p.x - size.x / 2) * perUnit, screen.y / 2 - (p.y + size.y / 2) * perUnit,
                       size.x * perUnit, size.y * perUnit});
    }
    return out;
}

void Area::SetScale(engine::Vec2 scale) {
    transform().SetLocalScale({scale.x, scale.y, 1});
    startScale = scale;
}

void Area::SetScaleByMultiplier(float multiplier) {
    // Going through SetScale moves startScale too, so calls compound: 1.5 twice from scale 1
    // leaves both at 2.25.
    engine::Vec3 s = transform().localScale();
    SetScale({s.x * multiplier, s.y * multiplier});
}

void Area::ActivateExtraObjects() {
    for (auto& o : extraObjects) {
        if (GameObject* g = o.Get()) g->SetActive(true);
    }
}

void Area::DeactivateExtraObjects() {
    for (auto& o : extraObjects) {
        if (GameObject* g = o.Get()) g->SetActive(false);
    }
}

void Area::ScaleDownAndGoLeft(bool destroyOnComplete) {
    GameObject* self = &gameObject();
    const float x = transform().localScale().x * 0.65f;
    engine::Sequence seq = Tweens::NewSequence();
    seq.SetTarget(self);
    seq.Append(Tweens::Scale(self, {x, x, 1}, 0.7f).SetEase(Ease::OutBack));
    seq.AppendInterval(0.3f);
    seq.Append(Tweens::MoveX(self, -8, 1.0f).SetEase(Ease::InOutSine));
    if (destroyOnComplete) {
        // The callback holds a handle, not the pointer, because the object may be gone by the time
        // the sequence ends.
        engine::Handle<GameObject> handle(self);
        seq.AppendCallback([handle] {
            if (GameObject* o = handle.Get()) o->scene().Destroy(o);
        });
    }
}

void Area::GoLeftAndScaleUp() {
    GameObject* self = &gameObject();
    engine::Vec3 s = transform().localScale();
    // Set on the transform directly, since SetScale would overwrite startScale, which the last
    // step still needs to grow back to.
    transform().SetLocalScale({s.x * 0.65f, s.y * 0.65f, 1});
    engine::Camera* cam = engine::Camera::main();
    const float cameraX = cam ? cam->transform().position().x : 0;
    // This step back is in local x, while the later move goes to the camera's world x.
    const float leftX = transform().localPosition().x - 1;
    engine::Sequence seq = Tweens::NewSequence();
    seq.SetTarget(self);
    seq.Append(Tweens::LocalMoveX(self, leftX, 0.7f).SetEase(Ease::InOutSine));
    seq.AppendInterval(0.3f);
    seq.Append(Tweens::MoveX(self, cameraX, 1.0f).SetEase(Ease::InOutSine));
    seq.Append(Tweens::Scale(self, {startScale.x, startScale.x, 1}, 0.7f));
    engine::Handle<GameObject> handle(self);
    seq.AppendCallback([handle] {
        if (GameObject* o = handle.Get()) {
            engine::Vec3 p = o->transform().localPosition();
            o->transform().SetLocalPosition({p.x, p.y, 1});
        }
    });
}

}  // namespace Qorbin
