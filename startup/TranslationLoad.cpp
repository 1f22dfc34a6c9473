#include "startup/TranslationLoad.h"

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

TranslationLoad::~TranslationLoad() {
    Stop();
}

void TranslationLoad::Start(std::string sFile, std::string text) {
    Stop();
    stop_.store(false);
    result_ =
        std::async(std::launch::async, [this, file = std::move(sFile), text = std::move(text)]() mutable {
            LowerThisThreadsPriority();
            return TranslationReader::Decode(std::move(file), text, &stop_);
        });
}

ContentResult<EnglishTranslation> TranslationLoad::Take() {
    return result_.get();
}

void TranslationLoad::Stop() {
    if (!result_.valid()) return;
    stop_.store(true);
    result_.wait();
    result_ = {};
}
