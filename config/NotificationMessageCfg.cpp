#include "config/NotificationMessageCfg.h"

#include "config/ContentSet.h"
#include "engine/core/Context.h"
#include "foundation/MMath.h"

std::optional<std::vector<NotificationMessageCfg>>& NotificationMessageCfg::nmlist() {
    return engine::Context::Current().Get<ContentSet>().ltNotificationMessages;
}

const NotificationMessageCfg* NotificationMessageCfg::RandomMessageWithGroupId(int groupId) {
    const auto& list = nmlist();
    if (!list) return nullptr;
    int count = 0;
    for (const auto& message : *list)
        if (message.groupId == groupId) ++count;
    if (count == 0) return nullptr;
    // Counting first and then walking to the chosen one keeps this free of a scratch list.
    int chosen = MMath::Random(count);
    for (const auto& message : *list)
        if (message.groupId == groupId && chosen-- == 0) return &message;
    return nullptr;
}
