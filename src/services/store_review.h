#pragma once
// The store's in-app review service as the rating uses it: ask for a review
// ticket, then launch the review flow with it. Both answer through a callback,
// possibly later (on the main thread). The answering side is a backend; this
// build has no store binding, so the default backend answers every request at
// once with ServiceNotAvailable, and the rating opens the store page instead.
//
//   StoreReview review;
//   review.RequestReviewFlow([](StoreReview::ErrorCode e, std::optional<StoreReview::ReviewInfo> t) { ... });

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Qorbin {

class StoreReview {
public:
    enum class ErrorCode { NoError, ServiceNotAvailable, RequestFailed, LaunchFailed, InvalidTicket };
    // The code's name as the log shows it ("ServiceNotAvailable").
    static const char* ErrorName(ErrorCode code);

    // A review ticket: good for one launch of the review flow.
    struct ReviewInfo {
        std::string id;
    };
    // A ticket request's answer: NoError with a ticket, or an error without one.
    using TicketAnswer = std::function<void(ErrorCode, std::optional<ReviewInfo>)>;
    // A launch's answer.
    using LaunchAnswer = std::function<void(ErrorCode)>;

    // What answers the requests: a store binding, a test's fake, or none.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void RequestReviewFlow(TicketAnswer answer) = 0;
        virtual void LaunchReviewFlow(const ReviewInfo& ticket, LaunchAnswer answer) = 0;
    };
    // The process-wide backend new clients take (null: back to "not available").
    static void SetBackend(std::shared_ptr<Backend> backend);

    StoreReview();

    // Asks for a ticket; `answer` runs once.
    void RequestReviewFlow(TicketAnswer answer);
    // Launches the review flow with `ticket`; `answer` runs once.
    void LaunchReviewFlow(const ReviewInfo& ticket, LaunchAnswer answer);

private:
    std::shared_ptr<Backend> backend_;  // kept for the client's life, so answers in flight have it
};

}  // namespace Qorbin
