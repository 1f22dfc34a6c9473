/*
 * Checks when the reminder manager fills the service's schedule, when it empties it and what it
 * reports. A test freezes the clock, starts the manager with a list of reminders, then sends pause
 * and resume through the engine and advances frames, since deliveries and the clear after a resume
 * wait for a frame. Results are read from the service's schedule, the log lines and the state file
 * in the scratch folder. The clock and the service are shared by the whole process, so a restarted
 * game gets its time set again before the service reads its file.
 */
#include "services/NotificationMessageManager.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "foundation/Lang.h"
#include "tests/services/NotificationFixture.h"

namespace {

using engine::DateTime;

// Monday 16 March 2026.
const DateTime kMonday{2026, 3, 16, 0, 0, 0};
// Days count from Monday and may be negative or run past the month: At(-2, 10) is Saturday 14
// March 10:00, At(16, 10) is 1 April 10:00.
DateTime At(int day, int hour, int minute = 0) {
    return kMonday.AddDays(day).AddSeconds(hour * 3600 + minute * 60);
}

class NotificationMessageManagerTest : public NotificationFixture {
protected:
    void SetUp() override {
        // The base comes first because it makes the scratch folder and points the service at its
        // state file.
        NotificationFixture::SetUp();
        // Nothing reaches the desktop of whoever runs the tests: deliveries are logged.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    static void Pause() { engine::Application::NotifyPaused(true); }
    static void Resume() { engine::Application::NotifyPaused(false); }
    // Frames do not move a frozen clock, so a reminder falls due only when a test sets a later
    // time.
    void SetNow(const DateTime& now) { engine::Clock::SetFrozen(now); }
};

// The part of a pending notification that differs from case to case. The equality lets whole
// vectors be compared, and the stream operator makes gtest print readable moments when they
// differ.
struct Scheduled {
    int id;
    DateTime moment;
    int64_t repeatSeconds;
    friend bool operator==(const Scheduled&, const Scheduled&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Scheduled& s) {
        return os << "{" << s.id << ", " << s.moment.ToString() << ", " << s.repeatSeconds << "}";
    }
};

struct ScheduleCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<NotificationCfg> reminders;
    DateTime now;
    // Counts the first pause too: 2 means one more pause without a resume between.
    int pauses;
    std::vector<Scheduled> expected;
};

// The repeat interval expected of a repeating reminder; a one-shot has 0.
constexpr int64_t kDay = 86400;

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ScheduleTable : public NotificationMessageManagerTest,
                      public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleTable, GoingToTheBackgroundSchedulesEachReminderForItsMoment) {
    const ScheduleCase& c = GetParam();
    SetNow(c.now);
    auto* manager = StartManager(c.reminders);
    // Drops the lines of the start, so the counts below cover the pauses alone.
    ClearLog();
    // Read at once: a moment already due would be delivered (and moved on) at the frame's end.
    Pause();
    // Another pause without a resume between (the window lost the focus, then was minimised).
    for (int i = 1; i < c.pauses; ++i) manager->OnApplicationPause(true);
    std::vector<Scheduled> got;
    for (const PendingNotification& p : Service().Scheduled()) {
        got.push_back({p.notification.id, p.deliveryTime, p.repeatSeconds});
        // These fields are the same for every reminder, so they are checked here and left out of
        // Scheduled.
        EXPECT_TRUE(p.reschedule);
        EXPECT_EQ(p.notification.group, "GameChannel");
        EXPECT_EQ(p.notification.badgeNumber, 1);
        EXPECT_TRUE(p.notification.autoCancel);
        EXPECT_EQ(p.notification.largeIcon, "_no");
    }
    EXPECT_EQ(got, c.expected);
    // Set even when no reminder qualified, as in DateNowIsNotAhead.
    EXPECT_TRUE(manager->isSetNotificaiton);
    // With two reminders and two pauses this must stay at 2; scheduling again on the second pause
    // would give 4.
    EXPECT_EQ(CountLog("NotificationMessageManager ScheduleNotification:  "),
              static_cast<int>(c.expected.size()))
        << "each reminder is scheduled once per stay in the background";
    // This line, unlike the one above, is logged at each pause, whether or not it schedules
    // anything.
    EXPECT_EQ(CountLog("NotificationMessageManager  发送通知 "), c.pauses);
}

