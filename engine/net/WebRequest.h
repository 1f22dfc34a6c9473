#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// One HTTP GET run by libcurl on the web worker thread. The main thread keeps the returned
// request and polls it once per frame (or from a routine), so a slow or silent server never
// holds up a frame:
//
//   auto request = engine::WebRequest::Get(url, 6);
//   while (!request->IsDone()) co_await engine::RealSeconds{0.1f};
//   if (request->GetState() == engine::WebRequest::State::Done) Use(request->Text());
//
// The address may carry secrets in its query: the web layer never writes it to the log.
class WebRequest {
public:
    enum class State {
        InProgress,  // queued or transferring
        Done,        // an answer arrived (any HTTP status; see ResponseCode)
        Failed,      // no usable answer: no connection, a broken transfer, an oversized body
        TimedOut,    // the time-out passed before the answer was complete
        Cancelled,   // Cancel was called first
    };
    // Larger answers are refused rather than buffered.
    static constexpr size_t kMaxBodyBytes = size_t{1} << 20;

    // Starts the request at once. `timeoutSeconds` bounds the whole transfer, connecting
    // included; zero or less means none.
    static std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds);

    WebRequest(std::string url, double timeoutSeconds);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    State GetState() const { return state_.load(std::memory_order_acquire); }
    bool IsDone() const { return GetState() != State::InProgress; }
    // The HTTP status of the answer; 0 while in progress and when none arrived.
    long ResponseCode() const;
    // The answer's body; empty until Done (and for every other ending).
    const std::string& Text() const;
    // What went wrong, for Failed, TimedOut and Cancelled; empty otherwise.
    const std::string& Error() const;
    double TimeoutSeconds() const { return timeoutSeconds_; }

    // Ends the request now as Cancelled; the worker drops the transfer soon after. Nothing
    // happens when the request has already ended.
    void Cancel();

    static const char* StateName(State state);

private:
    friend class WebWorker;

    // Called by the worker, once: publishes the result unless the request was cancelled.
    void Finish(State state, long responseCode, std::string text, std::string error);
    bool CancelRequested() const { return cancelRequested_.load(std::memory_order_acquire); }

    const std::string url_;
    const double timeoutSeconds_;
    std::atomic<State> state_{State::InProgress};
    std::atomic<bool> cancelRequested_{false};
    // Written once under the mutex just before the state leaves InProgress, read-only after.
    std::mutex finishMutex_;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
};

}  // namespace engine
