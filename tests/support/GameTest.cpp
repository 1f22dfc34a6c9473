#include "tests/support/GameTest.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/MDebug.h"

void GameTest::ResetProcessState() {
    engine::Runtime::Instance().ResetForTests();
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
}

void GameTest::SetUp() {
    engine::Log::ResetForTests();
    engine::Log::SetEcho(false);
    sinkId_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view line) {
        logLines_.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
    });
    ResetProcessState();
}

void GameTest::TearDown() {
    ResetProcessState();
    engine::Log::RemoveSink(sinkId_);
    engine::Log::SetEcho(true);
}

void GameTest::Advance(double seconds) { engine::Runtime::Instance().Advance(seconds); }

void GameTest::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Instance().Tick(1.0f / 60.0f);
}

bool GameTest::LogContains(std::string_view fragment) const {
    for (auto& line : logLines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}
