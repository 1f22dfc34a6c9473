#include "fuzz/FuzzEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "config/NotificationMessageCfg.h"
#include "engine/anim/ParticleSystemData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Lang.h"
#include "foundation/LoadMgr.h"
#include "foundation/MDebug.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "layouts/Layouts.h"
#include "platform/Device.h"
#include "platform/EventSink.h"
#include "platform/Settings.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"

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
    engine::Tweens::ResetForTests();
    engine::Runtime::Instance().ResetForTests();
    engine::PhysicsSystem::ResetForTests();
    engine::PhysicsSystem::Instance();
    engine::Time::ResetForTests();
    engine::Clock::ResetForTests();
    // A fixed day, so one input always meets the same calendar.
    engine::Clock::SetFake(engine::DateTime{2026, 3, 14, 9, 30, 0});
    engine::Random::Seed(1);
    engine::Resources::ResetForTests();
    engine::Screen::ResetForTests();
    engine::EventSystem::Instance().ResetForTests();
    engine::Application::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
    engine::PlayerPrefs::OpenInMemory();
    DispatcherMgr::ResetForTests();
    MDebug::ResetForTests();
    SceneMgr::ResetForTests();
    LoadMgr::ResetForTests();
    TweenMgr::ResetForTests();
    AudioMgr::ResetForTests();
    engine::AudioDevice::ResetForTests();
    engine::AudioDevice::OpenNull();
    engine::SkeletonData::ClearCache();
    engine::ParticleSystemData::ClearCache();
    Device::ResetForTests();
    Settings::ResetForTests();
    Lang::ResetForTests();
    // Memory only: a fuzzer never writes into the user's state folder.
    EventSink::ResetForTests();
    SDKAnalytics::ResetForTests();
    SDKAttribution::ResetForTests();
    NotificationMessageCfg::ResetForTests();
    Global::ResetForTests();
    InitBaseData::ResetForTests();
    Layouts::RegisterAll();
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
