#include "tests/support/GameTest.h"

#include "config/NotificationMessageCfg.h"
#include "economy/PigBankData.h"
#include "economy/StoreStartup.h"
#include "engine/anim/ParticleSystemData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Node.h"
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
#include "platform/SandboxAdNetwork.h"
#include "platform/SandboxStore.h"
#include "platform/Settings.h"
#include "services/IAPManager.h"
#include "services/SDKADV.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "services/Wordnik.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "wordplay/MenuControl.h"

void GameTest::ResetProcessState() {
    engine::Tweens::ResetForTests();
    engine::Runtime::Instance().ResetForTests();
    engine::PhysicsSystem::ResetForTests();
    // The system's step hook must exist before any world is made.
    engine::PhysicsSystem::Instance();
    engine::Time::ResetForTests();
    engine::Clock::ResetForTests();
    engine::Clock::SetFake(kStartTime);
    engine::Random::Seed(kSeed);
    engine::Resources::ResetForTests();
    engine::Screen::ResetForTests();
    engine::EventSystem::Instance().ResetForTests();
    engine::Application::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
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
    EventSink::ResetForTests();
    SDKAnalytics::ResetForTests();
    SDKAttribution::ResetForTests();
    NotificationMessageCfg::ResetForTests();
    Global::ResetForTests();
    Wordnik::ResetForTests();
    SDKADV::ResetForTests();
    SandboxAdNetwork::Instance().ResetForTests();
    SandboxStore::Instance().ResetForTests();
    IAPManager::ResetForTests();
    StoreStartup::ResetForTests();
    PigBankData::ResetForTests();
    MenuControl::ResetForTests();
    InitBaseData::ResetForTests();
    Layouts::RegisterAll();
}

void GameTest::SetUp() {
    engine::Log::ResetForTests();
    engine::Log::SetEcho(false);
    sinkId_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view line) {
        logLines_.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
    });
    ResetProcessState();
    // What the reset itself logged (the audio backend, say) is not the test's business.
    logLines_.clear();
}

void GameTest::TearDown() {
    ResetProcessState();
    engine::Log::RemoveSink(sinkId_);
    engine::Log::SetEcho(true);
}

void GameTest::Advance(double seconds) {
    engine::Runtime::Instance().Advance(seconds);
}

void GameTest::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Instance().Tick(1.0f / 60.0f);
}

bool GameTest::LogContains(std::string_view fragment) const {
    for (auto& line : logLines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

engine::Node* GameTest::TapAt(engine::Vec2 p) {
    auto& events = engine::EventSystem::Instance();
    events.PointerDown(p);
    AdvanceFrames(1);
    events.PointerUp(p);
    engine::Node* clicked = events.LastClickTarget();
    AdvanceFrames(1);
    return clicked;
}

engine::Node* GameTest::Tap(const engine::Node* node) {
    if (!node) return nullptr;
    return TapAt(node->TransformPoint(node->LocalRect().Center()));
}
