#pragma once
// A pastry product: the picture that rides on a bakery letter and flies to the
// customer who ordered it. It is a UI object (so it draws over the wheel and the
// customers); while it rides on a letter it follows that letter's place on the
// screen every frame.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace Qorbin {

class BakeryCustomer;

class BakeryProductItem : public engine::Behaviour {
public:
    enum class ItemType : int { Cupcake = 0, Coffee = 1, Macaron = 2, ChocolateCookie = 3, None = 4 };
    static constexpr int kKindCount = 4;

    // "Cupcake", "Coffee", "Macaron", "ChocolateCookie", "None".
    static const char* KindName(ItemType kind);
    // The kind's product picture: "Bakery/BakeryProductSprites/" + its name.
    static std::string SpritePath(ItemType kind);

    // ---- state ----
    ItemType myType = ItemType::None;
    engine::Handle<engine::Image> image;             // the picture (layout)
    engine::Handle<engine::GameObject> followed;     // the letter it rides on; empty once released
    engine::Vec3 followOffset{0.4f, 0.5f, 0.3f};     // from the letter's centre, in the letter's own units

    // myType = kind, then SetSprite.
    void Set(ItemType kind);
    // The picture becomes the kind's product picture.
    void SetSprite();
    // Does nothing (the bakery flies the product itself).
    void SendToCustomer(BakeryCustomer* customer);
    // Rides on `letter` from now on (its screen place, each frame).
    void Follow(engine::GameObject* letter);
    // Stops following; it stays where it is.
    void Release();

    // The "Bakery/BakeryProductItem" template: a 96-unit picture with this behaviour.
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent);

protected:
    void LateUpdate() override;
};

}  // namespace Qorbin
