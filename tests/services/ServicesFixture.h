#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/EventSink.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "tests/support/GameTest.h"

// Fresh event sinks (in memory, no file) and service wrappers before and after each test.
class ServicesFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Reset();
    }
    void TearDown() override {
        GameTest::TearDown();
        Reset();
    }

    static void Reset() {
        EventSink::ResetForTests();
        SDKAnalytics::ResetForTests();
        SDKAttribution::ResetForTests();
    }

    static std::vector<SinkEvent> Events() { return EventSink::TakeRecent(); }

    // Parameters compared as a set of members: the order they were added in is no contract.
    static nlohmann::json Unordered(const nlohmann::ordered_json& j) {
        return nlohmann::json::parse(j.dump());
    }
};
