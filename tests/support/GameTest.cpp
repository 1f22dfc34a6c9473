#include "tests/support/GameTest.h"

#include "app/GameContext.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/time/Clock.h"

GameTest::GameTest() = default;
GameTest::~GameTest() = default;

void GameTest::RestartProcess() {
    context_.reset();
    context_ = std::make_unique<GameContext>(GameContext::Storage::InMemory);
    engine::Clock::SetFake(kStartTime);
    engine::Random::Seed(kSeed);
}

void GameTest::SetUp() {
    engine::Log::ResetForTests();
    engine::Log::SetEcho(false);
    sinkId_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view line) {
        logLines_.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
    });
    RestartProcess();
    // What the reset itself logged (the audio backend, say) is not the test's business.
    logLines_.clear();
}

void GameTest::TearDown() {
    context_.reset();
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
