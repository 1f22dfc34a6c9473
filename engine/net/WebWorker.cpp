/*
 * Runs web requests on one background thread, started by the first Submit. The calling side only
 * touches the queue and the stop flag, both under the mutex, and then wakes the loop; the libcurl
 * transfers belong to Run alone. Each pass of Run takes the queue, turns its requests into
 * transfers, drops cancelled ones, lets libcurl work, reports finished ones through Finish and
 * sleeps in the poll. On destruction the thread ends whatever is left as Cancelled and is joined
 * before the libcurl handles go.
 */
#include "engine/net/WebWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/net/WebRequest.h"

namespace engine {

namespace {

// How long the loop sleeps when nothing wakes it: new requests and cancellations wake it at
// once, so this only paces the transfers' own time-outs.
constexpr int kIdlePollMs = 1000;
// Upper limit on the sleep while transfers run; socket activity or a wake-up ends the poll sooner.
constexpr int kBusyPollMs = 50;

// libcurl keeps raw pointers to this struct and to its error buffer, so each one lives behind a
// unique_ptr and stays put when the list of active transfers grows or shrinks.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Called by libcurl for each chunk of the body. The size is tested before appending, so the buffer
// never passes 1048576 bytes; a body of exactly that size is still accepted.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > WebRequest::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // anything but `bytes` makes libcurl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::string TooLargeMessage() {
    return "the answer is larger than " + std::to_string(WebRequest::kMaxBodyBytes) + " bytes";
}

// %g drops trailing zeros: 6.0 gives "within 6 s" and 0.5 gives "within 0.5 s".
std::string TimeoutMessage(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "no complete answer within %g s", seconds);
    return text;
}

}  // namespace

// The mutex guards the queue and the stop flag. The multi handle is not guarded: Start sets it
// before the thread exists, and it is cleaned up only after the join.
struct WebWorker::Shared {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<WebRequest>> queue;
    bool stop = false;
};

WebWorker::WebWorker() : shared_(std::make_unique<Shared>()) {}

void WebWorker::Start() {
    // A context that never asks the web (most tests) starts no thread and no libcurl.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    shared_->multi = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
    if (!shared_->multi) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    // The flag is set before the wake-up, so the loop finds it on its next pass. The join must
    // precede the cleanup because Run uses the multi handle until it returns.
    Wake();
    if (thread_.joinable()) thread_.join();
    curl_multi_cleanup(shared_->multi);
    curl_global_cleanup();
}

void WebWorker::Submit(std::shared_ptr<WebRequest> request) {
    // The handle is tested without the lock, so submissions have to come from one thread.
    if (!shared_->multi) Start();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(std::move(request));
    }
    Wake();
}

void WebWorker::Wake() {
    // libcurl allows this call from another thread. A wake-up sent while the loop is not polling
    // makes its next poll return at once, so a request queued just after the swap does not wait.
    if (shared_->multi) curl_multi_wakeup(shared_->multi);
}

void WebWorker::Run() {
    CURLM* multi = shared_->multi;
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<std::shared_ptr<WebRequest>> incoming;

    // The easy handle has to leave the multi handle before it is freed. Erasing shifts the later
    // transfers down by one, which is why the cancellation loop runs from the back.
    auto drop = [&](size_t index) {
        curl_multi_remove_handle(multi, active[index]->easy);
        curl_easy_cleanup(active[index]->easy);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    };

    for (;;) {
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->stop) break;
            // Swapping keeps the lock short: the transfers are set up without holding up Submit.
            incoming.swap(shared_->queue);
        }
        for (auto& request : incoming) {
            if (request->CancelRequested()) continue;
            auto transfer = std::make_unique<Transfer>();
            transfer->request = std::move(request);
            CURL* easy = curl_easy_init();
            if (!easy || !multi) {
                transfer->request->Finish(WebRequest::State::Failed, 0, {}, "the web layer could not start");
                if (easy) curl_easy_cleanup(easy);
                continue;
            }
            transfer->easy = easy;
            const WebRequest& r = *transfer->request;
            curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            // Keeps libcurl from using signals for its time-outs, which would not suit a process
            // with several threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "Letterfall");
            // Refuses an answer whose announced length is too large; WriteBody catches those that
            // announce none.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(WebRequest::kMaxBodyBytes));
            if (r.timeoutSeconds_ > 0) {
                // Rounding could give 0, which libcurl reads as no time-out: 0.0004 s rounds to 0
                // ms and is raised to 1, while 6 s gives 6000.
                const long ms = std::max(1L, std::lround(r.timeoutSeconds_ * 1000));
                curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
                curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
            }
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                transfer->request->Finish(WebRequest::State::Failed, 0, {}, "the web layer could not start");
                curl_easy_cleanup(easy);
                continue;
            }
            active.push_back(std::move(transfer));
        }
        incoming.clear();

        // A cancelled request has already ended on the main thread; only its transfer is left.
        for (size_t i = active.size(); i-- > 0;)
            if (active[i]->request->CancelRequested()) drop(i);

        int running = 0;
        curl_multi_perform(multi, &running);

        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == active.end()) continue;
            Transfer& t = **it;
            // The message is invalid once its handle leaves the multi handle, so the result is
            // copied here and drop comes last.
            const CURLcode code = message->data.result;
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            if (code == CURLE_OK) {
                t.request->Finish(WebRequest::State::Done, status, std::move(t.body), {});
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                t.request->Finish(WebRequest::State::TimedOut, 0, {},
                                  TimeoutMessage(t.request->timeoutSeconds_));
            } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                // A body stopped by WriteBody arrives as a general write error; the flag is what
                // tells it apart.
                t.request->Finish(WebRequest::State::Failed, status, {}, TooLargeMessage());
            } else {
                // libcurl's detail names at most the host, never the query of the address.
                std::string error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
                t.request->Finish(WebRequest::State::Failed, status, {}, std::move(error));
            }
            drop(static_cast<size_t>(it - active.begin()));
        }

        curl_multi_poll(multi, nullptr, 0, active.empty() ? kIdlePollMs : kBusyPollMs, nullptr);
    }

    // Code that polls these requests would otherwise see them in progress for ever.
    for (auto& transfer : active) {
        transfer->request->Finish(WebRequest::State::Cancelled, 0, {}, "the web layer stopped");
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    std::lock_guard lock(shared_->mutex);
    for (auto& request : shared_->queue)
        request->Finish(WebRequest::State::Cancelled, 0, {}, "the web layer stopped");
    shared_->queue.clear();
}

}  // namespace engine
