#pragma once
// Creme: the squish-in of an image (a dollop of cream landing). The image gets a
// fresh instance of the squish material, whose "_SquishFade" pulses twice; the
// material's effect widens the picture by _SquishStretch percent and flattens it
// by _SquishSquish percent (about its bottom middle), both times the fade.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace Qorbin {

class Creme : public engine::Behaviour {
public:
    static constexpr const char* kFade = "_SquishFade";
    static constexpr const char* kStretch = "_SquishStretch";
    static constexpr const char* kSquish = "_SquishSquish";

    engine::Handle<engine::Image> image;                  // null: the Image on this object
    std::shared_ptr<engine::Material> squishMat = SquishMaterial();  // the template
    std::shared_ptr<engine::Material> currentMat;         // the instance on the image

    // The squish material: fade 0, stretch 30, squish 40 (the first, big landing), with the effect.
    static std::shared_ptr<engine::Material> SquishMaterial();

    // Puts a new instance of squishMat on the image and plays: fade 0 -> 1 in
    // 0.25 s, 1 -> 0 in 0.2 s; stretch 20 and squish 30; fade 0 -> 0.5 in
    // 0.18 s, 0.5 -> 0 in 0.15 s. Inert without an image or a material.
    engine::Sequence Appear();

protected:
    void OnDestroy() override { sequence_.Kill(); }

private:
    engine::Sequence sequence_;
};

}  // namespace Qorbin
