/*
 * Gives a game context its platform services by running the Install of each class in turn. The
 * storage argument matters only to the event sinks here: UserFolders hands them the default file,
 * which may itself be absent, and any other value keeps their events in memory.
 */
#include "platform/PlatformLayer.h"

#include "platform/DesktopNotifier.h"
#include "platform/Device.h"
#include "platform/EventSink.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/SandboxNotificationService.h"
#include "platform/SandboxStore.h"
#include "platform/SandboxSurveyService.h"
#include "platform/Settings.h"

void InstallPlatformLayer(engine::Context& context, engine::EngineContext::Storage storage) {
    Settings::Install(context);
    Device::Install(context);
    EventSink::Install(context, storage == engine::EngineContext::Storage::UserFolders
                                    ? EventSink::DefaultFile()
                                    : std::nullopt);
    // The notification service shows what falls due through the desktop's notifier.
    DesktopNotifier::Install(context);
    SandboxNotificationService::Install(context);
    SandboxAdNetwork::Install(context);
    SandboxStore::Install(context);
    SandboxSurveyService::Install(context);
}
