#include "app/GameApp.h"

#include <cstdio>

#include "app/UserPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

bool GameApp::Configure() {
    if (cl_.seed) engine::Random::Seed(*cl_.seed);
    if (cl_.clock) {
        auto now = engine::DateTime::Parse(*cl_.clock);
        if (!now) {
            std::fprintf(stderr, "letterfall: --clock needs \"YYYY-MM-DD HH:MM:SS\", not \"%s\"\n", cl_.clock->c_str());
            return false;
        }
        engine::Clock::SetFake(*now);
    }
    if (cl_.resources) engine::Resources::SetRoot(*cl_.resources);
    // Never fails: an unusable save is kept aside and a fresh file is used (and logged).
    engine::PlayerPrefs::OpenFile(cl_.save ? std::filesystem::path(*cl_.save) : UserPaths::DefaultSaveFile());
    if (cl_.driver || cl_.autoplay || cl_.screenshot) {
        std::fprintf(stderr, "letterfall: --driver, --autoplay and --screenshot are not available in this build yet\n");
        return false;
    }
    return true;
}

int GameApp::Run() {
    if (!Configure()) return 2;
    // The window arrives with the presentation layer; until then every run is the headless loop.
    double seconds = cl_.seconds.value_or(10.0);
    return RunHeadless(seconds);
}

int GameApp::RunHeadless(double seconds) {
    auto& runtime = engine::Runtime::Instance();
    long frames = static_cast<long>(seconds / kFrame + 0.5);
    for (long i = 0; i < frames; ++i) runtime.Tick(kFrame);
    engine::Log::Info("headless run: " + std::to_string(frames) + " frames of game time");
    return 0;
}
