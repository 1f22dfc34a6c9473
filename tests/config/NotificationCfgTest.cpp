/*
 * Checks how a reminder takes its texts and picture from a message of its group. The tests put
 * messages straight into the list behind nmlist(), so the list has to be set before the call that
 * reads it. RandomMessageWithGroupId picks from that list by groupId, and GetMessageLang fills the
 * reminder's own fields.
 */
#include "config/NotificationCfg.h"

#include <set>

#include <gtest/gtest.h>

#include "config/NotificationMessageCfg.h"
#include "tests/support/GameTest.h"

namespace {

using NotificationCfgTest = GameTest;

// Both texts carry the id, so a check on the text shows which message was picked: id 7 gives
// "title_7" and "body_7".
NotificationMessageCfg Message(int id, int groupId, std::optional<std::string> bg = std::nullopt) {
    NotificationMessageCfg message;
    message.id = id;
    message.groupId = groupId;
    message.titleLang = "title_" + std::to_string(id);
    message.messageLang = "body_" + std::to_string(id);
    message.bg = std::move(bg);
    return message;
}

TEST_F(NotificationCfgTest, RandomMessageDrawsOnlyFromTheGroup) {
    EXPECT_EQ(NotificationMessageCfg::RandomMessageWithGroupId(1), nullptr);  // list not loaded
    NotificationMessageCfg::nmlist().emplace();
    EXPECT_EQ(NotificationMessageCfg::RandomMessageWithGroupId(1), nullptr);  // empty list

    NotificationMessageCfg::nmlist() = {Message(1, 1), Message(2, 2), Message(3, 1), Message(4, 3),
                                        Message(5, 1)};
    EXPECT_EQ(NotificationMessageCfg::RandomMessageWithGroupId(9), nullptr);
    std::set<int> drawn;
    // Group 1 holds three messages. With even draws, 200 rounds miss one of them with a chance of
    // about 3 * (2/3)^200, practically zero.
    for (int i = 0; i < 200; ++i) {
        const NotificationMessageCfg* message = NotificationMessageCfg::RandomMessageWithGroupId(1);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->groupId, 1);
        drawn.insert(message->id);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 3, 5}));
}

TEST_F(NotificationCfgTest, GetMessageLangTakesTheMessageTextsAndPicture) {
    // One message per group makes the random pick predictable.
    NotificationMessageCfg::nmlist() = {Message(7, 2, "big_chest"), Message(8, 3)};

    NotificationCfg reminder;
    reminder.groupId = 2;
    reminder.bg = "default_pic";
    ASSERT_TRUE(reminder.GetMessageLang());
    EXPECT_EQ(reminder.titleLang, "title_7");
    EXPECT_EQ(reminder.messageLang, "body_7");
    EXPECT_EQ(reminder.bg, "big_chest");

    // A message without a picture keeps the reminder's own.
    NotificationCfg plain;
    plain.groupId = 3;
    plain.bg = "default_pic";
    ASSERT_TRUE(plain.GetMessageLang());
    EXPECT_EQ(plain.titleLang, "title_8");
    EXPECT_EQ(plain.bg, "default_pic");

    // No message has group 5, so the call reports false and leaves the texts as they were.
    NotificationCfg orphan;
    orphan.groupId = 5;
    orphan.titleLang = "kept";
    EXPECT_FALSE(orphan.GetMessageLang());
    EXPECT_EQ(orphan.titleLang, "kept");
    EXPECT_EQ(orphan.messageLang, "");
}

}  // namespace
