#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A channel of the local-notification service: how the notifications sent on it are shown.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool showsBadge = true;
    bool lights = false;
    bool vibrates = true;
    bool highPriority = false;
    std::string style = "popup";
    std::string privacy = "public";
    // Milliseconds off and on; empty for the device's own pattern.
    std::vector<int64_t> vibrationPattern;
};