// A repeating reminder takes its start time as an hour of the day and needs that hour strictly
// ahead: at 20:00 sharp, hour 20 means tomorrow. A one-shot takes it as hours from now, so 24 at
// Monday 09:15 gives Tuesday 09:15. A date replaces the start time altogether, and a date that is
// past or equal to now drops the reminder. Group 9 has no message in the fixture's table, so
// reminder 6 is skipped while reminder 7 after it still goes in.
INSTANTIATE_TEST_SUITE_P(
    NotificationMessageManager, ScheduleTable,
    ::testing::Values(ScheduleCase{"RepeatingAt20From19",
                                   {NotificationFixture::Reminder(1, true, 20, 1)},
                                   At(0, 19),
                                   1,
                                   {{1, At(0, 20), kDay}}},
                      ScheduleCase{"RepeatingAt20From20",
                                   {NotificationFixture::Reminder(1, true, 20, 1)},
                                   At(0, 20),
                                   1,
                                   {{1, At(1, 20), kDay}}},
                      ScheduleCase{"RepeatingAt20From2130",
                                   {NotificationFixture::Reminder(1, true, 20, 1)},
                                   At(0, 21, 30),
                                   1,
                                   {{1, At(1, 20), kDay}}},
                      ScheduleCase{"OneShot24hOnMonday0915",
                                   {NotificationFixture::Reminder(3, false, 24, 2)},
                                   At(0, 9, 15),
                                   1,
                                   {{3, At(1, 9, 15), 0}}},
                      ScheduleCase{"FixedDateAhead",
                                   {NotificationFixture::Reminder(4, false, 5, 1, At(16, 10))},
                                   At(0, 9),
                                   1,
                                   {{4, At(16, 10), 0}}},
                      ScheduleCase{"PastDateSkipped",
                                   {NotificationFixture::Reminder(4, false, 5, 1, At(-2, 10)),
                                    NotificationFixture::Reminder(5, false, 2, 1)},
                                   At(0, 9),
                                   1,
                                   {{5, At(0, 11), 0}}},
                      ScheduleCase{"DateNowIsNotAhead",
                                   {NotificationFixture::Reminder(4, false, 5, 1, At(0, 9))},
                                   At(0, 9),
                                   1,
                                   {}},
                      ScheduleCase{"EmptyGroupSkipped",
                                   {NotificationFixture::Reminder(6, true, 12, 9),
                                    NotificationFixture::Reminder(7, true, 12, 2)},
                                   At(0, 9),
                                   1,
                                   {{7, At(0, 12), kDay}}},
                      ScheduleCase{"PausingTwiceSchedulesOnce",
                                   {NotificationFixture::Reminder(1, true, 20, 1),
                                    NotificationFixture::Reminder(3, false, 24, 2)},
                                   At(0, 19),
                                   2,
                                   {{1, At(0, 20), kDay}, {3, At(1, 19), 0}}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

TEST_F(NotificationMessageManagerTest, ResumeCancelsEverythingOneFrameLater) {
    SetNow(At(0, 19));
    auto* manager = StartManager({Reminder(1, true, 20, 1), Reminder(3, false, 24, 2)});
    Pause();
    AdvanceFrames(1);
    // Makes sure there is something to cancel, or the empty schedule below would prove nothing.
    ASSERT_EQ(Service().Scheduled().size(), 2u);
    Resume();
    EXPECT_EQ(Service().Scheduled().size(), 2u) << "cancelled one frame later, not at once";
    AdvanceFrames(1);
    EXPECT_TRUE(Service().Scheduled().empty());
    EXPECT_FALSE(manager->isSetNotificaiton);
    // The kept schedule is empty too, so nothing comes back after a restart.
    std::ifstream in(StateFile());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key must be there with an empty array: a missing key would read as null and fail the
    // comparison.
    EXPECT_EQ(nlohmann::json::parse(text)["scheduled"], nlohmann::json::array());
}

// The resume leaves a clear waiting for the next frame. The second pause must not lose its
// schedule to that clear, nor end up with the reminder twice.
TEST_F(NotificationMessageManagerTest, BackToTheBackgroundWithinTheFrameKeepsTheNewSchedule) {
    SetNow(At(0, 19));
    StartManager({Reminder(1, true, 20, 1)});
    Pause();
    AdvanceFrames(1);
    Resume();
    Pause();  // before the one-frame clear ran
    // Two frames give a clear that was still waiting the chance to run and be noticed.
    AdvanceFrames(2);
    ASSERT_EQ(Service().Scheduled().size(), 1u);
    EXPECT_EQ(Service().Scheduled()[0].deliveryTime, At(0, 20));
}

TEST_F(NotificationMessageManagerTest, TheTextsFollowTheLanguageAtTheMomentOfLeaving) {
    SetNow(At(0, 9));
    StartManager({Reminder(1, true, 20, 1)});
    // Changed after the manager has started, so French texts show that they are picked at the
    // pause and not at the start.
    Lang::SetL(SystemLanguage::French);
    Pause();
    AdvanceFrames(1);
    ASSERT_EQ(Service().Scheduled().size(), 1u);
    EXPECT_EQ(Service().Scheduled()[0].notification.title, "Revenez");
    EXPECT_EQ(Service().Scheduled()[0].notification.body, "Les mots attendent");

    // The schedule has to be emptied first: a second pause without a resume would schedule nothing
    // and leave the French entry.
    Resume();
    AdvanceFrames(1);
    Lang::SetL(SystemLanguage::English);
    Pause();
    AdvanceFrames(1);
    ASSERT_EQ(Service().Scheduled().size(), 1u);
    EXPECT_EQ(Service().Scheduled()[0].notification.title, "Come back");
    EXPECT_EQ(Service().Scheduled()[0].notification.body, "Words wait");
}

TEST_F(NotificationMessageManagerTest, ADueReminderIsDeliveredInTheBackgroundAndThenEveryDay) {
    SetNow(At(0, 19));
    StartManager({Reminder(2, true, 20, 2)});
    Pause();
    AdvanceFrames(1);
    SetNow(At(0, 19, 59));
    AdvanceFrames(1);
    EXPECT_FALSE(LogContains("OnDelivered")) << "not before its moment";
    SetNow(At(0, 20));
    AdvanceFrames(1);
    EXPECT_TRUE(LogContains("notification 2 (no session bus): Evening - Relax tonight"));
    EXPECT_TRUE(LogContains("NotificationMessageManager OnDelivered: 2"));
    EXPECT_TRUE(LogContains("NotificationMessageManager OnDelivered: 2026-03-16 20:00:00"));
    EXPECT_TRUE(LogContains("NotificationMessageManager OnDelivered: Relax tonight"));
    // Delivery moves the entry on by its repeat interval, 86400 seconds, instead of removing it,
    // so there is still exactly one.
    ASSERT_EQ(Service().Scheduled().size(), 1u);
    EXPECT_EQ(Service().Scheduled()[0].deliveryTime, At(1, 20)) << "the same hour tomorrow";

    // The player taps it and the game comes back: it reports what opened it, once.
    Resume();
    // No frame has passed since the resume: the report is made during the resume itself, unlike
    // the clear.
    EXPECT_TRUE(LogContains("NotificationMessageManager 收到通知2"));
    EXPECT_TRUE(LogContains("NotificationMessageManager 收到通知Evening"));
    EXPECT_TRUE(LogContains("NotificationMessageManager 收到通知Relax tonight"));
    // The report uses up the opening notification, so a later resume does not find it again.
    EXPECT_FALSE(Service().GetLastRespondedNotification());
}

TEST_F(NotificationMessageManagerTest, NothingFiresWhileTheGameIsInFront) {
    SetNow(At(0, 19));
    // Both would fall due at 20:00 on Monday, the second as one hour after 19:00, long before the
    // Thursday set below.
    StartManager({Reminder(1, true, 20, 1), Reminder(3, false, 1, 2)});
    Pause();
    AdvanceFrames(1);
    Resume();
    AdvanceFrames(1);
    ClearLog();
    SetNow(At(3, 21));
    AdvanceFrames(3);
    EXPECT_FALSE(LogContains("notification ")) << "cancelled on the way back";

    // Even a notification left with the service falls due unseen while the game is in front.
    LocalNotification stray;
    stray.id = 9;
    stray.title = "Stray";
    // Given straight to the service, past the manager, for one second after the current time; the
    // clock then jumps to one second beyond it.
    Service().ScheduleNotification(stray, At(3, 21, 1), 0);
    SetNow(At(3, 21, 2));
    AdvanceFrames(1);
    EXPECT_FALSE(LogContains("notification 9"));
    EXPECT_TRUE(LogContains("NotificationMessageManager OnExpired: 9"));
    // An expired notification does not count as the one that opened the game, and with a repeat of
    // 0 its entry is gone as well.
    EXPECT_FALSE(Service().GetLastRespondedNotification());
    EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(NotificationMessageManagerTest, TheScheduleAndTheOpeningNotificationSurviveARestart) {
    SetNow(At(0, 19));
    StartManager({Reminder(2, true, 20, 2), Reminder(3, false, 24, 1)});
    Pause();
    AdvanceFrames(1);
    SetNow(At(0, 20));
    AdvanceFrames(1);  // reminder 2 delivered while minimised
    // A copy, because the service's own list is replaced over the restart.
    const std::vector<PendingNotification> before = Service().Scheduled();
    ASSERT_EQ(before.size(), 2u);

    // The process ends there; the service reads its file at the next start.
    StopManager();
    RestartGame();
    SetNow(At(0, 20));
    // Called without a manager so that the file is read and nothing else happens: a starting
    // manager would cancel the entries before they could be compared.
    Service().Initialize({});
    ASSERT_EQ(Service().Scheduled().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Service().Scheduled()[i].notification.id, before[i].notification.id);
        EXPECT_EQ(Service().Scheduled()[i].notification.title, before[i].notification.title);
        EXPECT_EQ(Service().Scheduled()[i].deliveryTime, before[i].deliveryTime);
        EXPECT_EQ(Service().Scheduled()[i].repeatSeconds, before[i].repeatSeconds);
        EXPECT_TRUE(Service().Scheduled()[i].reschedule);
    }

    // A new game start reports the notification that opened it and cancels everything.
    RestartGame();
    SetNow(At(0, 20));
    Resume();  // a new process starts in the foreground
    ClearLog();
    // The empty list shows that the report comes from the kept file alone.
    StartManager({});
    EXPECT_TRUE(LogContains("NotificationMessageManager 收到通知2"));
    EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(NotificationMessageManagerTest, AMalformedScheduleIsSetAsideAndTheGameStarts) {
    // In turn: no JSON at all, a wrong top level, an entry with fields missing, an unreadable
    // delivery time, and a last delivery of the wrong type.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"scheduled":[{"notification":{"id":1}}],"lastDelivered":null})",
        R"({"scheduled":[{"notification":{"id":1,"title":"t","body":"b","group":"g","badgeNumber":1,)"
        R"("autoCancel":true,"largeIcon":"_no"},"deliveryTime":"tomorrow","repeatSeconds":0,"reschedule":true}],)"
        R"("lastDelivered":null})",
        R"({"scheduled":[],"lastDelivered":7})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game restarts.
        std::ofstream(StateFile(), std::ios::binary | std::ios::trunc) << text;
        RestartGame();
        // The complaints expected below come after this clear, so the file is read when the
        // manager starts, not in RestartGame.
        ClearLog();
        SetNow(At(0, 19));
        StartManager({Reminder(1, true, 20, 1)});
        EXPECT_TRUE(LogContains("is not a notification schedule")) << ::testing::PrintToString(LogLines());
        EXPECT_TRUE(LogContains("set aside as save.notifications.json.bad"));
        EXPECT_TRUE(Service().Scheduled().empty());
        std::ifstream aside(StateFile().string() + ".bad");
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>()),
                  text);
        // The service works on: the next stay in the background writes a sound file.
        Pause();
        AdvanceFrames(1);
        EXPECT_EQ(Service().Scheduled().size(), 1u);
        // Leaves the game in front with an empty schedule before the next text is tried.
        Resume();
        AdvanceFrames(1);
        StopManager();
    }
}

}  // namespace
