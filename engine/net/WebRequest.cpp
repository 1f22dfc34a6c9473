/*
 * Holds one request's outcome, shared by the caller and the worker it is submitted to. Finish and
 * Cancel compete under one mutex, and the first to find the state InProgress settles the result
 * for good. Until IsDone holds, the getters return 0 or an empty string.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/WebWorker.h"

namespace engine {

namespace {
// Gives Text and Error something to return by reference before the result is ready.
const std::string kEmpty;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, double timeoutSeconds) {
    auto request = std::make_shared<WebRequest>(std::move(url), timeoutSeconds);
    WebWorker::Instance().Submit(request);
    return request;
}

WebRequest::WebRequest(std::string url, double timeoutSeconds)
    : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

long WebRequest::ResponseCode() const {
    return IsDone() ? responseCode_ : 0;
}

const std::string& WebRequest::Text() const {
    return IsDone() ? text_ : kEmpty;
}

const std::string& WebRequest::Error() const {
    return IsDone() ? error_ : kEmpty;
}

void WebRequest::Cancel() {
    {
        std::lock_guard lock(finishMutex_);
        // Cancelling a settled request keeps its result and wakes nobody.
        if (GetState() != State::InProgress) return;
        error_ = "cancelled";
        state_.store(State::Cancelled, std::memory_order_release);
    }
    // Set before Wake, so the flag is already up when the worker is roused.
    cancelRequested_.store(true, std::memory_order_release);
    // A request dropped after its context ended has no worker left to tell.
    if (Context::Exists())
        if (auto* worker = Context::Current().Find<WebWorker>()) worker->Wake();
}

void WebRequest::Finish(State state, long responseCode, std::string text, std::string error) {
    std::lock_guard lock(finishMutex_);
    // A result that arrives after Cancel is dropped here.
    if (GetState() != State::InProgress) return;
    responseCode_ = responseCode;
    text_ = std::move(text);
    error_ = std::move(error);
    // Stored last with release order, so a thread that acquires the new state also sees the fields
    // written above.
    state_.store(state, std::memory_order_release);
}

const char* WebRequest::StateName(State state) {
    switch (state) {
        case State::InProgress:
            return "InProgress";
        case State::Done:
            return "Done";
        case State::Failed:
            return "Failed";
        case State::TimedOut:
            return "TimedOut";
        case State::Cancelled:
            return "Cancelled";
    }
    return "?";
}

}  // namespace engine
