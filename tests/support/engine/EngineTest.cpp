/*
 * Gives each engine test its own context and drives it by hand. SetUp captures the log and starts
 * a context, the advance and tap helpers push frames and input through the shared Runtime and
 * EventSystem, and TearDown undoes the setup. RestartProcess makes contexts through the virtual
 * NewContext, so a derived suite gets its own kind on restarts too.
 */
#include "tests/support/engine/EngineTest.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/time/Clock.h"

EngineTest::EngineTest() = default;
EngineTest::~EngineTest() = default;

std::unique_ptr<engine::EngineContext> EngineTest::NewContext() {
    return std::make_unique<engine::EngineContext>(engine::EngineContext::Storage::InMemory);
}

void EngineTest::RestartProcess() {
    // The old context is destroyed before the new one is made, so the two never exist together.
    context_.reset();
    context_ = NewContext();
    engine::Clock::SetFake(kStartTime);
    engine::Random::Seed(kSeed);
}

void EngineTest::SetUp() {
    engine::Log::SetEcho(false);
    sinkId_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view line) {
        logLines_.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
    });
    RestartProcess();
    // What making the context logged (the audio backend, say) is not the test's business.
    logLines_.clear();
}

void EngineTest::TearDown() {
    context_.reset();
    // The sink captures this object, so it must be removed before the fixture is destroyed.
    engine::Log::RemoveSink(sinkId_);
    engine::Log::SetEcho(true);
}

void EngineTest::Advance(double seconds) {
    engine::Runtime::Instance().Advance(seconds);
}

void EngineTest::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Instance().Tick(1.0f / 60.0f);
}

bool EngineTest::LogContains(std::string_view fragment) const {
    for (auto& line : logLines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

engine::Node* EngineTest::TapAt(engine::Vec2 p) {
    auto& events = engine::EventSystem::Instance();
    events.PointerDown(p);
    AdvanceFrames(1);
    events.PointerUp(p);
    engine::Node* clicked = events.LastClickTarget();
    AdvanceFrames(1);
    return clicked;
}

engine::Node* EngineTest::Tap(const engine::Node* node) {
    if (!node) return nullptr;
    // The result is whichever node took the click at that point, so callers compare it with the
    // one they meant.
    return TapAt(node->TransformPoint(node->LocalRect().Center()));
}
