/*
 * Schedules reminders when the application pauses and cancels them after it resumes. Awake
 * connects the service's and the application's callbacks; OnApplicationPause then drives the
 * cycle, with SetAllNotificationMessage on leaving and CleanNotification on return. The cancel
 * waits one frame in a routine, and clearPending_ marks that wait so a quick second pause can
 * finish it first. isSetNotificaiton goes up when scheduling starts and down in CancelNow, which
 * limits scheduling to one pass per pause.
 */
#include "services/NotificationMessageManager.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/time/Clock.h"
#include "foundation/MDebug.h"
#include "platform/SandboxNotificationService.h"

namespace {

// One day in seconds, 86400, used as the interval of repeating reminders.
constexpr int64_t kDay = 24 * 3600;

NotificationChannel GameChannel(const std::string& id) {
    NotificationChannel channel;
    channel.id = id;
    channel.name = "Notifications";
    channel.description = "Generic notifications";
    channel.showsBadge = true;
    channel.lights = false;
    channel.vibrates = true;
    channel.highPriority = false;
    channel.style = "popup";
    channel.privacy = "public";
    return channel;
}

}  // namespace

void NotificationMessageManager::Install(engine::Context& context) {
    context.Install<State>();
}

NotificationMessageManager::NotificationMessageManager() = default;

// A copy is a new manager: not registered with the application, nothing pending.
NotificationMessageManager::NotificationMessageManager(const NotificationMessageManager& other)
    : ComponentOf<NotificationMessageManager>(other),
      manager(other.manager),
      ltNotifications(other.ltNotifications),
      ChannelId(other.ChannelId) {}

NotificationMessageManager::~NotificationMessageManager() {
    // Covers a manager destroyed without OnDestroy; that method sets the id to 0, so the listener
    // is not removed twice.
    if (pauseListener_) engine::Application::RemovePauseListener(pauseListener_);
}

void NotificationMessageManager::Awake() {
    // The screen stays awake by itself: the window layer keeps the screen saver off while the
    // game runs.
    if (auto& first = engine::Context::Current().Get<State>().nmm; !first) first = this;
    // A service set beforehand is kept, and the shared one is only the default.
    if (!manager) manager = &SandboxNotificationService::Instance();
    manager->Initialize({GameChannel(ChannelId)});
    // The callbacks hold a handle instead of this, so a call that comes after the manager is gone
    // finds nothing and does no work.
    engine::Handle<NotificationMessageManager> self(this);
    manager->OnNotificationDelivered = [self](const PendingNotification& p) {
        if (auto* m = self.Get()) m->OnDelivered(p);
    };
    manager->OnNotificationExpired = [self](const PendingNotification& p) {
        if (auto* m = self.Get()) m->OnExpired(p);
    };
    pauseListener_ = engine::Application::AddPauseListener([self](bool paused) {
        if (auto* m = self.Get()) m->OnApplicationPause(paused);
    });
    // Reminders the service still holds from before this start are cancelled too, not just those
    // of a later pause.
    CleanNotification();
}

void NotificationMessageManager::Start() {
    GetLastNotification();
}

void NotificationMessageManager::OnDestroy() {
    if (pauseListener_) engine::Application::RemovePauseListener(pauseListener_);
    pauseListener_ = 0;
    if (!engine::Context::Exists()) return;
    // Only the registered manager clears the entry; destroying a copy leaves the first one in
    // place.
    if (State* s = engine::Context::Current().Find<State>(); s && s->nmm.Get() == this) s->nmm.Reset();
}

void NotificationMessageManager::GetLastNotification() {
    if (!manager) return;
    auto last = manager->GetLastRespondedNotification();
    if (!last) return;
    MDebug::Log("NotificationMessageManager 收到通知" + std::to_string(last->id));
    MDebug::Log("NotificationMessageManager 收到通知" + last->title);
    MDebug::Log("NotificationMessageManager 收到通知" + last->body);
}

void NotificationMessageManager::OnApplicationPause(bool paused) {
    if (paused) {
        MDebug::Log("NotificationMessageManager  发送通知 ");
        // Back to the background before the one-frame clear ran: clear now, or the clear
        // would cancel the schedule made here and leave the player without reminders.
        if (clearPending_) CancelNow();
        SetAllNotificationMessage();
        return;
    }
    // The flag is still up from the pause here, since CancelNow has yet to lower it. If nothing
    // was scheduled, there is no opening notification to look for.
    if (isSetNotificaiton) GetLastNotification();
    CleanNotification();
}

