#pragma once

#include <optional>
#include <string>
#include <vector>

// One message text for reminders ("Json/cfbt_notificationMessage").
struct NotificationMessageCfg {
    int id = 0;
    int groupId = 0;
    std::string titleLang;  // language-table ids
    std::string titleLangIOS;
    std::string messageLang;
    std::string messageLangIOS;
    // Large-picture name; none (null in the file) for no picture.
    std::optional<std::string> bg;

    // Every message: the table of the current game context's content, set at start-up; unset
    // until then.
    static std::optional<std::vector<NotificationMessageCfg>>& nmlist();

    // A message of the group chosen uniformly at random, or nothing when the group has none.
    // Points into nmlist().
    static const NotificationMessageCfg* RandomMessageWithGroupId(int groupId);
};
