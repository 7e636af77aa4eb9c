// BakeryManager, products and customers: products onto letters, deliveries,
// the customers at the counter, the move and star counters, the stars.

#include <algorithm>

#include "bakery/bakery_letter_ball.h"
#include "bakery/bakery_rewards.h"
#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "profile/constants.h"
#include "ui/ui_counter.h"
#include "ui/ui_element_animator.h"

namespace Qorbin {

namespace {
// Used for the move and, halved, for both steps of the size change in CollectReadyProductAndMatch,
// so the two end together.
constexpr float kProductFlightSeconds = 0.7f;
}

// Tops the wheel up to productAmount and leaves the letters that already carry a product alone.
// With productAmount 3 and one letter carrying, wanted is 2 and two letters are drawn from the
// rest. If fewer letters are free, the loop ends when the candidates run out.
void BakeryManager::AssignProductsToBalls() {
    if (int(ballsWithProduct.size()) >= productAmount) return;
    std::vector<BakeryLetterBall*> candidates;
    for (BakeryLetterBall* ball : letterBalls) {
        if (std::find(ballsWithProduct.begin(), ballsWithProduct.end(), ball) == ballsWithProduct.end()) {
            candidates.push_back(ball);
        }
    }
    engine::Random& random = Draws();
    const int wanted = productAmount - int(ballsWithProduct.size());
    for (int n = 0; n < wanted && !candidates.empty(); ++n) {
        const std::size_t pick = std::size_t(random.Range(0, int(candidates.size())));
        BakeryLetterBall* ball = candidates[pick];
        // Takes the first kind in enum order that is not in currentItems, so two letters do not
        // carry the same kind. With Cupcake and Macaron out, the next letter gets Coffee.
        for (int k = 0; k < BakeryProductItem::kKindCount; ++k) {
            const ItemType kind = ItemType(k);
            if (std::find(currentItems.begin(), currentItems.end(), kind) != currentItems.end()) continue;
            ball->SetItem(kind);
            currentItems.push_back(kind);
            break;
        }
        // The index still fits because the list has not changed since the draw. Taking the letter
        // out keeps a later round from drawing it again.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
        ballsWithProduct.push_back(ball);
    }
}

// Gives the kind and the letter free first, so AssignProductsToBalls can use both again, then
// sends the product to the first customer in list order who needs it. A null product changes
// nothing.
void BakeryManager::CollectReadyProductAndMatch(BakeryProductItem* product, BakeryLetterBall* letter) {
    if (!product) return;
    const ItemType kind = product->myType;
    currentItems.erase(std::remove(currentItems.begin(), currentItems.end(), kind), currentItems.end());
    ballsWithProduct.erase(std::remove(ballsWithProduct.begin(), ballsWithProduct.end(), letter),
                           ballsWithProduct.end());
    auto who = std::find_if(customers.begin(), customers.end(), [kind](const BakeryCustomer* c) {
        return c->NeedItem(kind);
    });
    engine::GameObject* object = &product->gameObject();
    // Must come before the tweens: a product that still follows its letter is put back on it every
    // frame, which would fight the flight.
    product->Release();
    if (who == customers.end()) {
        // Nobody wants it any more: it floats up and fades where its letter was.
        engine::Tweens::Move(object, object->transform().position() + engine::Vec3{0, 90, 0}, 0.5f);
        engine::Tweens::Scale(object, 0.0f, 0.5f).SetEase(engine::Ease::InBack);
        // The delay is a little longer than the 0.5 s tweens, so they finish before the object
        // goes.
        scene().Destroy(object, 0.55f);
        return;
    }
    BakeryCustomer* customer = *who;
    // The customer hears of the product twice: here as it leaves, and through ReceiveProduct when
    // it lands.
    customer->GetNotifiedByProducts(kind);
    ++productsInFlight;
    // The customer, the picture and the manager can each go away during the 0.7 s flight, for
    // example through DestroyCustomers, so the landing step looks each one up again and skips what
    // is gone.
    engine::Handle<BakeryCustomer> target = customer;
    engine::Handle<engine::GameObject> flying = object;
    engine::Handle<BakeryManager> self = this;
    // A little lift off the letter, then straight to the customer's face.
    engine::Vec3 to = customer->transform().position();
    // The goal is read once at launch; a customer who moves during the flight is not tracked.
    engine::Tweens::Move(object, to, kProductFlightSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([target, flying, self, kind] {
            if (BakeryCustomer* c = target.Get()) c->ReceiveProduct(kind, 1);
            if (engine::GameObject* o = flying.Get()) o->scene().Destroy(o);
            if (BakeryManager* b = self.Get()) {
                // Lowered before CheckLevelEnd, so the check no longer counts this product as on
                // its way. The clamp keeps a late landing from taking the count below zero.
                b->productsInFlight = std::max(0, b->productsInFlight - 1);
                b->CheckLevelEnd();
            }
        });
    // Runs beside the move: 0.35 s growing to 1.35, then 0.35 s shrinking to 0.8.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(object, 1.35f, kProductFlightSeconds * 0.5f))
        .Append(engine::Tweens::Scale(object, 0.8f, kProductFlightSeconds * 0.5f))
        .SetTarget(object);
}

// The list holds plain pointers, so it is emptied together with the destroy calls and nobody walks
// over customers that are going away.
void BakeryManager::DestroyCustomers() {
    for (BakeryCustomer* c : customers) scene().Destroy(&c->gameObject());
    customers.clear();
}

// Replaces the whole row. The number of places comes from customerPositions, not from the orders:
// with three places and two orders, the third customer gets a default BakeryOrder.
void BakeryManager::CreateCustomers() {
    DestroyCustomers();
    engine::Scene& s = scene();
    engine::GameObject* parent = customerLayer.Get() ? customerLayer.Get() : &gameObject();
    const char* path = Constants::BakeryAdresses::CustomerObject;
    for (std::size_t i = 0; i < customerPositions.size(); ++i) {
        engine::GameObject* o = s.HasTemplate(path) ? s.Instantiate(path, parent) : BakeryCustomer::Build(s, parent);
        BakeryCustomer* customer = o ? o->GetBehaviour<BakeryCustomer>() : nullptr;
        // A place that yields no customer is skipped, so the list can be shorter than
        // customerPositions. The number given to InitializeCustomer is the place, not the index in
        // the list.
        if (!customer) continue;
        customer->InitializeCustomer(int(i), i < levelOrders.size() ? levelOrders[i] : BakeryOrder{});
        if (auto* rt = o->GetBehaviour<engine::RectTransform>()) rt->SetAnchoredPosition(customerPositions[i]);
        else o->transform().SetLocalPosition({customerPositions[i].x, customerPositions[i].y, 0});
        // They step up to the counter one after another.
        o->transform().SetLocalScale(0.0f);
        // The starts are 0.15 s apart after a 0.2 s wait: 0.2, 0.35 and 0.5 s for the first three,
        // so the third is at full size after 0.9 s.
        engine::Tweens::Scale(o, 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetDelay(0.15f * float(i) + 0.2f);
        customers.push_back(customer);
    }
}

namespace {
// The counter's slide belongs to it or to the holder it sits in.
UIElementAnimator* SlideOf(UICounter* counter) {
    // The counter's own animator wins over its parent's; null when neither has one, which both
    // callers check.
    engine::GameObject& o = counter->gameObject();
    if (auto* a = o.GetBehaviour<UIElementAnimator>()) return a;
    return o.parent() ? o.parent()->GetBehaviour<UIElementAnimator>() : nullptr;
}

void SlideIn(UICounter* counter) {
    if (!counter) return;
    UIElementAnimator* animator = SlideOf(counter);
    engine::Handle<UICounter> handle = counter;
    counter->gameObject().SetActive(true);
    if (!animator) return;
    // The counter is enabled at the end of the slide rather than at its start. It is held by
    // handle because it may be gone by then.
    animator->SwipeDown().AppendCallback([handle] {
        if (UICounter* c = handle.Get()) c->SetEnabled(true);
    });
}

// The reverse order of SlideIn: disabled at once, then slid away. The object itself stays active.
void SlideOut(UICounter* counter) {
    if (!counter) return;
    UIElementAnimator* animator = SlideOf(counter);
    counter->SetEnabled(false);
    if (animator) animator->SwipeUp();
}
}  // namespace

void BakeryManager::CounterSwipeDown() {
    SlideIn(moveCounter.Get());
    SlideIn(starCounter.Get());
}

void BakeryManager::CounterSwipeUp() {
    SlideOut(moveCounter.Get());
    SlideOut(starCounter.Get());
}

UICounter* BakeryManager::GetStarCounter() const { return starCounter.Get(); }

// Takes one star off starsInFlight before looking at `active`, so a star that comes after the
// level has stopped still leaves that count, but is neither booked nor flown.
void BakeryManager::SpawnStar(engine::Vec3 from) {
    starsInFlight = std::max(0, starsInFlight - 1);
    if (!active) return;
    ++stars;  // booked as it leaves; the counter moves when it lands
    engine::Handle<UICounter> counter = starCounter;
    // The landing callback changes only the display, since `stars` is already booked. If the
    // counter goes away during the flight, no earned star is lost.
    BakeryRewards::FlyStar(scene(), productLayer.Get(), starCollectible, from,
                           counter ? &counter->gameObject() : nullptr, [counter] {
                               if (UICounter* c = counter.Get()) c->AddToCounter(1);
                           });
}

}  // namespace Qorbin
