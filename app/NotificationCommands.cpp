/*
 * Answers the driver's commands for background state and scheduled reminders. Pause and resume
 * notify the engine first and then read the flag back, so the answer shows what the engine holds.
 * The listing copies the sandbox service's schedule into JSON and builds on the same answer.
 */
#include "app/NotificationCommands.h"

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/core/Application.h"
#include "platform/SandboxNotificationService.h"

using nlohmann::json;

namespace {

// In seconds, the unit of repeatSeconds.
constexpr int64_t kDay = 24 * 3600;

json Background() {
    return {{"ok", true}, {"background", engine::Application::IsPaused()}};
}

json PauseCommand(const json&) {
    engine::Application::NotifyPaused(true);
    return Background();
}

json ResumeCommand(const json&) {
    engine::Application::NotifyPaused(false);
    return Background();
}

json NotificationsCommand(const json&) {
    json scheduled = json::array();
    for (const PendingNotification& p : SandboxNotificationService::Instance().Scheduled()) {
        // An interval of 0 is a single delivery and 86400 is "daily"; another length is spelled in
        // seconds, so 3600 gives "3600s".
        const std::string repeat = p.repeatSeconds == 0      ? "none"
                                   : p.repeatSeconds == kDay ? "daily"
                                                             : std::to_string(p.repeatSeconds) + "s";
        scheduled.push_back({{"id", p.notification.id},
                             {"title", p.notification.title},
                             {"body", p.notification.body},
                             {"moment", p.deliveryTime.ToString()},
                             {"repeat", repeat}});
    }
    json answer = Background();
    answer["scheduled"] = std::move(scheduled);
    return answer;
}

}  // namespace

void NotificationCommands::Register(Driver& driver) {
    driver.AddCommand("pause", PauseCommand);
    driver.AddCommand("resume", ResumeCommand);
    driver.AddCommand("notifications", NotificationsCommand);
}
