#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WebRequest;

// The one thread that runs every web request: a libcurl multi loop that takes new requests
// from a queue, drives all transfers at once and hands each result to its request. It starts
// with the first request and stops (dropping what is still running) when the process ends.
class WebWorker {
public:
    static WebWorker& Instance();

    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;
    ~WebWorker();

    void Submit(std::shared_ptr<WebRequest> request);
    // Makes the loop look at its queue and cancellations now instead of at its next poll.
    void Wake();

private:
    WebWorker();
    void Run();

    struct Shared;
    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace engine
