#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalNotification.h"
#include "platform/NotificationChannel.h"
#include "platform/PendingNotification.h"

namespace engine {
class Context;
}

// The sandbox of a phone's local-notification service. Like the phone's service it holds the
// schedule on its own side: every scheduled notification is kept in a small file beside the
// save and read again at the next start. A notification falls due by the local clock and is
// delivered only while the game is in the background (its window minimised or unfocused; the
// driver's "pause"): through the desktop's notification service, or into the log where there
// is none. One that falls due while the game is in front, or while it was not running at all,
// expires unseen. A repeating one then moves on to its next moment.
//
// The notification that "opened the app" is the last delivered one not yet asked for.
//
// Main thread only: driven by a per-frame hook; the delivery and expiry reports come from there.
class SandboxNotificationService {
public:
    using Report = std::function<void(const PendingNotification&)>;

    // The service of the current game context.
    static SandboxNotificationService& Instance();
    // Each game context makes its own.
    static void Install(engine::Context& context);

    // Where the schedule is kept (nothing: memory only). Read at Initialize.
    void SetStateFile(std::optional<std::filesystem::path> file) { stateFile_ = std::move(file); }
    const std::optional<std::filesystem::path>& StateFile() const { return stateFile_; }
    // "save.db" -> "save.notifications.json" in the same folder.
    static std::filesystem::path StateFileFor(const std::filesystem::path& saveFile);

    // Registers the channels and reads the kept schedule. A file that is not a schedule is
    // set aside (renamed to "<file>.bad") with a warning, and the service starts empty.
    void Initialize(std::vector<NotificationChannel> channels);
    bool IsInitialized() const { return initialized_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    // Schedules `notification` for `deliveryTime`, then every `repeatSeconds` (0: once). A
    // notification with the same id replaces the earlier one. The returned entry may be
    // changed (its reschedule flag) until the next call into the service.
    PendingNotification& ScheduleNotification(const LocalNotification& notification,
                                              const engine::DateTime& deliveryTime, int64_t repeatSeconds);
    void CancelAllNotifications();
    // Everything scheduled, in scheduling order.
    const std::vector<PendingNotification>& Scheduled() const { return scheduled_; }

    // The last delivered notification, once: nothing when none was delivered since it was
    // last asked for.
    std::optional<LocalNotification> GetLastRespondedNotification();

    // Reports, on the main thread.
    Report OnNotificationDelivered;
    Report OnNotificationExpired;

    SandboxNotificationService(const SandboxNotificationService&) = delete;
    SandboxNotificationService& operator=(const SandboxNotificationService&) = delete;

private:
    // One per game context, which makes it and ends it.
    friend class engine::Context;
    SandboxNotificationService();
    ~SandboxNotificationService();
    void Update();
    void LoadState();
    void SaveState();

    std::optional<std::filesystem::path> stateFile_;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> scheduled_;
    std::optional<LocalNotification> lastDelivered_;
    bool initialized_ = false;
    // The schedule changed since the file was written; written once at the end of the frame.
    bool dirty_ = false;
    int hook_ = 0;
};
