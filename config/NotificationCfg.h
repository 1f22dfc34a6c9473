#pragma once

#include <optional>
#include <string>

#include "engine/time/DateTime.h"

// One reminder notification ("Json/cfbt_notification").
struct NotificationCfg {
    int id = 0;
    // True: daily at hour startTime; false: once, after startTime hours or at date.
    bool isRepeat = false;
    int startTime = 0;
    int repeatTime = 0;
    // The message group its title, text and picture come from.
    int groupId = 0;
    // A one-off reminder's fixed delivery time; none (null in the file) for none.
    std::optional<engine::DateTime> date;
    std::string titleLang;
    std::string messageLang;
    std::string _title;
    std::string _message;
    std::string bg;

    // The title and the body in the current language, looked up each time they are read so a
    // change of language shows at once (kept in _title and _message).
    const std::string& title();
    const std::string& message();

    // Takes the ids and the picture of a random message of groupId. False, changing nothing,
    // when the group has no message: such a reminder is not scheduled.
    bool GetMessageLang();
};
