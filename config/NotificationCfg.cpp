/*
 * Draws a random message for a reminder and resolves its language ids to text; GetMessageLang must
 * run first for title() and message() to show the drawn message.
 */
#include "config/NotificationCfg.h"

#include "config/NotificationMessageCfg.h"
#include "foundation/Lang.h"

bool NotificationCfg::GetMessageLang() {
    const NotificationMessageCfg* message = NotificationMessageCfg::RandomMessageWithGroupId(groupId);
    if (!message) return false;
    titleLang = message->titleLang;
    messageLang = message->messageLang;
    // Without a picture in the message, bg keeps its former value.
    if (message->bg) bg = *message->bg;
    return true;
}

const std::string& NotificationCfg::title() {
    _title = Lang::GetStringLang(titleLang);
    return _title;
}

const std::string& NotificationCfg::message() {
    _message = Lang::GetStringLang(messageLang);
    return _message;
}
