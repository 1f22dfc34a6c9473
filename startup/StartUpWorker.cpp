#include "startup/StartUpWorker.h"

#include <exception>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

#include "config/TranslationReader.h"

namespace {

// The table is needed only when the loading screen hands over, a second later: on a machine
// with a core to spare the worker runs beside the main thread, and where it shares one the
// loading screen's frames come first. A thread may always lower its own priority; when it
// cannot, it runs as it is.
void LowerThisThreadsPriority() {
#ifdef __linux__
    constexpr int kBackground = 19;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBackground);
#endif
}

}  // namespace

StartUpWorker::~StartUpWorker() {
    Stop();
}

void StartUpWorker::Start(std::string sFile, std::string text) {
    Stop();
    stop_.store(false);
    std::promise<ContentResult<EnglishTranslation>> promise;
    result_ = promise.get_future();
    worker_ = std::thread(
        [this, promise = std::move(promise), file = std::move(sFile), text = std::move(text)]() mutable {
            LowerThisThreadsPriority();
            try {
                promise.set_value(TranslationReader::Decode(std::move(file), text, &stop_));
            } catch (...) {
                promise.set_exception(std::current_exception());
            }
            // The text is let go of here, after the table is handed over, so nobody waits for it.
            text.clear();
            text.shrink_to_fit();
        });
}

ContentResult<EnglishTranslation> StartUpWorker::Take() {
    return result_.get();
}

void StartUpWorker::Stop() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
    result_ = {};
}
