#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/NotificationCfg.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/ContextField.h"
#include "platform/PendingNotification.h"

class SandboxNotificationService;

// Schedules the reminder notifications while the game is in the background and cancels them
// when it comes back, so none ever fires while the game is open. Lives on the first screen for
// the whole run. Each reminder takes a random message of its group, in the player's language
// at the moment the game leaves the front.
//
// Debug lines (MDebug) tell what was scheduled, delivered, expired and opened the game.
class NotificationMessageManager : public engine::ComponentOf<NotificationMessageManager> {
public:
private:
    // What one game context knows of its managers.
    struct State {
        engine::Handle<NotificationMessageManager> nmm;
        int64_t lastTime = 0;
    };

public:
    // Each game context starts with no manager.
    static void Install(engine::Context& context);
    // The first instance.
    static inline const ContextField<&State::nmm> nmm{};
    // Not used: reminders do not depend on the previous visit.
    static inline const ContextField<&State::lastTime> lastTime{};

    // The platform's notification service.
    SandboxNotificationService* manager = nullptr;
    // The reminders to schedule (the start-up list of the content).
    std::vector<NotificationCfg>* ltNotifications = nullptr;
    // Reminders are scheduled now.
    bool isSetNotificaiton = false;
    std::string ChannelId = "GameChannel";

    NotificationMessageManager();
    NotificationMessageManager(const NotificationMessageManager& other);
    ~NotificationMessageManager() override;

    // Logs the notification the player opened the game with, if any.
    void GetLastNotification();
    // Schedules every reminder once per stay in the background.
    void SetAllNotificationMessage();
    // Cancels everything one frame from now.
    void CleanNotification();
    engine::Routine WaitOneFrameClear();
    void OnDelivered(const PendingNotification& pending);
    void OnExpired(const PendingNotification& pending);
    // The application left the front (true) or came back (false).
    void OnApplicationPause(bool paused);

    // When a reminder is due for `now` (nothing: it is not scheduled).
    static std::optional<engine::DateTime> DeliveryTime(const NotificationCfg& cfg,
                                                        const engine::DateTime& now);
    // The large picture of a reminder: "_no", or the picture with a version stamp of `now`.
    static std::string LargeIcon(const std::string& bg, const engine::DateTime& now);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CancelNow();

    int pauseListener_ = 0;
    int clearRoutine_ = 0;
    bool clearPending_ = false;
};
