/*
 * Checks that a reminder reaches the desktop over D-Bus, and that it is logged instead when that
 * fails. The fixture takes the session bus address out of the environment, so a test starts with
 * no bus and then points the variable at a PrivateSessionBus of its own. What arrived is read back
 * from that bus, and the log shows which way the notifier went. The last test drives the same path
 * through the notification service under a frozen clock.
 */
#include "platform/DesktopNotifier.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/time/Clock.h"
#include "platform/SandboxNotificationService.h"
#include "tests/platform/PrivateSessionBus.h"
#include "tests/support/GameTest.h"

namespace {

class DesktopNotifierTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Copied into a string because the pointer from getenv may no longer be valid once the
        // variable is changed.
        saved_ = address ? address : "";
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    void TearDown() override {
        if (!saved_.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
        GameTest::TearDown();
    }
    static LocalNotification Reminder() {
        LocalNotification n;
        n.id = 2;
        n.title = "The letters miss you";
        n.body = "Come back and spell a few more words tonight.";
        n.group = "GameChannel";
        return n;
    }
    std::string saved_;
};

TEST_F(DesktopNotifierTest, WithoutASessionBusTheNotificationIsLogged) {
    EXPECT_FALSE(DesktopNotifier::Instance().Show(Reminder()));
    EXPECT_TRUE(
        LogContains("notification 2 (no session bus): The letters miss you - Come back and spell a few "
                    "more words tonight."));
}

TEST_F(DesktopNotifierTest, TheDesktopServiceOnTheSessionBusShowsIt) {
    PrivateSessionBus bus;
    if (!bus.Started()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);

    // A bus with nothing on it that shows notifications: logged, with the bus's reason.
    EXPECT_FALSE(DesktopNotifier::Instance().Show(Reminder()));
    // Just the opening is matched, so the test does not depend on how the bus words its reason.
    EXPECT_TRUE(LogContains("notification 2 ("));
    EXPECT_FALSE(LogContains("shown on the desktop"));

    ASSERT_TRUE(bus.StartService());
    ClearLog();
    ASSERT_TRUE(DesktopNotifier::Instance().Show(Reminder()));
    auto calls = bus.Calls();
    // One call although Show ran twice: the first attempt came before the service held its name.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].appName, "Letterfall");
    EXPECT_EQ(calls[0].summary, "The letters miss you");
    EXPECT_EQ(calls[0].body, "Come back and spell a few more words tonight.");
    // The recorder starts urgency at 255, so a 1 here means the hint was really sent, and as a
    // byte.
    EXPECT_EQ(calls[0].urgency, 1) << "the channel is not high priority";
    EXPECT_EQ(DesktopNotifier::Instance().LastDesktopId(), 42u);
    EXPECT_TRUE(LogContains("notification 2 shown on the desktop (42): The letters miss you"));
}

TEST_F(DesktopNotifierTest, TheServiceDeliversThroughTheDesktopOnlyWhileMinimised) {
    PrivateSessionBus bus;
    if (!bus.Started()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    ASSERT_TRUE(bus.StartService());
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    auto& service = SandboxNotificationService::Instance();
    service.Initialize({});
    const engine::DateTime now{2026, 3, 16, 19, 0, 0};
    engine::Clock::SetFrozen(now);
    // The two reminders are due at 60 and 120 seconds, so the clock can be stopped between them:
    // at 61 just the first is due, at 121 the second as well.
    service.ScheduleNotification(Reminder(), now.AddSeconds(60), 0);
    LocalNotification later = Reminder();
    later.id = 3;
    service.ScheduleNotification(later, now.AddSeconds(120), 0);

    engine::Clock::SetFrozen(now.AddSeconds(61));
    AdvanceFrames(1);  // in front: falls due unseen
    EXPECT_TRUE(bus.Calls().empty());
    engine::Application::NotifyPaused(true);
    engine::Clock::SetFrozen(now.AddSeconds(121));
    AdvanceFrames(1);
    auto calls = bus.Calls();
    // A single call shows that the reminder that fell due in front was not held back and delivered
    // on minimising.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].summary, "The letters miss you");
    EXPECT_EQ(service.GetLastRespondedNotification()->id, 3);
    EXPECT_TRUE(service.Scheduled().empty());
}

}  // namespace
