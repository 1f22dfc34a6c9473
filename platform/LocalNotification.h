#pragma once

#include <string>

// One notification as the game hands it to the local-notification service.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    // The channel it is sent on.
    std::string group;
    int badgeNumber = 0;
    // Dismissed when the player taps it.
    bool autoCancel = true;
    // The large picture's name, "_no" for none.
    std::string largeIcon;
};
