#pragma once
// A customer at the bakery counter, with the speech prompt listing what it
// ordered (one line per product kind: the picture and the number still wanted,
// or a tick once that kind is served). Products sent by the bakery arrive here;
// each batch of arrivals, and serving the whole order, sends stars to the
// HUD's star counter.
//
// The family: BakeryCustomer (the "Bakery/CustomerObject" template),
// BakeryCustomerOrderPrompt (its prompt) and BakeryOrderPromptItem (one line,
// the "Bakery/BakeryOrderPromptItem" template). All are UI objects.

#include <string>
#include <utility>
#include <vector>

#include "bakery/bakery_product_item.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace Qorbin {

using ItemType = BakeryProductItem::ItemType;
// Quantity still wanted per kind, in the order the kinds were added.
using BakeryOrder = std::vector<std::pair<ItemType, int>>;

class BakeryOrderPromptItem : public engine::Behaviour {
public:
    engine::Handle<engine::Text> text;        // the number
    engine::Handle<engine::Image> icon;       // the product picture
    engine::Handle<engine::GameObject> tickIcon;  // shown once the kind is served
    ItemType itemType = ItemType::None;

    // The kind's picture; amount <= 0: GetCompleted, else the number shows amount.
    void SetItem(ItemType kind, int amount);
    // Hides the number and shows the tick.
    void GetCompleted();

    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent);
};

class BakeryCustomerOrderPrompt : public engine::Behaviour {
public:
    static constexpr float kLineHeight = 92;    // canvas units per line
    static constexpr float kBubbleWidth = 230;
    static constexpr float kBubblePadding = 26;  // above the first line and below the last
    static constexpr float kOffsetY = 285;       // the bubble's centre above the customer's
    static constexpr float kPortraitTop = 180;   // the portrait's top edge above the customer's centre
    // The bubble's height for an order of `lines` kinds.
    static constexpr float BubbleHeight(int lines) { return float(lines) * kLineHeight + 2 * kBubblePadding; }
    // Its centre above the customer's: a tall bubble rises to keep off the face.
    static constexpr float BubbleCentreY(int lines) {
        const float clear = kPortraitTop + 8 + BubbleHeight(lines) / 2;
        return clear > kOffsetY ? clear : kOffsetY;
    }

    std::vector<engine::Handle<BakeryOrderPromptItem>> items;  // one per ordered kind
    BakeryOrder orders;                                        // its own copy of the order
    engine::Handle<engine::GameObject> lineParent;             // where the lines go (layout)
    engine::Handle<engine::GameObject> bubble;                 // the speech bubble, sized to the lines

    // Copies `order`; one line per kind, in order, each set to its quantity.
    void SetPrompt(const BakeryOrder& order);
    // Copies each quantity and sets the line of that kind.
    void UpdateValues(const BakeryOrder& order);
};

class BakeryCustomer : public engine::Behaviour {
public:
    static constexpr int kCompletionStars = 10;
    static constexpr engine::Vec2 kPortraitSize{330, 2 * BakeryCustomerOrderPrompt::kPortraitTop};

    BakeryOrder order;
    engine::Handle<BakeryCustomerOrderPrompt> orderPrompt;
    int index = 0;
    std::string profile;                       // the portrait's resource path
    engine::Handle<engine::Image> portrait;    // shows `profile` (layout)
    int howManyOrdersWillBeCompleted = 0;      // products sent in the current batch
    int orderCounter = 0;                      // products sent and not yet arrived
    BakeryOrder onTheWay;                      // per kind, products sent and not yet arrived
    bool completionPaid = false;               // the 10 completion stars have been sent

    // Stars for a batch of n arrivals: 1 -> 1, 2 -> 3, 3 -> 5, 4 or more -> 7, else 0.
    static int StarsForBatch(int n);

    // Keeps the index, sets the portrait (ch + index + 1) and `order`, and the prompt.
    void InitializeCustomer(int index, const BakeryOrder& order);
    // More of that kind is wanted than is already on its way.
    bool NeedItem(ItemType kind) const;
    // A product of that kind is on its way (its landing takes a while: words traced
    // meanwhile must not send more than the order still lacks).
    void GetNotifiedByProducts(ItemType kind);
    // A product arrived: its line counts down (never below 0), a finished batch sends
    // its stars, the order's first completion the 10 completion stars.
    void ReceiveProduct(ItemType kind, int amount);
    // Every quantity is 0 or less.
    bool IsCompleted() const;
    // The 10 completion stars, star i after 1.0 + i x 0.1 s; once per customer.
    void CompleteCustomer();
    // One star from this customer to the star counter after `delay` seconds.
    void DelayedStarSpawn(float delay);
    // The quantity still wanted of `kind` (0 when not ordered).
    int Wanted(ItemType kind) const;
    // Products of `kind` on their way to this customer.
    int OnTheWay(ItemType kind) const;

    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace Qorbin
