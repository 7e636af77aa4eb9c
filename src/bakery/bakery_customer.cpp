/*
 * Takes a bakery customer from order to payment and draws the prompt that shows the order.
 * InitializeCustomer stores the order and has the prompt lay out its lines. After that a product
 * takes two calls, GetNotifiedByProducts when it is on its way and ReceiveProduct when it lands,
 * and the counters they share join products in flight together into one batch. The batch pays
 * stars when its last product lands; an order with nothing left to deliver pays a further set,
 * once.
 */
#include "bakery/bakery_customer.h"

#include <algorithm>

#include "bakery/bakery_manager.h"
#include "bakery/bakery_rewards.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "profile/constants.h"
#include "ui/palette.h"

namespace Qorbin {

using engine::GameObject;
using engine::RectTransform;

namespace {
constexpr float kBubbleWidth = BakeryCustomerOrderPrompt::kBubbleWidth;

// A UI object centred on its parent.
constexpr auto Box = &RectTransform::CreateCentred;

engine::Image* Picture(RectTransform* rt, const std::string& sprite) {
    auto* image = rt->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}
}  // namespace

// ---- one line of the prompt ----

void BakeryOrderPromptItem::SetItem(ItemType kind, int amount) {
    itemType = kind;
    if (engine::Image* i = icon.Get()) i->SetSprite(BakeryProductItem::SpritePath(kind));
    // Zero or less means done: the number gives way to the tick. A positive amount reverses that,
    // so a line can be set again either way.
    if (amount <= 0) {
        GetCompleted();
        return;
    }
    if (engine::Text* t = text.Get()) {
        t->gameObject().SetActive(true);
        t->SetText(std::to_string(amount));
    }
    if (GameObject* tick = tickIcon.Get()) tick->SetActive(false);
}

void BakeryOrderPromptItem::GetCompleted() {
    if (engine::Text* t = text.Get()) t->gameObject().SetActive(false);
    if (GameObject* tick = tickIcon.Get()) tick->SetActive(true);
}

GameObject* BakeryOrderPromptItem::Build(engine::Scene& s, GameObject* parent) {
    RectTransform* root = Box(s, "BakeryOrderPromptItem", parent, {0, 0}, {kBubbleWidth - 20, 88});
    auto* line = root->gameObject().AddBehaviour<BakeryOrderPromptItem>();
    line->icon = Picture(Box(s, "icon", &root->gameObject(), {-48, 0}, {84, 84}), "");
    RectTransform* number = Box(s, "amount", &root->gameObject(), {52, 2}, {110, 84});
    auto* text = number->gameObject().AddBehaviour<engine::Text>();
    text->fontSize = 58;
    text->hAlign = engine::HAlign::Center;
    text->vAlign = engine::VAlign::Middle;
    text->SetFont("Fonts/Quicksand-Bold");
    text->SetColor(Palette::kChocolate);
    line->text = text;
    RectTransform* tick = Box(s, "tickIcon", &root->gameObject(), {52, 0}, {70, 70});
    Picture(tick, "Sprites/Bakery/tick");
    tick->gameObject().SetActive(false);
    line->tickIcon = &tick->gameObject();
    return &root->gameObject();
}

// ---- the prompt ----

void BakeryCustomerOrderPrompt::SetPrompt(const BakeryOrder& order) {
    orders = order;
    GameObject* parent = lineParent.Get() ? lineParent.Get() : &gameObject();
    engine::Scene& s = scene();
    const char* path = Constants::BakeryAdresses::OrderPromptItem;
    const int count = int(order.size());
    for (int i = 0; i < count; ++i) {
        GameObject* o = s.HasTemplate(path) ? s.Instantiate(path, parent) : BakeryOrderPromptItem::Build(s, parent);
        auto* line = o ? o->GetBehaviour<BakeryOrderPromptItem>() : nullptr;
        if (!line) continue;
        // Top to bottom, centred in the bubble.
        if (auto* rt = o->GetBehaviour<RectTransform>()) {
            // Lines are spread around the middle: three get +1, 0 and -1 times kLineHeight, two
            // get +0.5 and -0.5.
            rt->SetAnchoredPosition({0, (float(count - 1) * 0.5f - float(i)) * kLineHeight});
        }
        items.push_back(line);
        line->SetItem(order[std::size_t(i)].first, order[std::size_t(i)].second);
    }
    if (GameObject* b = bubble.Get()) {
        b->SetActive(count > 0);
        if (auto* rt = b->GetBehaviour<RectTransform>()) {
            rt->SetSizeDelta({kBubbleWidth, BubbleHeight(count)});
        }
    }
    if (auto* rt = gameObject().GetBehaviour<RectTransform>()) rt->SetAnchoredPosition({0, BubbleCentreY(count)});
}

// Matches by kind, not by position, since a line that could not be created is missing from items.
// A kind without a line is passed over; none is added.
void BakeryCustomerOrderPrompt::UpdateValues(const BakeryOrder& order) {
    for (const auto& [kind, amount] : order) {
        for (auto& entry : orders) {
            if (entry.first == kind) entry.second = amount;
        }
        for (auto& handle : items) {
            if (BakeryOrderPromptItem* line = handle.Get(); line && line->itemType == kind) line->SetItem(kind, amount);
        }
    }
}

// ---- the customer ----

int BakeryCustomer::StarsForBatch(int n) {
    // Gives 2n - 1 stars up to four products, then stays flat: 1, 3, 5, 7, and 7 again for five or
    // more. Two products in one batch pay 3, but 1 each when sent separately.
    if (n <= 0) return 0;
    if (n == 1) return 1;
    if (n == 2) return 3;
    if (n == 3) return 5;
    return 7;
}

void BakeryCustomer::InitializeCustomer(int newIndex, const BakeryOrder& newOrder) {
    index = newIndex;
    // The index counts from 0 and the portraits from 1, so index 0 loads ch1.
    profile = std::string(Constants::BakeryAdresses::CustomerPortraits) + "ch" + std::to_string(index + 1);
    if (engine::Image* p = portrait.Get()) p->SetSprite(profile);
    order = newOrder;
    if (BakeryCustomerOrderPrompt* prompt = orderPrompt.Get()) prompt->SetPrompt(order);
}

// Products in flight count as delivered: wanting 3 with 2 on the way leaves 1 to send, with 3 on
// the way none. A landing lowers both numbers, so the difference holds.
bool BakeryCustomer::NeedItem(ItemType kind) const { return Wanted(kind) - OnTheWay(kind) > 0; }

int BakeryCustomer::Wanted(ItemType kind) const {
    for (const auto& [k, amount] : order) {
        if (k == kind) return amount;
    }
    return 0;
}

int BakeryCustomer::OnTheWay(ItemType kind) const {
    for (const auto& [k, amount] : onTheWay) {
        if (k == kind) return amount;
    }
    return 0;
}

// One call stands for one product. The kind's entry is made at its first call and stays in the
// list, at zero, after the products have landed.
void BakeryCustomer::GetNotifiedByProducts(ItemType kind) {
    ++howManyOrdersWillBeCompleted;
    ++orderCounter;
    for (auto& [k, amount] : onTheWay) {
        if (k == kind) {
            ++amount;
            return;
        }
    }
    onTheWay.push_back({kind, 1});
}

void BakeryCustomer::ReceiveProduct(ItemType kind, int amount) {
    for (auto& [k, flying] : onTheWay) {
        if (k == kind) flying = std::max(0, flying - amount);
    }
    int left = 0;
    for (auto& [k, quantity] : order) {
        if (k != kind) continue;
        quantity = std::max(0, quantity - amount);
        left = quantity;
    }
    if (BakeryCustomerOrderPrompt* prompt = orderPrompt.Get()) prompt->UpdateValues(order);
    // A little hop: the customer got something.
    GameObject* self = &gameObject();
    // Finishing a running hop first brings the scale back to rest; a punch started halfway would
    // take the swollen scale as its base. SetTarget lets this line find the hop next time.
    engine::Tweens::CompleteTweensOf(self);
    engine::Tweens::PunchScale(self, {0.08f, 0.08f, 0}, 0.3f, 6, 0.5f).SetTarget(self);

    // This counts calls, not amounts, so each notification needs its own ReceiveProduct. Products
    // sent before the counter is back at zero join the batch: three take it 3, 2, 1, 0 and pay 5
    // stars, delayed 0 to 0.4 seconds. A landing without notification makes a batch of 0 and pays
    // nothing.
    if (--orderCounter <= 0) {
        orderCounter = 0;
        const int n = howManyOrdersWillBeCompleted;
        howManyOrdersWillBeCompleted = 0;
        const int stars = StarsForBatch(n);
        for (int i = 0; i < stars; ++i) DelayedStarSpawn(float(i) * 0.1f);
    }
    if (left <= 0 && IsCompleted()) CompleteCustomer();
}

bool BakeryCustomer::IsCompleted() const {
    return std::all_of(order.begin(), order.end(), [](const auto& entry) { return entry.second <= 0; });
}

void BakeryCustomer::CompleteCustomer() {
    // A product landing after the order is complete gets here again, and the flag stops a second
    // payment.
    if (completionPaid) return;
    completionPaid = true;
    // Starting at 1 second keeps these behind the batch stars of the same landing, the last of
    // which leaves at 0.6 at the latest.
    for (int i = 0; i < kCompletionStars; ++i) DelayedStarSpawn(1.0f + float(i) * 0.1f);
}

void BakeryCustomer::DelayedStarSpawn(float delay) {
    BakeryManager* bakery = BakeryManager::instance();
    if (!bakery) return;
    // Announced before the delay, so the bakery hears of the star while it is still pending.
    bakery->StarOnItsWay();
    // The delayed call is tied to the bakery, not the customer, because CompleteTweensOf in
    // ReceiveProduct would otherwise reach stars still waiting. If the handle gives no customer by
    // then, the star still spawns, from the zero position.
    engine::Handle<BakeryCustomer> self = this;
    engine::Tweens::DelayedCall(delay, [self] {
        BakeryManager* b = BakeryManager::instance();
        BakeryCustomer* c = self.Get();
        if (!b) return;
        // The star leaves from the customer's face.
        engine::Vec3 from = c ? c->transform().position() : engine::Vec3{};
        b->SpawnStar(from);
    }).SetTarget(&bakery->gameObject());
}

GameObject* BakeryCustomer::Build(engine::Scene& s, GameObject* parent) {
    RectTransform* root = Box(s, "CustomerObject", parent, {0, 0}, kPortraitSize);
    auto* customer = root->gameObject().AddBehaviour<BakeryCustomer>();
    customer->portrait = Picture(Box(s, "portrait", &root->gameObject(), {0, 0}, kPortraitSize), "");

    RectTransform* promptRoot =
        Box(s, "orderPrompt", &root->gameObject(), {0, BakeryCustomerOrderPrompt::kOffsetY}, {kBubbleWidth, 200});
    RectTransform* bubble = Box(s, "bubble", &promptRoot->gameObject(), {0, 0}, {kBubbleWidth, 200});
    auto* bubbleImage = bubble->gameObject().AddBehaviour<engine::Image>();
    bubbleImage->SetSprite("Sprites/Bakery/order_bubble");
    // Slicing with a border of 40 keeps the corners in shape while SetPrompt changes the bubble's
    // height with the number of lines.
    bubbleImage->type = engine::Image::Type::Sliced;
    bubbleImage->border = {40, 40, 40, 40};
    bubbleImage->raycastTarget = false;
    auto* prompt = promptRoot->gameObject().AddBehaviour<BakeryCustomerOrderPrompt>();
    prompt->bubble = &bubble->gameObject();
    prompt->lineParent = &bubble->gameObject();
    customer->orderPrompt = prompt;
    return &root->gameObject();
}

}  // namespace Qorbin
