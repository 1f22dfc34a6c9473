#pragma once

#include <memory>

#include "tests/support/engine/EngineTest.h"

// Every test starts from a fresh process: a fresh game context over a fresh engine context
// (empty scene, in-memory save store, fake clock at a fixed moment, seeded random
// generator), with the log captured instead of printed.
class GameTest : public EngineTest {
protected:
    std::unique_ptr<engine::EngineContext> NewContext() override;
};
