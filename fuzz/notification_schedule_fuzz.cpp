// The notification service's schedule file beside the save ("<save>.notifications.json"), as
// the service reads it at start-up: whatever it holds, the service starts (setting a broken
// file aside), lists it, reports what opened the game and delivers what is due.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/time/Clock.h"
#include "fuzz/FuzzEnvironment.h"
#include "platform/SandboxNotificationService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    // Deliveries go to the log, never to a desktop.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::ResetProcessState();
    const auto file = FuzzEnvironment::Scratch() / "save.notifications.json";
    FuzzEnvironment::WriteFile(file, FuzzEnvironment::Text(data, size));
    auto& service = SandboxNotificationService::Instance();
    service.SetStateFile(file);
    service.Initialize({});
    for (const PendingNotification& p : service.Scheduled()) (void)p.deliveryTime.ToString();
    (void)service.GetLastRespondedNotification();
    engine::Clock::SetFrozen({2030, 1, 1, 0, 0, 0});
    engine::Application::NotifyPaused(true);
    engine::Runtime::Instance().Tick(1.0f / 60);
    service.CancelAllNotifications();
    return 0;
}
