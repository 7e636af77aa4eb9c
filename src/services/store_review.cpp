/*
 * Forwards review requests to a process-wide backend, which refuses them all until SetBackend
 * installs another. Each client takes the current backend when it is constructed and sends both
 * phases to that one.
 */
#include "services/store_review.h"

#include <utility>

namespace Qorbin {
namespace {

// No store on this device: neither a ticket nor a flow.
class NoStore : public StoreReview::Backend {
public:
    void RequestReviewFlow(StoreReview::TicketAnswer answer) override {
        // Answers before the call returns, so a caller's state must be ready before it asks. An
        // empty callback is skipped.
        if (answer) answer(StoreReview::ErrorCode::ServiceNotAvailable, std::nullopt);
    }
    void LaunchReviewFlow(const StoreReview::ReviewInfo&, StoreReview::LaunchAnswer answer) override {
        if (answer) answer(StoreReview::ErrorCode::ServiceNotAvailable);
    }
};

std::shared_ptr<StoreReview::Backend>& CurrentBackend() {
    // Made on first use, so it exists however early a client or SetBackend needs it.
    static std::shared_ptr<StoreReview::Backend> backend = std::make_shared<NoStore>();
    return backend;
}

}  // namespace

const char* StoreReview::ErrorName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoError: return "NoError";
        case ErrorCode::ServiceNotAvailable: return "ServiceNotAvailable";
        case ErrorCode::RequestFailed: return "RequestFailed";
        case ErrorCode::LaunchFailed: return "LaunchFailed";
        case ErrorCode::InvalidTicket: return "InvalidTicket";
    }
    return "Unknown";
}

void StoreReview::SetBackend(std::shared_ptr<Backend> backend) {
    // Affects only clients constructed afterwards; existing ones hold on to the backend they took.
    CurrentBackend() = backend ? std::move(backend) : std::make_shared<NoStore>();
}

StoreReview::StoreReview() : backend_(CurrentBackend()) {}

void StoreReview::RequestReviewFlow(TicketAnswer answer) { backend_->RequestReviewFlow(std::move(answer)); }

void StoreReview::LaunchReviewFlow(const ReviewInfo& ticket, LaunchAnswer answer) {
    backend_->LaunchReviewFlow(ticket, std::move(answer));
}

}  // namespace Qorbin
