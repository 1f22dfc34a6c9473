#pragma once

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "tests/support/engine/EngineTest.h"

// Tween tests start and end with an empty pool (each test's context has its own tween
// manager), so no callback outlives the test that made it.
class TweenFixture : public EngineTest {
protected:
    static engine::Node* NewNode(const char* name) {
        return engine::Runtime::Instance().Root()->AddChild(name);
    }
    static void Tick(float seconds) { engine::Runtime::Instance().Tick(seconds); }
};
