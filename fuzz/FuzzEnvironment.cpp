#include "fuzz/FuzzEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <memory>

#include "app/GameContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"

namespace {

std::filesystem::path MakeScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "letterfall-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void RemoveScratch() {
    std::error_code ec;
    std::filesystem::remove_all(FuzzEnvironment::Scratch(), ec);
}

}  // namespace

void FuzzEnvironment::Init() {
    static bool done = false;
    if (done) return;
    done = true;
    // A fuzzer runs millions of inputs: the log of each would drown the sanitizer's report.
    engine::Log::SetEcho(false);
    std::atexit(RemoveScratch);
    ResetProcessState();
}

void FuzzEnvironment::ResetProcessState() {
    // The fuzzer's process keeps one game context at a time, replaced for each input.
    static std::unique_ptr<GameContext> context;
    context.reset();
    context = std::make_unique<GameContext>(GameContext::Storage::InMemory);
    // A fixed day, so one input always meets the same calendar.
    engine::Clock::SetFake(engine::DateTime{2026, 3, 14, 9, 30, 0});
    engine::Random::Seed(1);
    engine::PlayerPrefs::OpenInMemory();
}

const std::filesystem::path& FuzzEnvironment::Scratch() {
    static const std::filesystem::path scratch = MakeScratch();
    return scratch;
}

void FuzzEnvironment::WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
