#pragma once

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "tests/support/GameTest.h"

// Tween tests start and end with an empty pool, so no callback outlives the test that made it.
class TweenFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Tweens::ResetForTests();
    }
    void TearDown() override {
        engine::Tweens::ResetForTests();
        GameTest::TearDown();
    }
    static engine::Node* NewNode(const char* name) {
        return engine::Runtime::Instance().Root()->AddChild(name);
    }
    static void Tick(float seconds) { engine::Runtime::Instance().Tick(seconds); }
};
