#pragma once
// RateHelper: the store review behind the rate-us popup, in two phases.
// Phase 1 (at start, or PrepareInAppReview) asks the store for a review ticket
// and keeps it; phase 2 (the player agreed to rate) launches the review flow
// with that ticket, used once, or opens the game's store page when there is
// none (the store answered an error, or has not answered yet).
//
// One per app run: made from the resource "Systems/RateHelper" when first
// needed (MakeSureExists); a second one destroys its own object at once.
//
//   RateHelper::MakeSureExists()->ShowInAppReview();

#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "services/store_review.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class RateHelper : public engine::Behaviour {
public:
    // The resource the helper is made from.
    static constexpr const char* kResourcePath = "Systems/RateHelper";

    // The recorded helper, or null (no scene search: it lives outside the scene file).
    static RateHelper* instance() { return inst_.Get(); }
    // The helper, made from kResourcePath in the current scene when there is none;
    // null (logged) when that fails.
    static RateHelper* MakeSureExists();

    bool initialized = false;                                  // never set: phase 1 runs at every start
    std::optional<StoreReview::ReviewInfo> playReviewInfo;     // the ticket of phase 1, until used
    std::unique_ptr<StoreReview> reviewManager;                // the review service's client

    // Phase 1: a new client asks for a ticket and keeps it when one comes.
    void PrepareInAppReview();
    // Phase 2 (both names): the review flow with the ticket, else the store page.
    void RequestReview();
    void ShowInAppReview();
    // Opens the game's store page with the system's URL opener.
    void LeaveReviewInStore();

    static void RegisterTemplate(engine::Scene& scene);

protected:
    void Awake() override;
    // "### Rate Start", then phase 1 unless a ticket is already kept.
    void Start() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<RateHelper> inst_;
    bool duplicate_ = false;  // a second helper, going away at the end of this frame
};

}  // namespace Qorbin
