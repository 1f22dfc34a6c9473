#include "config/NotificationCfg.h"

#include "config/NotificationMessageCfg.h"

bool NotificationCfg::GetMessageLang() {
    const NotificationMessageCfg* message = NotificationMessageCfg::RandomMessageWithGroupId(groupId);
    if (!message) return false;
    titleLang = message->titleLang;
    messageLang = message->messageLang;
    if (message->bg) bg = *message->bg;
    return true;
}
