#pragma once

#include <cstdint>

#include "engine/time/DateTime.h"
#include "platform/LocalNotification.h"

// A notification the service holds until it is delivered or cancelled.
struct PendingNotification {
    LocalNotification notification;
    // Local time of the next delivery.
    engine::DateTime deliveryTime;
    // Seconds between deliveries; 0 for a notification shown once.
    int64_t repeatSeconds = 0;
    // Kept across a restart of the device (the service keeps it in its file either way).
    bool reschedule = false;
};
