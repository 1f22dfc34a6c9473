#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One event as a sink recorded it.
struct SinkEvent {
    std::string sink;  // "analytics" or "attribution"
    std::string name;  // the event's name
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    std::optional<double> duration;  // seconds, only for an event whose timer was started
    std::string time;                // local "YYYY-MM-DD HH:MM:SS"

    // {"sink","name","params","duration" (timed events only),"time" (when asked for)}.
    nlohmann::ordered_json ToJson(bool withTime = true) const;
};
