#pragma once

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "config/ContentResult.h"
#include "config/EnglishTranslation.h"

// Start-up's work that the first frame need not wait for, on a worker thread of its own while
// the loading screen runs: decoding the translation file (almost half of the content, and
// nothing before the map needs it). The worker is given the text and touches nothing else; its table (or the
// file's first error) is handed back through Take, which waits for it. One per game context: a context that
// ends first stops the decode at its next word and joins the worker.
class StartUpWorker {
public:
    StartUpWorker() = default;
    StartUpWorker(const StartUpWorker&) = delete;
    StartUpWorker& operator=(const StartUpWorker&) = delete;
    ~StartUpWorker();

    // Starts decoding `text` as the file `sFile`, after stopping and joining a worker still
    // under way.
    void Start(std::string sFile, std::string text);
    // A decode was started and its result not taken yet.
    bool Pending() const { return result_.valid(); }
    // The decoded table or the file's first error; waits for the decode. Only while Pending.
    ContentResult<EnglishTranslation> Take();

private:
    void Stop();

    std::atomic<bool> stop_{false};
    std::future<ContentResult<EnglishTranslation>> result_;
    std::thread worker_;
};
