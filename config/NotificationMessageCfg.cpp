#include "config/NotificationMessageCfg.h"

#include "foundation/MMath.h"

std::optional<std::vector<NotificationMessageCfg>> NotificationMessageCfg::nmlist;

const NotificationMessageCfg* NotificationMessageCfg::RandomMessageWithGroupId(int groupId) {
    if (!nmlist) return nullptr;
    int count = 0;
    for (const auto& message : *nmlist)
        if (message.groupId == groupId) ++count;
    if (count == 0) return nullptr;
    // Counting first and then walking to the chosen one keeps this free of a scratch list.
    int chosen = MMath::Random(count);
    for (const auto& message : *nmlist)
        if (message.groupId == groupId && chosen-- == 0) return &message;
    return nullptr;
}

void NotificationMessageCfg::ResetForTests() {
    nmlist.reset();
}
