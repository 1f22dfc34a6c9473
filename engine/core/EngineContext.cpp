#include "engine/core/EngineContext.h"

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
#include "engine/tween/TweenManager.h"

namespace engine {

EngineContext::EngineContext(Storage storage) : storage_(storage) {
    Install<TweenManager>();
    if (storage_ == Storage::UserFolders) return;
    Runtime::Instance().ResetForTests();
    PhysicsSystem::ResetForTests();
    // The system's step hook must exist before any world is made.
    PhysicsSystem::Instance();
    Time::ResetForTests();
    Clock::ResetForTests();
    Resources::ResetForTests();
    Screen::ResetForTests();
    EventSystem::Instance().ResetForTests();
    Keyboard::Instance().ResetForTests();
    Application::ResetForTests();
    PlayerPrefs::ResetForTests();
    AudioDevice::ResetForTests();
    AudioDevice::OpenNull();
    SkeletonData::ClearCache();
    ParticleSystemData::ClearCache();
}

EngineContext::~EngineContext() {
    // What the layers above installed goes first, while the engine's systems still run.
    DestroyInstalled();
}

}  // namespace engine