// startTime has two meanings. For a repeating reminder it is an hour of the day: with 20, a pause
// at 19:00 gives today 20:00 and a pause at 21:00 gives tomorrow 20:00. For a one-off without a
// date it is a delay in hours: with 3, a pause at 19:00 gives 22:00. A one-off with a date ignores
// startTime and is dropped once that date has been reached.
std::optional<engine::DateTime> NotificationMessageManager::DeliveryTime(const NotificationCfg& cfg,
                                                                         const engine::DateTime& now) {
    if (cfg.isRepeat) {
        engine::DateTime at = now.Date().AddSeconds(static_cast<int64_t>(cfg.startTime) * 3600);
        // Equality also moves to the next day, so the result is strictly later than now.
        if (at <= now) at = at.AddDays(1);
        return at;
    }
    if (!cfg.date) return now.AddSeconds(static_cast<int64_t>(cfg.startTime) * 3600);
    if (*cfg.date > now) return *cfg.date;
    return std::nullopt;
}

std::string NotificationMessageManager::LargeIcon(const std::string& bg, const engine::DateTime& now) {
    if (bg.empty()) return "_no";
    char stamp[16];
    // Five fields of two digits each, from year to minute: 5 March 2024 at 09:07 becomes
    // 2403050907. These ten characters and the ending zero fit the buffer of 16.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d", now.year % 100, now.month, now.day, now.hour,
                  now.minute);
    return bg + "?version=" + stamp;
}

void NotificationMessageManager::SetAllNotificationMessage() {
    if (isSetNotificaiton) return;
    // Raised before the checks below, so further calls return at once until CancelNow lowers it.
    isSetNotificaiton = true;
    if (!manager || !ltNotifications) return;
    // Read once, so the whole batch is timed and stamped from the same moment.
    const engine::DateTime now = engine::Clock::Now();
    for (NotificationCfg& cfg : *ltNotifications) {
        // Must come before title() and message() are read; a reminder for which it answers false
        // is skipped.
        if (!cfg.GetMessageLang()) continue;
        auto when = DeliveryTime(cfg, now);
        if (!when) continue;
        LocalNotification notification;
        notification.id = cfg.id;
        notification.title = cfg.title();
        notification.body = cfg.message();
        notification.group = ChannelId;
        notification.badgeNumber = 1;
        notification.autoCancel = true;
        notification.largeIcon = LargeIcon(cfg.bg, now);
        PendingNotification& pending =
            manager->ScheduleNotification(notification, *when, cfg.isRepeat ? kDay : 0);
        // Set through the returned reference, so it changes the service's own entry and not a
        // copy.
        pending.reschedule = true;
        MDebug::Log("NotificationMessageManager ScheduleNotification:  " + std::to_string(cfg.id));
    }
}

void NotificationMessageManager::CleanNotification() {
    // A clear already waiting is stopped first, so that at most one is left to run.
    if (clearPending_) StopRoutine(clearRoutine_);
    clearPending_ = true;
    clearRoutine_ = StartRoutine(WaitOneFrameClear());
}

engine::Routine NotificationMessageManager::WaitOneFrameClear() {
    co_await engine::NextFrame{};
    CancelNow();
}

// Reached from the routine after its frame, or straight from a pause that came sooner. Lowering
// isSetNotificaiton here is what lets the next SetAllNotificationMessage schedule again.
void NotificationMessageManager::CancelNow() {
    if (clearPending_ && clearRoutine_) StopRoutine(clearRoutine_);
    clearPending_ = false;
    clearRoutine_ = 0;
    isSetNotificaiton = false;
    if (manager) manager->CancelAllNotifications();
}

void NotificationMessageManager::OnDelivered(const PendingNotification& pending) {
    MDebug::Log("NotificationMessageManager OnDelivered: " + std::to_string(pending.notification.id));
    MDebug::Log("NotificationMessageManager OnDelivered: " + pending.deliveryTime.ToString());
    MDebug::Log("NotificationMessageManager OnDelivered: " + pending.notification.body);
}

void NotificationMessageManager::OnExpired(const PendingNotification& pending) {
    MDebug::Log("NotificationMessageManager OnExpired: " + std::to_string(pending.notification.id));
    MDebug::Log("NotificationMessageManager OnExpired: " + pending.deliveryTime.ToString());
    MDebug::Log("NotificationMessageManager OnExpired: " + pending.notification.body);
}
