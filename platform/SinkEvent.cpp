/*
 * Turns a recorded event into ordered JSON, replacing non-object params with {} and omitting an
 * unset duration.
 */
#include "platform/SinkEvent.h"

nlohmann::ordered_json SinkEvent::ToJson(bool withTime) const {
    nlohmann::ordered_json j;
    j["sink"] = sink;
    j["name"] = name;
    j["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    if (duration) j["duration"] = *duration;
    if (withTime) j["time"] = time;
    return j;
}
