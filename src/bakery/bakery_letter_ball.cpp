/*
 * Attaches a pastry product to a wheel letter and passes it on when the letter is used in a word.
 * SetItem makes the product follow the ball; OnSuccess hands it to the manager and lets go of it;
 * OnDestroy takes along one that was not handed over. Whether myItem is set decides who disposes
 * of the product.
 */
#include "bakery/bakery_letter_ball.h"

#include "bakery/bakery_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "profile/constants.h"

namespace Qorbin {

engine::GameObject* BakeryLetterBall::Build(engine::Scene& scene, engine::GameObject* parent) {
    return LetterBall::Build(scene, parent, [](engine::GameObject& o) -> LetterBall* {
        return o.AddBehaviour<BakeryLetterBall>();
    });
}

void BakeryLetterBall::Initialize(engine::GameObject* parent, engine::Vec3 position, const std::string& newLetter) {
    LetterBall::Initialize(parent, position, newLetter);
    if (BakeryManager* bakery = BakeryManager::instance()) bakery->AddToLetterBalls(this);
    // Set after the base call, so this value stands whatever the base left there; a wheelScale of
    // 0.5 gives 0.45.
    startScale = engine::Vec3{0.9f, 0.9f, 0.9f} * wheelScale;
}

void BakeryLetterBall::OnStart() {
    LetterBall::OnStart();
    startScale = engine::Vec3{0.9f, 0.9f, 0.9f} * wheelScale;
}

void BakeryLetterBall::SetItem(BakeryProductItem::ItemType kind) {
    // A ball that already has a product keeps that object, and only its kind changes below.
    if (!myItem) {
        BakeryManager* bakery = BakeryManager::instance();
        engine::GameObject* layer = bakery ? bakery->productLayer.Get() : nullptr;
        engine::Scene& s = scene();
        const char* path = Constants::BakeryAdresses::ProductItem;
        engine::GameObject* o = s.HasTemplate(path) ? s.Instantiate(path, layer) : BakeryProductItem::Build(s, layer);
        myItem = o ? o->GetBehaviour<BakeryProductItem>() : nullptr;
    }
    if (BakeryProductItem* item = myItem.Get()) {
        item->Set(kind);
        item->followOffset = {0.4f, 0.5f, 0.3f};
        item->Follow(&gameObject());
    }
}

void BakeryLetterBall::OnSuccess() {
    LetterBall::OnSuccess();
    BakeryManager* bakery = BakeryManager::instance();
    if (BakeryProductItem* item = myItem.Get(); item && item->myType != BakeryProductItem::ItemType::None) {
        // Delivery runs while the ball still holds the product; Release and Reset follow.
        if (bakery) bakery->CollectReadyProductAndMatch(item, this);
        // The product outlives the letter from here on.
        item->Release();
        // With the handle empty, OnDestroy cannot destroy a product still flying to its customer.
        myItem.Reset();
    }
    if (bakery) bakery->AddLetterBallToBeCleared(this);
}

void BakeryLetterBall::OnDestroy() {
    // A letter cleared with its product (a restart, leaving the level) takes the product along.
    if (BakeryProductItem* item = myItem.Get()) item->scene().Destroy(&item->gameObject());
    // Existing() stays quiet when the manager is already gone, as it may be during teardown.
    if (BakeryManager* bakery = BakeryManager::Existing()) bakery->ForgetLetterBall(this);
}

}  // namespace Qorbin
