#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/EventSink.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "tests/support/GameTest.h"

// The event sinks (in memory, no file) and service wrappers of each test's fresh context.
class ServicesFixture : public GameTest {
protected:
    static std::vector<SinkEvent> Events() { return EventSink::TakeRecent(); }

    // Parameters compared as a set of members: the order they were added in is no contract.
    static nlohmann::json Unordered(const nlohmann::ordered_json& j) {
        return nlohmann::json::parse(j.dump());
    }
};
