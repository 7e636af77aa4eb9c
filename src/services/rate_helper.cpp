/*
 * Asks the player for a store review, using a ticket fetched in advance. MakeSureExists builds the
 * single helper from the template that RegisterTemplate sets up; Awake registers it and Start
 * requests the ticket, which arrives later through a callback. RequestReview spends the ticket on
 * the in-app dialog, or opens the store page when there is none.
 */
#include "services/rate_helper.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "profile/feedback_mail.h"
#include "services/singleton.h"

namespace Qorbin {

// Returns null when there is no current scene or the object lacks the behaviour, so callers must
// check the result. A half-made object is destroyed first, and the stack trace in the log shows
// who asked.
RateHelper* RateHelper::MakeSureExists() {
    if (RateHelper* helper = inst_.Get()) return helper;
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* object = scene ? scene->Instantiate(kResourcePath) : nullptr;
    RateHelper* helper = object ? object->GetBehaviour<RateHelper>() : nullptr;
    if (!helper) {
        engine::Log::Error(std::string("RateHelper: could not be made from ") + kResourcePath + "\n" +
                           Util::StackTrace());
        if (object) scene->Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    return helper;
}

void RateHelper::Awake() {
    // The first helper keeps the registration and a later one removes itself. The flag makes Start
    // do nothing if it still runs on the duplicate, so no second ticket is requested.
    if (RateHelper* first = inst_.Get(); first && first != this) {
        duplicate_ = true;
        engine::Log::Warning("RateHelper: a second helper; its object \"" + gameObject().name() + "\" is destroyed");
        scene().Destroy(&gameObject());
        return;
    }
    inst_ = this;
}

void RateHelper::Start() {
    if (duplicate_) return;
    engine::Log::Info("### Rate Start");
    if (!playReviewInfo && !initialized) PrepareInAppReview();
}

void RateHelper::OnDestroy() {
    // A destroyed duplicate must leave the first helper's registration alone.
    if (inst_.Get() == this) inst_.Reset();
}

void RateHelper::PrepareInAppReview() {
    reviewManager = std::make_unique<StoreReview>();
    engine::Log::Info("### Rate 0.Enter to LeaveInAppReview");
    // The store answers later, so the callback holds a handle instead of `this`.
    engine::Handle<RateHelper> self(this);
    reviewManager->RequestReviewFlow([self](StoreReview::ErrorCode error, std::optional<StoreReview::ReviewInfo> ticket) {
        RateHelper* helper = self.Get();
        if (!helper) return;  // gone before the store answered
        engine::Log::Info("### Rate 1.requestflowoperation received");
        // Success without a ticket counts as a failure and is logged as InvalidTicket. After
        // either kind of failure playReviewInfo stays empty, which later sends the player to the
        // store page.
        if (error != StoreReview::ErrorCode::NoError || !ticket) {
            engine::Log::Error(std::string("### Rate In App review could not open because of this error in phase 1 :\n ") +
                               StoreReview::ErrorName(error == StoreReview::ErrorCode::NoError
                                                          ? StoreReview::ErrorCode::InvalidTicket
                                                          : error));
            return;
        }
        engine::Log::Info("### Rate 2.requestFlowOperation completed without error");
        helper->playReviewInfo = std::move(ticket);
    });
}

void RateHelper::RequestReview() { ShowInAppReview(); }

void RateHelper::ShowInAppReview() {
    if (!reviewManager) reviewManager = std::make_unique<StoreReview>();
    engine::Log::Info(std::string("### Rate 3.launchFlowOperation received: playReviewInfo null?") +
                      (playReviewInfo ? "False" : "True"));
    // No ticket means the request is still pending, has failed, or its ticket was already spent. A
    // second tap after a launch therefore opens the store page.
    if (!playReviewInfo) {
        LeaveReviewInStore();
        return;
    }
    // A ticket serves one launch: taken now, so a second tap cannot reuse it.
    StoreReview::ReviewInfo ticket = std::move(*playReviewInfo);
    // Moving the value out leaves the optional engaged, so without the reset the check above would
    // still see a ticket.
    playReviewInfo.reset();
    // The callback captures nothing and so stays valid if the helper is destroyed while the dialog
    // is open. A failure here is only logged; the store page is not opened in its place.
    reviewManager->LaunchReviewFlow(ticket, [](StoreReview::ErrorCode error) {
        engine::Log::Info("### Rate 3.launchFlowOperation received");
        if (error != StoreReview::ErrorCode::NoError) {
            engine::Log::Error(std::string("### Rate In App review could not open because of this error in phase 2 :\n ") +
                               StoreReview::ErrorName(error));
            return;
        }
        engine::Log::Info("### Rate 4.launchFlowOperation completed without error");
    });
}

void RateHelper::LeaveReviewInStore() { FeedbackMail::OpenStorePage(); }

void RateHelper::RegisterTemplate(engine::Scene& scene) {
    // The factory must add the behaviour itself, because MakeSureExists looks for it on the new
    // object and treats its absence as a failure.
    scene.RegisterTemplate(kResourcePath, [](engine::Scene& s, engine::GameObject* parent) {
        engine::GameObject* object = s.CreateObject("RateHelper", parent);
        object->AddBehaviour<RateHelper>();
        return object;
    });
}

}  // namespace Qorbin
