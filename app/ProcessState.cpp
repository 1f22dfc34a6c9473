/*
 * Puts the game's process-wide state back by calling each owner's own reset in a fixed sequence.
 * The engine comes first, then for the most part the foundation managers, the platform layer, the
 * services and the game's own state. A few steps build something up again after the resets: the
 * physics system, a null audio device and the layouts. State that a caller wants for its run has
 * to be set after this call.
 */
#include "app/ProcessState.h"

#include "config/NotificationMessageCfg.h"
#include "economy/PigBankData.h"
#include "economy/StoreStartup.h"
#include "engine/anim/ParticleSystemData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Lang.h"
#include "foundation/LoadMgr.h"
#include "foundation/MDebug.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "layouts/Layouts.h"
#include "platform/DesktopNotifier.h"
#include "platform/Device.h"
#include "platform/EventSink.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/SandboxNotificationService.h"
#include "platform/SandboxStore.h"
#include "platform/SandboxSurveyService.h"
#include "platform/Settings.h"
#include "services/IAPManager.h"
#include "services/NotificationMessageManager.h"
#include "services/SDKADV.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "services/Wordnik.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "wordplay/MenuControl.h"

void ProcessState::ResetForTests() {
    engine::Tweens::ResetForTests();
    engine::Runtime::Instance().ResetForTests();
    // Has to come before the Instance() call that follows. That call is made only for its effect,
    // and its result is dropped.
    engine::PhysicsSystem::ResetForTests();
    // The system's step hook must exist before any world is made.
    engine::PhysicsSystem::Instance();
    // Time and clock go back here, so a fake clock belongs after this function and not before it.
    engine::Time::ResetForTests();
    engine::Clock::ResetForTests();
    engine::Resources::ResetForTests();
    engine::Screen::ResetForTests();
    engine::EventSystem::Instance().ResetForTests();
    engine::Keyboard::Instance().ResetForTests();
    engine::Application::ResetForTests();
    // A test's save store is likewise chosen after this call.
    engine::PlayerPrefs::ResetForTests();
    DispatcherMgr::ResetForTests();
    MDebug::ResetForTests();
    SceneMgr::ResetForTests();
    LoadMgr::ResetForTests();
    TweenMgr::ResetForTests();
    AudioMgr::ResetForTests();
    engine::AudioDevice::ResetForTests();
    // Opened after the device's reset, so this is the device in place when the function returns.
    engine::AudioDevice::OpenNull();
    // Cleared so that a run loads its skeleton and particle data itself and does not find what an
    // earlier run left in the caches.
    engine::SkeletonData::ClearCache();
    engine::ParticleSystemData::ClearCache();
    Device::ResetForTests();
    Settings::ResetForTests();
    Lang::ResetForTests();
    // Memory only: nothing is written into the user's state folder.
    EventSink::ResetForTests();
    SDKAnalytics::ResetForTests();
    SDKAttribution::ResetForTests();
    NotificationMessageCfg::ResetForTests();
    Global::ResetForTests();
    Wordnik::ResetForTests();
    SDKADV::ResetForTests();
    // The sandboxes are reset in place through Instance(): the objects live on and only their
    // state goes back.
    SandboxAdNetwork::Instance().ResetForTests();
    SandboxStore::Instance().ResetForTests();
    SandboxNotificationService::Instance().ResetForTests();
    SandboxSurveyService::Instance().ResetForTests();
    DesktopNotifier::Instance().ResetForTests();
    NotificationMessageManager::ResetForTests();
    IAPManager::ResetForTests();
    StoreStartup::ResetForTests();
    PigBankData::ResetForTests();
    MenuControl::ResetForTests();
    InitBaseData::ResetForTests();
    // Not a reset: it registers the layouts again. It stands last, so no reset above can drop what
    // it registers.
    Layouts::RegisterAll();
}
