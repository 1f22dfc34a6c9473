/*
 * Gives each service wrapper its state in the context; this must come before their first use, and
 * Wordnik's state also adds a frame hook to the engine runtime.
 */
#include "services/ServicesLayer.h"

#include "services/IAPManager.h"
#include "services/NotificationMessageManager.h"
#include "services/SDKADV.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "services/Wordnik.h"

void InstallServicesLayer(engine::Context& context) {
    SDKAnalytics::Install(context);
    SDKAttribution::Install(context);
    Wordnik::Install(context);
    SDKADV::Install(context);
    NotificationMessageManager::Install(context);
    IAPManager::Install(context);
}
