#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"

namespace engine {
class Node;
}

// Every test starts from a fresh process: a fresh engine context (empty scene, in-memory save
// store, silent audio), the fake clock at a fixed moment, a seeded random generator, and the
// log captured instead of printed. A suite of a layer above makes its own context instead
// (NewContext), with the engine's systems under it.
class EngineTest : public ::testing::Test {
public:
    EngineTest();
    ~EngineTest() override;
    static constexpr uint64_t kSeed = 20261223;
    static inline const engine::DateTime kStartTime{2026, 3, 14, 9, 30, 0};

protected:
    void SetUp() override;
    void TearDown() override;

    // The context each test (and each restart) runs on.
    virtual std::unique_ptr<engine::EngineContext> NewContext();

    // Runs frames of 1/60 s of game time.
    void Advance(double seconds);
    void AdvanceFrames(int frames);

    // A tap through the event system at the node's centre: down, one frame, up, one frame.
    // Returns the node that took the click (nullptr when nothing did).
    engine::Node* Tap(const engine::Node* node);
    engine::Node* TapAt(engine::Vec2 canvasPoint);

    const std::vector<std::string>& LogLines() const { return logLines_; }
    bool LogContains(std::string_view fragment) const;
    void ClearLog() { logLines_.clear(); }

    // Ends this test's context and starts a fresh one, as a new process would have it (the
    // in-memory save store starts empty too).
    void RestartProcess();

private:
    std::vector<std::string> logLines_;
    std::unique_ptr<engine::EngineContext> context_;
    int sinkId_ = 0;
};
