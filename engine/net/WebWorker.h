#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

class WebRequest;

// The context's thread that runs every web request: a libcurl multi loop that takes new
// requests from a queue, drives all transfers at once and hands each result to its request.
// It starts with the first request and stops (dropping what is still running) when the
// context ends.
class WebWorker {
public:
    // The current context's worker.
    static WebWorker& Instance() { return Context::Current().Get<WebWorker>(); }

    WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;
    ~WebWorker();

    void Submit(std::shared_ptr<WebRequest> request);
    // Makes the loop look at its queue and cancellations now instead of at its next poll.
    void Wake();

private:
    void Start();
    void Run();

    struct Shared;
    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace engine
