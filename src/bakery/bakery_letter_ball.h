#pragma once
// A letter of the bakery wheel: a LetterBall that may carry a pastry product.
// Used in a correct word it delivers its product and asks to be replaced.

#include "bakery/bakery_product_item.h"
#include "puzzle/letter_ball.h"

namespace Qorbin {

class BakeryLetterBall : public LetterBall {
public:
    engine::Handle<BakeryProductItem> myItem;  // the product it carries, or none

    // The "BakeryLetterBall" template: the standard ball with this behaviour.
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent);

    // The letter's own set-up, then it joins the bakery's letters at a start scale of 0.9.
    void Initialize(engine::GameObject* parent, engine::Vec3 position, const std::string& letter) override;
    // Carries a product of `kind` from now on (made from "Bakery/BakeryProductItem" when it has none).
    void SetItem(BakeryProductItem::ItemType kind);
    // Used in a correct word: unselected, its product delivered, recorded for replacement.
    void OnSuccess() override;

    // The ball's own start, then the bakery's start scale of 0.9.
    void OnStart() override;

protected:
    void OnDestroy() override;
};

}  // namespace Qorbin
